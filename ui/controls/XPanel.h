#pragma once
// XPanel: a bevelled container with an optional caption centred in it. A new panel
// has only a raised outer bevel of width 1.
#include <string>

#include "ui/controls/XBevel.h"

namespace ui {

class XLabel;

class XPanel : public XBevel {
public:
    void Create(XClass* owner) override;
    void ArrangeInternals() override;
    Size GetPreferredSize() override;

    virtual void SetCaption(const std::string& text);
    std::string GetCaption();

    XLabel* CaptionLabel = nullptr;  // built-in part

private:
    void CaptionLayoutChanged(XObject*) { ArrangeInternals(); }
};

}  // namespace ui
