#pragma once
// XEdit: the single-line text box. Like every control of the library it has no
// native window: the form paints it on its canvas and routes keys to it while it
// holds the form's focus. It keeps the text, a caret and one selection, scrolls the
// text so that the caret stays in view, paints the selection in highlight colours
// and raises OnChange after every edit.
//
// Text is bytes and every position (CaretPos, SelStart, SelStart + SelLength) is a
// byte offset between two whole characters (see CharSteps.h); each step, each
// deletion and each measurement moves by one whole character.
//
// The caret, the undo history, the clipboard keys and mouse selection are added by
// companions through EditHooks.h and the application's handler chain; without them
// the edit still edits from the keyboard.
//
// Ownership: the edit owns Font (deleted with the edit) and its UndoStack, which the
// undo manager creates and frees through the hooks (or the edit frees when no
// manager is left to do it).
#include <cstdint>
#include <string>

#include "ui/controls/XCustomBevel.h"
#include "ui/core/EventRef.h"
#include "ui/edit/EditHooks.h"

namespace ui {

class XFont;
class XCanvas;
class XEditUndoStack;

// Options bits.
inline constexpr std::uint8_t DimInactiveSelection = 0x01;
inline constexpr std::uint8_t HideInactiveSelection = 0x02;
inline constexpr std::uint8_t EnterLeaves = 0x04;
inline constexpr std::uint8_t SelectOnFocus = 0x08;
inline constexpr std::uint8_t PasswordChars = 0x10;
inline constexpr std::uint8_t UndoKeepsFirst = 0x20;

// What every new edit copies into its Options: dim the inactive selection, Enter
// leaves, select all on focus.
extern std::uint8_t DefaultEditOptions;
// What DefaultEditOptions holds when the program starts.
inline constexpr std::uint8_t kInitialEditOptions = DimInactiveSelection | EnterLeaves | SelectOnFocus;
// The caret's width in pixels.
inline constexpr std::int32_t CaretWidth = 2;

class XEdit : public XCustomBevel {
public:
    void Create(XClass* owner) override;
    void Destroy() override;

    void SetFocused(bool take) override;
    bool CanFocus() override;
    void KeyDown(std::uint16_t& key, std::uint8_t shift) override;
    void KeyPress(char& character) override;
    void DrawControl(XCanvas* canvas, const Rect& r) override;
    virtual void UpdateCaret(bool show);

    // Replaces the whole text; the caret and selection go to 0.
    void SetText(const std::string& text);
    // The caret moves and the selection becomes empty at it.
    void SetCaretPos(std::int32_t pos);
    // The selection becomes empty at pos; the caret stays.
    void SetSelStart(std::int32_t pos);
    // Cut to the end of the text, never negative.
    void SetSelLength(std::int32_t count);
    // Removes the selected characters and moves the caret with them; records no undo
    // and raises nothing (its callers do).
    void DeleteSelection();
    void NotifyChange();
    void RecordUndo();
    // The position nearest to x (pixels from the edit's left edge); 0 without a form.
    std::int32_t CharIndexAt(std::int32_t x);

    // What is shown: the text, or one "*" per character with PasswordChars.
    std::string DisplayText();
    // The offset in DisplayText that stands for the text position pos.
    std::int32_t DisplayPos(std::int32_t pos);

    std::string Text;
    std::int32_t CaretPos = 0;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
    bool NoFocus = false;
    ColorValue BackColor = 0;
    ColorValue SelBackColor = 0;
    ColorValue SelTextColor = 0;
    XFont* Font = nullptr;
    std::int32_t ScrollX = 0;
    Point CaretPoint;
    NotifyEvent OnChange;
    bool CaretReset = false;
    XEditUndoStack* UndoStack = nullptr;
    std::uint8_t Options = 0;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

private:
    void FontChanged(XObject* sender);
    // Where the text goes in one paint, in window coordinates.
    struct TextPlan {
        Rect Client;        // the client area
        Point Origin;       // where the text starts, scrolled
        Rect Painted;       // what the text calls paint, the padding included
        std::string Shown;  // the text as shown, padded with spaces to the right edge
    };

    // The text, selection and caret inside the client area, which then counts as
    // painted; the canvas's pen, brush and font are as before when it returns.
    void PaintText(XCanvas* canvas, const Rect& r);
    // Scrolls so that the caret shows, and places the text and the caret.
    TextPlan PlanText(XCanvas* canvas);
    // The text before, after and in the selection, each in its colours.
    void DrawTextRuns(XCanvas* canvas, const TextPlan& plan);
    // The client area the text calls left (below a short font, say), in the
    // background colour.
    void FillAroundText(XCanvas* canvas, const TextPlan& plan, const Rect& r);
    // Typed bytes replace the selection as one edit.
    void InsertTyped(const std::string& bytes);
    // The bytes of a character typed so far, while its UTF-8 sequence is incomplete:
    // the platform sends one character message per byte, and a half character must
    // never enter the text (nor the undo history).
    void FlushPendingChar();
    std::string PendingChar;
};

}  // namespace ui
