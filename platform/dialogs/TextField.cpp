/*
 * Edits the field's bytes while keeping caret_ and anchor_ on character boundaries. Next steps
 * forward by the length DecodeChar reports. Previous and Boundary rescan from the start, so each
 * costs time linear in the text. Edits first remove any selection through EraseSelection, and
 * caret moves go through Place, which drags the anchor along unless the move extends the
 * selection.
 */
#include "platform/dialogs/TextField.h"

#include "platform/gdi/Utf8.h"

namespace os::detail {

std::size_t TextField::Next(std::size_t at) const {
    // At or past the end, the caret stays at the end.
    if (at >= text_.size()) return text_.size();
    std::size_t used = 1;
    DecodeChar(text_.data() + at, text_.size() - at, &used);
    return at + used;
}

std::size_t TextField::Previous(std::size_t at) const {
    // Characters are only known walking forward: an invalid byte may look like the
    // tail of a sequence.
    std::size_t boundary = 0;
    // The loop keeps the last boundary before at; at 0 gives 0.
    for (std::size_t i = 0; i < at; i = Next(i)) boundary = i;
    return boundary;
}

std::size_t TextField::Boundary(std::size_t offset) const {
    if (offset >= text_.size()) return text_.size();
    std::size_t boundary = 0;
    // This returns the last boundary not after offset. For example, in "a" followed by a two-byte
    // character (bytes 0, 1 and 2), offset 2 gives 1.
    for (std::size_t i = 0; i <= offset && i < text_.size(); i = Next(i)) boundary = i;
    return boundary;
}

void TextField::Place(std::size_t caret, Move how) {
    caret_ = caret;
    // With Extend the anchor stays put, so the selection grows or shrinks from it.
    if (how == Move::Caret) anchor_ = caret_;
}

void TextField::EraseSelection() {
    const std::size_t from = SelectionStart();
    text_.erase(from, SelectionEnd() - from);
    // With no selection, from equals the caret and nothing is erased, so Insert can call this
    // unconditionally.
    caret_ = anchor_ = from;
}

void TextField::SetText(std::string text) {
    text_ = std::move(text);
    caret_ = anchor_ = text_.size();
}

void TextField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

void TextField::Insert(std::string_view bytes) {
    EraseSelection();
    text_.insert(caret_, bytes);
    // Inserted bytes may join with what follows into a longer character.
    Place(Boundary(caret_ + bytes.size()), Move::Caret);
}

void TextField::Backspace() {
    if (HasSelection()) {
        EraseSelection();
        return;
    }
    if (caret_ == 0) return;
    const std::size_t from = Previous(caret_);
    text_.erase(from, caret_ - from);
    Place(from, Move::Caret);
}

void TextField::Delete() {
    if (HasSelection()) {
        EraseSelection();
        return;
    }
    if (caret_ >= text_.size()) return;
    // The caret and anchor stay where they are, and the next character slides under them.
    text_.erase(caret_, Next(caret_) - caret_);
}

void TextField::Left(Move how) {
    // Without Shift, a selection collapses to its start.
    if (how == Move::Caret && HasSelection()) {
        // Without Shift the caret jumps to the selection's edge instead of moving one character
        // beyond it.
        Place(SelectionStart(), how);
        return;
    }
    Place(Previous(caret_), how);
}

void TextField::Right(Move how) {
    if (how == Move::Caret && HasSelection()) {
        Place(SelectionEnd(), how);
        return;
    }
    Place(Next(caret_), how);
}

void TextField::Home(Move how) {
    Place(0, how);
}

void TextField::End(Move how) {
    Place(text_.size(), how);
}

void TextField::SetCaret(std::size_t offset, Move how) {
    // Arbitrary offsets, such as those from a click, are snapped back to a character start.
    Place(Boundary(offset), how);
}

}  // namespace os::detail
