/*
 * Copies the text, skipping every carriage return and line feed byte.
 */
#include "ui/edit/SingleLine.h"

namespace ui {

std::string WithoutLineBreaks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') kept.push_back(c);
    }
    return kept;
}

}  // namespace ui
