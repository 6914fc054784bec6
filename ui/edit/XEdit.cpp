/*
 * Implements the single-line edit: keys and typed bytes change Text, CaretPos and the selection,
 * each change records undo state through the hooks and raises OnChange through NotifyChange, and
 * painting plans the scrolled text, draws it in runs and fills the rest of the client area.
 * Positions are byte offsets kept on character boundaries by SnapToChar and the step helpers, and
 * password mode maps them to star offsets through DisplayPos. Typed multibyte characters gather in
 * PendingChar and enter the text whole; a key, a control character or a loss of focus first
 * flushes what is pending. Calls that can raise events guard the edit with ZWatch, since a handler
 * may destroy it.
 */
#include "ui/edit/XEdit.h"

#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "platform/window/Keys.h"
#include "ui/core/XForm.h"
#include "ui/edit/CharSteps.h"
#include "ui/edit/XEditUndoStack.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"
#include "ui/paint/SavedCanvasState.h"
#include "ui/paint/ScopedClip.h"
#include "ui/paint/XFont.h"

namespace ui {

// Read once per edit in Create, so changing it later affects only edits created afterwards.
std::uint8_t DefaultEditOptions = kInitialEditOptions;

namespace {

constexpr ColorValue kHighlight = 0x8000000D;
constexpr ColorValue kHighlightText = 0x8000000E;
constexpr std::int32_t kDefaultWidth = 64;
constexpr std::int32_t kDefaultHeight = 20;
// How far the caret stays inside the edges when the text scrolls.
constexpr std::int32_t kScrollMargin = 8;
// Where the caret of an empty edit stands, right of the text origin.
constexpr std::int32_t kEmptyCaretX = 2;

std::int32_t Length(const std::string& s) { return static_cast<std::int32_t>(s.size()); }

}  // namespace

void XEdit::Create(XClass* owner) {
    XCustomBevel::Create(owner);
    SetBevelOuter(BevelNone);
    SetBevelInner(BevelLowered);
    SetBorderWidth(0);
    BackColor = ColorWindow;
    Font = new XFont();
    // The font's change event repaints the edit, so a font changed after creation shows at once.
    Font->OnChange = NotifyEvent::Bind<&XEdit::FontChanged>(this);
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
    SelBackColor = kHighlight;
    SelTextColor = kHighlightText;
    Options = DefaultEditOptions;
}

void XEdit::Destroy() {
    // A focused edit clears the form's focused control first, so the form keeps no pointer to the
    // edit being destroyed.
    if (IsFocused()) {
        if (XForm* form = FindForm()) form->SetFocusedControl(nullptr);
    }
    // The release hook runs before the delete below: the undo manager frees the stack and nulls
    // UndoStack through the reference, which leaves the delete nothing to free.
    if (UndoReleaseHook) UndoReleaseHook(this, UndoStack);
    // Without an undo manager left to free it, the history goes with the edit.
    delete UndoStack;
    UndoStack = nullptr;
    delete Font;
    Font = nullptr;
    XCustomBevel::Destroy();
}

void XEdit::FontChanged(XObject*) { Invalidate(); }

bool XEdit::CanFocus() { return !NoFocus; }

// ---- Text, caret and selection ------------------------------------------------------------

void XEdit::SetText(const std::string& text) {
    // The state before the replacement is recorded here and the state after it in NotifyChange; an
    // unchanged text returns before the caret moves or OnChange is raised.
    RecordUndo();
    if (text == Text) return;
    Text = text;
    CaretPos = 0;
    SelStart = 0;
    SelLength = 0;
    NotifyChange();
}

void XEdit::SetCaretPos(std::int32_t pos) {
    // The selection collapses onto the caret, so a caller that wants a selection sets it after the
    // caret.
    CaretPos = SnapToChar(Text, pos);
    SelStart = CaretPos;
    SelLength = 0;
    Invalidate();
}

void XEdit::SetSelStart(std::int32_t pos) {
    SelStart = SnapToChar(Text, pos);
    SelLength = 0;
    Invalidate();
}

void XEdit::SetSelLength(std::int32_t count) {
    if (count == SelLength) return;
    // Clamps to the bytes after SelStart: with a 5-byte text and SelStart 3, a count of 10 becomes
    // 2, and a negative count becomes 0.
    const std::int32_t room = Length(Text) - SelStart;
    if (count > room) count = room;
    if (count < 0) count = 0;
    // The selection ends between two characters, like every position.
    SelLength = SnapToChar(Text, SelStart + count) - SelStart;
    Invalidate();
}

void XEdit::DeleteSelection() {
    if (SelLength == 0) return;
    const std::int32_t end = SelStart + SelLength;
    Text.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelLength));
    // Example: text abcdef, SelStart 1, SelLength 3 (end 4), caret 5: erasing leaves aef and the
    // caret moves back 3 to 2; a caret inside the removed part goes to SelStart and one before it
    // stays.
    if (CaretPos >= SelStart && CaretPos < end) SetCaretPos(SelStart);
    else if (CaretPos >= end) SetCaretPos(CaretPos - SelLength);
    // Bytes on both sides of the removed part may now form one character.
    SelStart = SnapToChar(Text, SelStart);
    SelLength = 0;
    // A set CaretReset makes the next paint show the caret.
    CaretReset = true;
}

