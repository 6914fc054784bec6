#pragma once
// Text that comes into a one-line edit from outside (a paste, a drop) loses its line
// breaks: a path copied from a terminal or a file manager often ends in one, which the
// edit would show as a box and which no file name holds. Line breaks inside the text
// go as well; the rest stays as it came.
#include <string>
#include <string_view>

namespace ui {

std::string WithoutLineBreaks(std::string_view text);

}  // namespace ui
