#pragma once
// The classic look our dialogs share: a button-face background, bevelled push
// buttons with a black frame around the default one and a dotted focus rectangle,
// sunken white fields, and one font. Everything is drawn with the drawing layer's
// plain operations, so it looks the same on every backend.
#include <string_view>

#include "platform/gdi/Gdi.h"

namespace os::detail {

// The dialogs' font and a context to measure text with. Lives as long as a dialog.
class DialogFont {
public:
    DialogFont();
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    Hgdi Handle() const { return font_; }
    int LineHeight() const { return lineHeight_; }
    int Width(std::string_view text) const;

private:
    Hgdi font_;
    Hdc measure_;
    int lineHeight_ = 16;
};

enum class ButtonState { Normal, Pressed };

struct ButtonLook {
    ButtonState state = ButtonState::Normal;
    bool isDefault = false;  // a black frame around the bevel
    bool focused = false;    // a dotted focus rectangle inside
};

// One drawing pass over a dialog's client area: the font is selected and the text
// drawn transparently for as long as the object lives.
class DialogPainter {
public:
    DialogPainter(Hdc dc, const DialogFont& font);
    ~DialogPainter();
    DialogPainter(const DialogPainter&) = delete;
    DialogPainter& operator=(const DialogPainter&) = delete;

    void Fill(const RECT& r, int sysColor);
    // Text with the top of its cell at (x, y), clipped to `clip` when given.
    void Text(int x, int y, std::string_view text, int sysColor, const RECT* clip = nullptr);
    // Text centred in r.
    void CentredText(const RECT& r, std::string_view text, int sysColor);
    void Button(const RECT& r, std::string_view caption, const ButtonLook& look);
    // A sunken frame two pixels wide; answers the inside, filled with `inside`.
    RECT SunkenField(const RECT& r, int inside);
    void FocusFrame(const RECT& r);

private:
    // One-pixel bevel: top and left edges in one colour, bottom and right in another.
    void Bevel(const RECT& r, int topLeft, int bottomRight);

    Hdc dc_;
    const DialogFont& font_;
    Hgdi oldFont_;
    int oldMode_ = 0;
};

inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 23;

}  // namespace os::detail