void XEdit::NotifyChange() {
    CaretReset = true;
    // The state after the change is recorded before OnChange runs, so a handler that changes the
    // text again records a later state.
    RecordUndo();
    // OnChange may destroy the edit; the watch tells whether it still exists before repainting.
    ZWatch alive(this);
    if (OnChange) OnChange(this);
    if (alive.Alive()) Invalidate();
}

void XEdit::RecordUndo() {
    if (UndoRecordHook) UndoRecordHook(this, UndoStack);
}

std::string XEdit::DisplayText() {
    // One star per character rather than per byte, so a multibyte character shows as a single
    // star.
    if ((Options & PasswordChars) != 0) return std::string(static_cast<std::size_t>(CharCountBefore(Text, Length(Text))), '*');
    return Text;
}

std::int32_t XEdit::DisplayPos(std::int32_t pos) {
    // Stars are one byte each, so the number of characters before pos is its offset in the shown
    // text.
    if ((Options & PasswordChars) != 0) return CharCountBefore(Text, pos);
    return SnapToChar(Text, pos);
}

// ---- Keys -----------------------------------------------------------------------------------

void XEdit::KeyDown(std::uint16_t& key, std::uint8_t shift) {
    // Pending typed bytes go in first, at the caret, before the key moves the caret or deletes
    // around it.
    FlushPendingChar();
    const bool withShift = (shift & ShiftShift) != 0;
    // The caret and selection are read before the switch because each SetCaretPos below collapses
    // the selection.
    const std::int32_t oldCaret = CaretPos;
    const std::int32_t oldSelStart = SelStart;
    const std::int32_t oldSelEnd = SelStart + SelLength;
    ZWatch alive(this);
    switch (key) {
    case os::VK_BACK:
        RecordUndo();
        if (SelLength > 0) {
            DeleteSelection();
        } else if (CaretPos > 0) {
            // Backspace removes the one whole character that ends at the caret.
            const std::int32_t from = PrevCharPos(Text, CaretPos);
            Text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(oldCaret - from));
            SetCaretPos(from);
        }
        NotifyChange();
        // The key is cleared once the edit has acted on it; the base class's KeyDown below
        // receives the cleared value.
        key = 0;
        break;
    case os::VK_RETURN:
        // Without EnterLeaves the key stays set and only reaches the base class.
        if ((Options & EnterLeaves) != 0) {
            SetFocused(false);
            key = 0;
        }
        break;
    case os::VK_END:
        SetCaretPos(Length(Text));
        // Shift+End selects from the old caret to the end of the text.
        if (withShift) {
            SetSelStart(oldCaret);
            SetSelLength(CaretPos - oldCaret);
        }
        key = 0;
        break;
    case os::VK_HOME:
        SetCaretPos(0);
        // Shift+Home selects from 0 up to where the old selection ended.
        if (withShift) {
            SetSelStart(0);
            SetSelLength(oldSelEnd);
        }
        key = 0;
        break;
    case os::VK_LEFT:
        SetCaretPos(PrevCharPos(Text, oldCaret));
        // The selection starts at the lower of the old start and the new caret and ends at the
        // higher of the old end and the old caret: with no selection at caret 5, stepping to 4
        // gives start 4, length 1.
        if (withShift) {
            SetSelStart(Min(oldSelStart, CaretPos));
            SetSelLength(Max(oldSelEnd, oldCaret) - SelStart);
        }
        key = 0;
        break;
    case os::VK_RIGHT:
        SetCaretPos(NextCharPos(Text, oldCaret));
        // Shift+Right keeps the old start and extends the selection to the new caret.
        if (withShift) {
            SetSelStart(oldSelStart);
            SetSelLength(CaretPos - SelStart);
        }
        key = 0;
        break;
    case os::VK_DELETE:
        RecordUndo();
        if (SelLength > 0) {
            DeleteSelection();
        } else if (CaretPos < Length(Text)) {
            const std::int32_t to = NextCharPos(Text, CaretPos);
            Text.erase(static_cast<std::size_t>(CaretPos), static_cast<std::size_t>(to - CaretPos));
            // Setting the caret to itself clears the selection at the unchanged position.
            SetCaretPos(CaretPos);
        }
        NotifyChange();
        key = 0;
        break;
    default:
        break;
    }
    // OnChange or leaving the focus may have destroyed the edit; nothing touches it after that.
    if (!alive.Alive()) return;
    CaretReset = true;
    XCustomBevel::KeyDown(key, shift);
}

