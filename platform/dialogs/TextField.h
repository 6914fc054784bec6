#pragma once
// The text, caret and selection of a one-line entry field. Positions are byte
// offsets that always lie on a character boundary (a character is one UTF-8
// sequence, or one byte that does not start a valid sequence), so every step moves
// by a whole character. The selection runs from the anchor to the caret; typing
// replaces it, Backspace and Delete remove it.
#include <cstddef>
#include <string>
#include <string_view>

namespace os::detail {

class TextField {
public:
    enum class Move { Caret, Extend };  // Extend: Shift held, the selection grows

    const std::string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    bool HasSelection() const { return anchor_ != caret_; }
    std::size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }

    // Replaces the text; the caret goes to its end, nothing selected.
    void SetText(std::string text);
    void SelectAll();
    // Replaces the selection (or inserts at the caret).
    void Insert(std::string_view bytes);
    void Backspace();  // the selection, or the character before the caret
    void Delete();     // the selection, or the character after the caret
    void Left(Move how = Move::Caret);
    void Right(Move how = Move::Caret);
    void Home(Move how = Move::Caret);
    void End(Move how = Move::Caret);
    // Puts the caret on the boundary nearest to `offset` that is not after it.
    void SetCaret(std::size_t offset, Move how = Move::Caret);

private:
    std::size_t Next(std::size_t at) const;
    std::size_t Previous(std::size_t at) const;
    std::size_t Boundary(std::size_t offset) const;
    void Place(std::size_t caret, Move how);
    void EraseSelection();

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace os::detail
