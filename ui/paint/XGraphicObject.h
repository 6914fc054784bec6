#pragma once
// XGraphicObject: the base of pens, brushes and fonts. It holds plain attribute
// values and makes the matching platform object only when drawing asks for it
// (GetObjectHandle); every change of an attribute throws the platform object away and
// tells the owner through OnChange, before the old object is deleted, so that a
// canvas can take it out of its device context first.
//
// Ownership: the object owns ObjectHandle and deletes it (DeleteObject) on every
// change and in its destructor. Whoever creates a graphic object frees it (delete).
#include "platform/base/Handles.h"
#include "ui/core/ColorValue.h"
#include "ui/core/EventRef.h"
#include "ui/core/XObject.h"

namespace ui {

class XGraphicObject : public XObject {
public:
    XGraphicObject() = default;
    ~XGraphicObject() override;

    // The platform object made from the attributes. The base answers ObjectHandle as
    // it is (0 included); pens, brushes and fonts make it when it is 0.
    virtual os::Hgdi GetObjectHandle();
    // Copies the attributes of source; true when something was copied.
    virtual bool Assign(XGraphicObject* source);

    // OnChange first, then the platform object goes: the owner hears of the change
    // while the old object still exists.
    void Changed();
    // Compares resolved colours, so a system colour that currently equals the RGB
    // value already held changes nothing (not even the stored encoding).
    void SetColor(ColorValue c);

    os::Hgdi ObjectHandle;
    ColorValue Color = 0;
    NotifyEvent OnChange;
};

}  // namespace ui