void XEdit::KeyPress(char& character) {
    const auto byte = static_cast<unsigned char>(character);
    // Control bytes below 0x20 never enter the text; they only flush pending bytes.
    if (byte < 0x20) {
        FlushPendingChar();
        return;
    }
    if (!PendingChar.empty()) {
        // A continuation byte (top bits 10) joins the pending sequence, and the character goes in
        // once it has as many bytes as its lead byte's SequenceLength.
        if ((byte & 0xC0) == 0x80) {
            PendingChar.push_back(character);
            const auto expected = static_cast<std::size_t>(SequenceLength(static_cast<unsigned char>(PendingChar[0])));
            if (PendingChar.size() >= expected) FlushPendingChar();
            return;
        }
        FlushPendingChar();  // a broken sequence goes in byte by byte, as it came
    }
    // A byte with a positive SequenceLength starts a new pending character instead of going in.
    if (SequenceLength(byte) > 0) {
        PendingChar.assign(1, character);
        return;
    }
    InsertTyped(std::string(1, character));
}

void XEdit::FlushPendingChar() {
    if (PendingChar.empty()) return;
    // The bytes move out and the buffer is emptied before inserting, because a moved-from string's
    // contents are unspecified and InsertTyped raises OnChange, whose handler may call back into
    // the edit.
    const std::string bytes = std::move(PendingChar);
    PendingChar.clear();
    InsertTyped(bytes);
}

void XEdit::InsertTyped(const std::string& bytes) {
    // One record here and one after the insertion in NotifyChange, so the replaced selection and
    // the typed bytes undo as one step.
    RecordUndo();
    DeleteSelection();
    Text.insert(static_cast<std::size_t>(CaretPos), bytes);
    // The caret goes just past the inserted bytes, moved onto a character boundary by
    // SnapToCharAfter.
    SetCaretPos(SnapToCharAfter(Text, CaretPos + Length(bytes)));
    NotifyChange();
}

// ---- Focus and caret ---------------------------------------------------------------------------

void XEdit::SetFocused(bool take) {
    const bool was = IsFocused();
    // Pending bytes enter the text while the edit still holds the focus.
    if (was && !take) FlushPendingChar();
    // The base class's focus change may destroy the edit.
    ZWatch alive(this);
    XCustomBevel::SetFocused(take);
    if (!alive.Alive()) return;
    const bool now = IsFocused();
    // Comparing the focus before and after raises OnEnter or OnExit only on a real change.
    if (now && !was) {
        CaretReset = true;
        UpdateCaret(true);
        if ((Options & SelectOnFocus) != 0) {
            SetSelStart(0);
            SetSelLength(Length(Text));
        }
        if (OnEnter) OnEnter(this);
    } else if (was && !now) {
        // A cleared CaretReset keeps the caret hidden on the next paint as well.
        CaretReset = false;
        UpdateCaret(false);
        if (OnExit) OnExit(this);
    }
}

void XEdit::UpdateCaret(bool show) {
    if (NoFocus) return;
    // The caret is CaretWidth wide and as tall as the client area, at the CaretPoint placed by the
    // last PlanText.
    Point size{CaretWidth, GetClientRect().Bottom - GetClientRect().Top};
    if (CaretHook) CaretHook(this, CaretPoint, size, show);
}

