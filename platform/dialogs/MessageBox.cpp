/*
 * Shows a modal box with a text and either an OK button or Yes and No buttons, drawn and driven by
 * a DialogWindow subclass. The constructor picks the buttons and the answer that Escape or closing
 * gives. It then lays out the text and buttons for the largest client area the owner allows. Run
 * shows the window modally, and the mouse and key handlers end it through Choose, which records
 * the answer before End. When the window cannot be shown the console version answers instead, and
 * an installed dialog seam may take the whole call.
 */
#include "platform/dialogs/MessageBox.h"

#include <optional>
#include <vector>

#include "platform/base/SysColors.h"
#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBoxLayout.h"
#include "platform/dialogs/console/ConsoleMessageBox.h"
#include "platform/window/SystemAccess.h"
#include "platform/window/Window.h"

namespace os {

namespace {

using detail::ButtonLook;
using detail::ButtonState;

struct BoxButton {
    int answer;
    const char* caption;
};

class MessageBoxWindow final : public detail::DialogWindow {
public:
    MessageBoxWindow(Hwnd owner, const std::string& text, unsigned type) {
        // Any type other than MB_YESNO gets the single OK button.
        const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
        if (yesNo) {
            buttons_ = {{IDYES, "Yes"}, {IDNO, "No"}};
            cancelAnswer_ = IDNO;
            // MB_DEFBUTTON2 matters only with two buttons: it starts the focus, and with it the
            // default look and Enter, on No.
            if (type & MB_DEFBUTTON2) focus_ = 1;
        } else {
            buttons_ = {{IDOK, "OK"}};
            cancelAnswer_ = IDOK;
        }
        // The answer stays the cancel answer if the modal loop ends without Choose being called.
        answer_ = cancelAnswer_;
        yesNo_ = yesNo;
        layout_ = detail::LayOutMessageBox(text, static_cast<int>(buttons_.size()), LargestClient(owner), font_);
    }

    // The answer; nullopt when the box could not be shown.
    std::optional<int> Run(Hwnd owner, const std::string& caption) {
        if (!RunModal(owner, caption, layout_.client, Clicks::Single)) return std::nullopt;
        return answer_;
    }

private:
    Lresult Handle(std::uint32_t message, Wparam wParam, Lparam lParam) override {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Only a WM_KEYDOWN that IsFirstPress accepts reaches Key; a WM_SYSKEYDOWN is consumed
            // without any action.
            if (message == WM_KEYDOWN && detail::IsFirstPress(lParam)) Key(static_cast<std::uint8_t>(wParam));
            return 0;
        case WM_LBUTTONDOWN: {
            const int hit = ButtonAt(POINT{LowSigned(lParam), HighSigned(lParam)});
            if (hit >= 0) {
                // Pressing a button focuses it and captures the mouse, so its release is seen even
                // outside the window; the choice waits for that release.
                held_ = hit;
                heldInside_ = true;
                focus_ = hit;
                SetCapture(Window());
                Redraw();
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (held_ >= 0) {
                // Moving off the held button redraws it unpressed and moving back redraws it
                // pressed; it stays held either way.
                const bool inside = ButtonAt(POINT{LowSigned(lParam), HighSigned(lParam)}) == held_;
                if (inside != heldInside_) {
                    heldInside_ = inside;
                    Redraw();
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (held_ >= 0) {
                const int released = held_;
                const bool inside = ButtonAt(POINT{LowSigned(lParam), HighSigned(lParam)}) == held_;
                // held_ is cleared before ReleaseCapture so that, if WM_CAPTURECHANGED arrives,
                // its handler finds nothing held and does not redraw again.
                held_ = -1;
                ReleaseCapture();
                Redraw();
                // Only a release over the same button that was pressed gives an answer; releasing
                // elsewhere cancels the press.
                if (inside) Choose(buttons_[static_cast<std::size_t>(released)].answer);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture drops the press without answering.
            if (held_ >= 0) {
                held_ = -1;
                Redraw();
            }
            return 0;
        case WM_CLOSE: Choose(cancelAnswer_); return 0;
        default: return DialogWindow::Handle(message, wParam, lParam);
        }
    }

    void Key(std::uint8_t key) {
        const int count = static_cast<int>(buttons_.size());
        switch (key) {
        case VK_RETURN:
        // focus_ always indexes buttons_, since it is set from a hit index or by MoveFocus modulo
        // the count.
        case VK_SPACE: Choose(buttons_[static_cast<std::size_t>(focus_)].answer); break;
        case VK_ESCAPE: Choose(cancelAnswer_); break;
        // Adding count - 1 steps back one place modulo count. With two buttons both directions
        // toggle between them, and with one button the focus stays put.
        case VK_TAB: MoveFocus(GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1); break;
        case VK_LEFT:
        case VK_UP: MoveFocus(count - 1); break;
        case VK_RIGHT:
        case VK_DOWN: MoveFocus(1); break;
        case 'Y':
            if (yesNo_) Choose(IDYES);
            break;
        case 'N':
            if (yesNo_) Choose(IDNO);
            break;
        default: break;
        }
    }

    void MoveFocus(int step) {
        focus_ = (focus_ + step) % static_cast<int>(buttons_.size());
        Redraw();
    }

    void Choose(int answer) {
        // End closes the modal loop, and Run then returns this answer.
        answer_ = answer;
        End();
    }

    int ButtonAt(POINT p) const {
        for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
            if (PtInRect(&layout_.buttons[i], p)) return static_cast<int>(i);
        }
        return -1;
    }

    void Paint(Hdc dc, const RECT& client) override {
        detail::DialogPainter p(dc, font_);
        p.Fill(client, COLOR_BTNFACE);
        int y = layout_.firstLine.y;
        for (const std::string& line : layout_.lines) {
            p.Text(layout_.firstLine.x, y, line, COLOR_BTNTEXT);
            y += font_.LineHeight();
        }
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const int index = static_cast<int>(i);
            ButtonLook look;
            // A button looks pressed only while it is held and the pointer is over it. The focused
            // button also gets the default look, so the default follows the focus.
            look.state = held_ == index && heldInside_ ? ButtonState::Pressed : ButtonState::Normal;
            look.isDefault = focus_ == index;
            look.focused = focus_ == index;
            p.Button(layout_.buttons[i], buttons_[i].caption, look);
        }
    }

    detail::DialogFont font_;
    detail::MessageBoxLayout layout_;
    std::vector<BoxButton> buttons_;
    bool yesNo_ = false;
    int focus_ = 0;
    int held_ = -1;  // the button the mouse holds down
    bool heldInside_ = false;
    int answer_ = 0;
    int cancelAnswer_ = IDOK;
};

// The box on the display; on standard error when it cannot be shown.
int ShowMessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type) {
    MessageBoxWindow box(owner, text, type);
    const std::optional<int> answer = box.Run(owner, caption);
    // A nullopt from Run means the window could not be shown, so the answer comes from the console
    // instead.
    return answer ? *answer : ConsoleMessageBox(owner, text, caption, type);
}

}  // namespace

int MessageBox(Hwnd owner, const std::string& text, const std::string& caption, unsigned type) {
    // An installed seam receives the call together with ShowMessageBox, which it can call to show
    // the box itself.
    if (DialogSeam* seam = CurrentDialogSeam()) return seam->MessageBox(owner, text, caption, type, &ShowMessageBox);
    return ShowMessageBox(owner, text, caption, type);
}

}  // namespace os
