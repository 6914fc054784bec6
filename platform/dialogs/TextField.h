#pragma once
// The text and caret of a one-line entry field. Positions are byte offsets that
// always lie on a character boundary (a character is one UTF-8 sequence, or one
// byte that does not start a valid sequence), so every step moves by a whole
// character.
#include <cstddef>
#include <string>
#include <string_view>

namespace os::detail {

class TextField {
public:
    const std::string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }

    // Replaces the text; the caret goes to its end.
    void SetText(std::string text);
    void Insert(std::string_view bytes);
    void Backspace();  // the character before the caret
    void Delete();     // the character after the caret
    void Left();
    void Right();
    void Home() { caret_ = 0; }
    void End() { caret_ = text_.size(); }
    // Puts the caret on the boundary nearest to `offset` that is not after it.
    void SetCaret(std::size_t offset);

private:
    std::size_t Next(std::size_t at) const;
    std::size_t Previous(std::size_t at) const;

    std::string text_;
    std::size_t caret_ = 0;
};

}  // namespace os::detail
