#pragma once
// Small helpers shared by the painting tests: whether a platform object still exists,
// a recorder of OnChange calls, and a guard that restores DefaultFont.
#include <string>
#include <vector>

#include "platform/gdi/Objects.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XGraphicObject.h"

namespace ui::test {

inline bool Alive(os::Hgdi h) { return os::detail::ObjectOf(h) != nullptr; }

// Records every OnChange of the objects it watches: how often, what each sender's
// attributes were at the call (through `describe`), and whether the sender's platform
// object still existed when its owner heard of the change.
class ChangeLog {
public:
    using Describe = std::string (*)(XGraphicObject&);
    explicit ChangeLog(Describe describe = nullptr) : describe_(describe) {}

    void Watch(XGraphicObject& object) { object.OnChange = NotifyEvent::Bind<&ChangeLog::Record>(this); }
    void Record(XObject* sender) {
        auto* object = dynamic_cast<XGraphicObject*>(sender);
        ++count;
        if (object == nullptr) return;
        handles.push_back(object->ObjectHandle);
        if (object->ObjectHandle && !Alive(object->ObjectHandle)) handleGoneAtCall = true;
        if (describe_ != nullptr) seen.push_back(describe_(*object));
    }

    int count = 0;
    bool handleGoneAtCall = false;
    std::vector<os::Hgdi> handles;  // the sender's platform object at each call
    std::vector<std::string> seen;

private:
    Describe describe_;
};

// Tests change DefaultFont; each restores it when it ends.
class DefaultFontGuard {
public:
    DefaultFontGuard() : saved_(DefaultFont) {}
    ~DefaultFontGuard() { DefaultFont = saved_; }
    DefaultFontGuard(const DefaultFontGuard&) = delete;
    DefaultFontGuard& operator=(const DefaultFontGuard&) = delete;

private:
    DefaultFontRecord saved_;
};

}  // namespace ui::test
