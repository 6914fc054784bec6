#include "platform/dialogs/TextField.h"

#include "platform/gdi/Utf8.h"

namespace os::detail {

std::size_t TextField::Next(std::size_t at) const {
    if (at >= text_.size()) return text_.size();
    std::size_t used = 1;
    DecodeChar(text_.data() + at, text_.size() - at, &used);
    return at + used;
}

std::size_t TextField::Previous(std::size_t at) const {
    // Characters are only known walking forward: an invalid byte may look like the
    // tail of a sequence.
    std::size_t boundary = 0;
    for (std::size_t i = 0; i < at; i = Next(i)) boundary = i;
    return boundary;
}

void TextField::SetText(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
}

void TextField::Insert(std::string_view bytes) {
    text_.insert(caret_, bytes);
    caret_ += bytes.size();
    // Inserted bytes may join with what follows into a longer character.
    SetCaret(caret_);
}

void TextField::Backspace() {
    if (caret_ == 0) return;
    const std::size_t from = Previous(caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
}

void TextField::Delete() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, Next(caret_) - caret_);
}

void TextField::Left() {
    caret_ = Previous(caret_);
}

void TextField::Right() {
    caret_ = Next(caret_);
}

void TextField::SetCaret(std::size_t offset) {
    std::size_t boundary = 0;
    for (std::size_t i = 0; i <= offset && i < text_.size(); i = Next(i)) boundary = i;
    caret_ = offset >= text_.size() ? text_.size() : boundary;
}

}  // namespace os::detail