// ---- Measuring and painting ----------------------------------------------------------------------

std::int32_t XEdit::CharIndexAt(std::int32_t x) {
    XForm* form = FindForm();
    if (form == nullptr || Text.empty()) return 0;
    XCanvas* canvas = WindowCanvas(form);
    if (canvas == nullptr) return 0;
    // The canvas gets the edit's font for measuring and its own font back when the scope ends.
    SavedCanvasState saved(canvas, SaveFont);
    canvas->Font->Assign(Font);

    const std::string shown = DisplayText();
    // The text starts at the client area's left edge, moved by the scroll, as the
    // painting places it.
    const std::int32_t origin = GetClientRect().Left + ScrollX;
    const bool stars = (Options & PasswordChars) != 0;
    // Displayed offsets of consecutive characters: one byte per star, or the
    // boundaries of the text itself.
    auto distance = [&](std::int32_t offset) {
        return std::abs(canvas->TextWidth(shown.substr(0, static_cast<std::size_t>(offset))) + origin - x);
    };
    // Walks right one character at a time while the next boundary lies nearer to x: boundaries at
    // 0, 7 and 14 pixels with x 9 pixels right of the origin give distances 9, 2 and 5, so the
    // walk stops at the second.
    std::int32_t at = 0;
    std::int32_t d = distance(at);
    while (at < Length(shown)) {
        const std::int32_t next = stars ? at + 1 : NextCharPos(shown, at);
        const std::int32_t dn = distance(next);
        if (dn >= d) break;  // on a tie the lower position wins
        at = next;
        d = dn;
    }
    // With stars the walk counted characters, which PosOfChar turns back into a byte offset.
    return stars ? PosOfChar(Text, at) : at;
}

void XEdit::DrawControl(XCanvas* canvas, const Rect& r) {
    PaintText(canvas, r);
    XCustomBevel::DrawControl(canvas, r);  // the lowered frame around the text area
}

void XEdit::PaintText(XCanvas* canvas, const Rect& r) {
    // A text changed behind the edit's back must not put positions outside it.
    CaretPos = SnapToChar(Text, CaretPos);
    SelStart = SnapToChar(Text, SelStart);
    // A negative length counts as 0, and the selection's end is snapped too.
    SelLength = SnapToChar(Text, SelStart + Max(SelLength, 0)) - SelStart;

    // The brush and font changed below are given back to the shared canvas at return.
    SavedCanvasState saved(canvas, SaveBrush | SaveFont);
    canvas->Font->Assign(Font);
    const TextPlan plan = PlanText(canvas);
    canvas->Brush->SetColor(BackColor);
    canvas->Brush->SetBrushStyle(BrushSolid);
    canvas->Brush->SetPatternBitmap(os::Hgdi{});
    DrawTextRuns(canvas, plan);
    // The caret shows when CaretReset is set and the flag then flips, so successive paints
    // alternate showing and hiding it until an edit or a key sets it again.
    UpdateCaret(CaretReset);
    CaretReset = !CaretReset;
    FillAroundText(canvas, plan, r);
    // The client area then counts as painted: it is excluded from the context, so the bevel
    // drawing DrawControl does next leaves the text alone.
    ExcludeRect(canvas->DeviceContext, plan.Client);
}

