/*
 * Holds the platform handle that pens, brushes and fonts share, and discards it on every change
 * after notifying the owner.
 */
#include "ui/paint/XGraphicObject.h"

#include "platform/gdi/Gdi.h"

namespace ui {

XGraphicObject::~XGraphicObject() {
    if (ObjectHandle) os::DeleteObject(ObjectHandle);
}

os::Hgdi XGraphicObject::GetObjectHandle() { return ObjectHandle; }

bool XGraphicObject::Assign(XGraphicObject* source) {
    if (source == nullptr) return false;
    // Changed runs before Color is overwritten, so the owner is notified while the old handle
    // still exists.
    Changed();
    Color = source->Color;
    return true;
}

void XGraphicObject::Changed() {
    if (OnChange.IsSet()) OnChange(this);
    if (ObjectHandle) {
        os::DeleteObject(ObjectHandle);
        ObjectHandle = os::Hgdi{};
    }
}

void XGraphicObject::SetColor(ColorValue c) {
    if (ResolveColor(Color) == ResolveColor(c)) return;
    Color = c;
    Changed();
}

}  // namespace ui
