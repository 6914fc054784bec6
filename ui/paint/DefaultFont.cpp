#include "ui/paint/DefaultFont.h"

namespace ui {

DefaultFontRecord DefaultFont;

}  // namespace ui
