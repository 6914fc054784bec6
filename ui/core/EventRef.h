#pragma once
// EventRef: an event or hook of the library, made of two halves, a procedure and the
// object it belongs to. Raising it calls the procedure with the object half first,
// then the sender and the event's own arguments; answers come back through reference
// arguments. The event is set exactly when the procedure half is not null, and two
// events are equal when both halves are, which is what the handler chain needs to
// find and remove a handler (a std::function could not be compared).
//
//   button->OnClick = NotifyEvent::Bind<&XMyForm::BrowseClick>(form);
//   FocusMoveHook = FocusMoveEvent::Free<&FocusMoveProc>();
#include <utility>

namespace ui {

template <class... Args>
class EventRef {
public:
    using Procedure = void (*)(void* object, Args... args);

    Procedure Proc = nullptr;
    void* Obj = nullptr;

    constexpr EventRef() = default;
    constexpr EventRef(Procedure proc, void* obj) : Proc(proc), Obj(obj) {}

    constexpr bool IsSet() const { return Proc != nullptr; }
    constexpr explicit operator bool() const { return Proc != nullptr; }

    // Callers test IsSet first, as every raise site of the library does; an unset
    // event raised anyway does nothing.
    void operator()(Args... args) const {
        if (Proc != nullptr) Proc(Obj, args...);
    }

    friend constexpr bool operator==(const EventRef& a, const EventRef& b) = default;

    // A member function of T with the event's arguments, bound to object.
    template <auto Method, class T>
    static EventRef Bind(T* object) {
        return EventRef(&MemberThunk<Method, T>, object);
    }
    // A free function taking the event's arguments only; its object half is null.
    template <auto Function>
    static EventRef Free() {
        return EventRef(&FreeThunk<Function>, nullptr);
    }

private:
    template <auto Method, class T>
    static void MemberThunk(void* object, Args... args) {
        (static_cast<T*>(object)->*Method)(args...);
    }
    template <auto Function>
    static void FreeThunk(void*, Args... args) {
        Function(args...);
    }
};

class XObject;
// The plain notification: a click, a change, a timer tick. The sender raises it.
using NotifyEvent = EventRef<XObject*>;

}  // namespace ui
