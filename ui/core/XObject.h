#pragma once
// The plain root of every object of the class library. Its only job is the virtual
// destructor and a type that events can name as their sender; class membership is
// asked with dynamic_cast.
namespace ui {

class XObject {
public:
    XObject() = default;
    XObject(const XObject&) = delete;
    XObject& operator=(const XObject&) = delete;
    virtual ~XObject() = default;
};

}  // namespace ui