XEdit::TextPlan XEdit::PlanText(XCanvas* canvas) {
    TextPlan plan;
    plan.Shown = DisplayText();
    const Size extent = canvas->TextExtent(plan.Shown);
    // The margin is at most half the width, so a narrow edit can still keep the caret inside both
    // margins.
    std::int32_t margin = Min(kScrollMargin, Width() / 2);
    std::int32_t caretX = 0;
    // The caret's offset is measured on the shown text, up to the displayed position of CaretPos.
    if (CaretPos > 0) caretX = canvas->TextWidth(plan.Shown.substr(0, static_cast<std::size_t>(DisplayPos(CaretPos))));

    // Scroll so that the caret stays `margin` pixels inside the right edge, then
    // inside the left edge (no margin at the very start of the text). The text never
    // starts right of the left edge: a positive scroll would only leave a gap there.
    if (Width() - ScrollX < caretX + margin) ScrollX = Width() - caretX - margin;
    if (caretX == 0) margin = 0;
    // Example: width 100, margin 8, caret 120 pixels into the text, ScrollX 0: the right check
    // sets ScrollX to 100-120-8 = -28 and the caret stands at 92; stepping back to 10 gives
    // -28+10-8 < 0, so ScrollX becomes 8-10 = -2 and the caret stands at 8.
    if (ScrollX + caretX - margin < 0) ScrollX = margin - caretX;
    if (ScrollX > 0) ScrollX = 0;

    const Rect w = GetRectInWindow();
    plan.Client = OffsetRect(GetClientRect(), w.Left, w.Top);
    plan.Origin = Point{plan.Client.Left + ScrollX, plan.Client.Top};
    if (plan.Shown.empty()) caretX = kEmptyCaretX;
    CaretPoint = Point{plan.Origin.X + caretX, plan.Origin.Y};
    // Painted starts as the measured text at the scrolled origin.
    plan.Painted = Rect{plan.Origin.X, plan.Origin.Y, plan.Origin.X + extent.Width, plan.Origin.Y + extent.Height};
    // Padding with spaces paints the background up to the right edge in the same
    // text calls; a font without a space width ends the padding.
    while (plan.Painted.Right < plan.Client.Right) {
        plan.Shown.push_back(' ');
        const std::int32_t right = plan.Origin.X + canvas->TextWidth(plan.Shown);
        if (right <= plan.Painted.Right) break;
        plan.Painted.Right = right;
        // The padded area is as tall as a space.
        plan.Painted.Bottom = plan.Painted.Top + canvas->TextHeight(" ");
    }
    return plan;
}

void XEdit::DrawTextRuns(XCanvas* canvas, const TextPlan& plan) {
    // The text is clipped to the client area until the function returns.
    ScopedClip clip(canvas->DeviceContext);
    clip.Intersect(plan.Client);
    const std::string& shown = plan.Shown;
    const Point origin = plan.Origin;
    const auto selStart = static_cast<std::size_t>(DisplayPos(SelStart));
    const auto selEnd = static_cast<std::size_t>(DisplayPos(SelStart + SelLength));
    const auto width = [&](std::size_t n) { return canvas->TextWidth(shown.substr(0, n)); };
    // The runs before and after the selection use the current colours; the run after it starts at
    // the measured width of everything up to selEnd.
    if (selStart > 0) canvas->WriteText(origin.X, origin.Y, shown.substr(0, selStart));
    canvas->WriteText(origin.X + width(selEnd), origin.Y, shown.substr(selEnd));
    if (selEnd > selStart) {
        const bool focused = IsFocused();
        // Unfocused with HideInactiveSelection, the colours stay unchanged and the selected run
        // looks like the rest of the text.
        if (focused || (Options & HideInactiveSelection) == 0) {
            canvas->Font->SetColor(SelTextColor);
            if (!focused && (Options & DimInactiveSelection) != 0) canvas->Brush->SetColor(BlendColors(SelBackColor, BackColor));
            else canvas->Brush->SetColor(SelBackColor);
        }
        canvas->WriteText(origin.X + width(selStart), origin.Y, shown.substr(selStart, selEnd - selStart));
    }
    // The brush goes back to the background for FillAroundText; the font colour comes back with
    // the SavedCanvasState in PaintText.
    canvas->Brush->SetColor(BackColor);
}

void XEdit::FillAroundText(XCanvas* canvas, const TextPlan& plan, const Rect& r) {
    const Rect& c = plan.Client;
    const os::UniqueRgn rest = os::MakeRectRgn(c.Left, c.Top, c.Right, c.Bottom);
    const os::UniqueRgn text = os::MakeRectRgn(plan.Painted.Left, plan.Painted.Top, plan.Painted.Right, plan.Painted.Bottom);
    // What stays is the client area minus what the text calls painted; an empty result or a
    // failure leaves nothing to fill.
    const int kind = os::CombineRgn(rest.Get(), rest.Get(), text.Get(), os::RGN_DIFF);
    if (kind == os::NULLREGION || kind == os::ERROR) return;
    // The caret may have changed the clip since the text was drawn: the clip is read
    // here, not earlier.
    ScopedClip clip(canvas->DeviceContext);
    clip.Intersect(rest.Get());
    // The whole paint rectangle is filled, but only its part inside that remainder shows.
    canvas->FillRectangle(r);
}

}  // namespace ui
