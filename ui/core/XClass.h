#pragma once
// XClass: the root of every object that lives in an ownership tree. An object has
// at most one owner and owns the objects listed in Children, in the order they were
// added; freeing it frees what it owns, the last added first, then takes it out of
// its owner's list.
//
// Construction and destruction go through the overridable Create and Destroy, not
// through C++ constructors and destructors, because the library calls overridable
// operations while an object is being built and taken down (a control's default
// size and focus ability, an owner that looks at what joins it), and those must
// answer for the object's real class. So:
//   auto* button = New<XButton>(panel);   // new, then Create(owner)
//   button->Free();                       // Destroy(), then delete
// C++ constructors only leave every field zero, null or false.
#include <cstdint>

#include "ui/core/XObject.h"
#include "ui/core/ZList.h"

namespace ui {

class ZWatch;

class XClass : public XObject {
public:
    // Creates Children (empty), then joins the owner (SetOwner).
    virtual void Create(XClass* owner);
    // Appends the object to Children; its index, or -1 when the list could not grow.
    virtual std::int32_t AddChild(XClass* object);
    virtual void RemoveChild(XClass* object);
    // Frees every owned object from the last index down, releases Children and
    // leaves the owner's list (without calling the owner's RemoveChild). Classes that
    // replace it do their own steps first and end with their base's Destroy.
    virtual void Destroy();

    // Destroy, then release the memory. Watches on the object read null from the
    // start of Free on, so a caller that raised an event can tell that the event's
    // handler freed the object.
    void Free();

    void SetOwner(XClass* newOwner);
    std::int32_t ChildCount() const;
    XClass* Child(std::int32_t index) const;

    XClass* Owner = nullptr;
    void* Tag = nullptr;
    ZList* Children = nullptr;

protected:
    ~XClass() override;

private:
    friend class ZWatch;
    void ReleaseWatches();
    ZWatch* Watches = nullptr;
    bool Freeing = false;
};

// new T, then Create(owner): the one way to make an object of the tree.
template <class T>
T* New(XClass* owner) {
    T* object = new T();
    object->Create(owner);
    return object;
}

// A weak reference to an object of the tree: null once the object is being freed.
// Code that raises an event, calls a handler or sends a message that might free
// the object it works on keeps one and checks it before touching the object again.
class ZWatch {
public:
    explicit ZWatch(XClass* object);
    ~ZWatch();
    ZWatch(const ZWatch&) = delete;
    ZWatch& operator=(const ZWatch&) = delete;

    bool Alive() const { return Object != nullptr; }
    XClass* Get() const { return Object; }

private:
    friend class XClass;
    XClass* Object;
    ZWatch* Next = nullptr;
    ZWatch* Prev = nullptr;
};

}  // namespace ui
