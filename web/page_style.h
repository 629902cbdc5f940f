// How the page draws the layout's colours, fonts and boxes: the web's own
// affair, as qt_colour.cpp and fonts.cpp are Qt's.
#pragma once

#include <string>

#include "colour.h"
#include "element_spec.h"

namespace kuorina {

// A colour as CSS writes it ("#rrggbb"); the system colours as the Linux
// window shows them.
std::string cssColour(ColourValue colour);

// The RGB colour the page draws for `colour`: itself, or a system colour's.
ColourValue shownColourValue(ColourValue colour);

// The font-family list: the page's web font, then the design face and the
// proportional Japanese Gothic faces that stand in for it.
std::string fontFamilies();

// The pixel size of an element's font; size 0 is the toolkit's default font.
int fontPixels(const FontSpec& font);

// The width of a box's sunken border: an outer and an inner ring of one
// pixel each, painted over the box's colour (kuorina.css).
inline constexpr int BOX_BORDER = 2;

}  // namespace kuorina
