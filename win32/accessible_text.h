// Screen readers read a window's text as its name: a box's window text is
// its Japanese name from the layout, with the colour a cell or the swatch
// now shows. Boxes never paint their text.
#pragma once

#include <string>

#include "colour.h"
#include "element_spec.h"

namespace kuorina {

// "1行1列のマス　赤" for cell 0 painted red, "選択色　未選択" for the swatch
// before any choice, "使用する色：青" for palette box 1; empty for a bar.
std::wstring boxWindowText(const ElementSpec& box, ColourValue shown);

}  // namespace kuorina
