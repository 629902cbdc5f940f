// Turns the layout's colour values and pixel rectangles into Qt's.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>

#include "colour.h"
#include "twips.h"

namespace kuorina {

// System colours come from the palette, so they follow the desktop's scheme.
QColor toQColor(ColourValue colour, const QPalette& palette);

// The rectangle at the layout's own 96 dots per inch; Qt scales logical
// pixels to the screen itself.
inline QRect toQRect(const TwipsRect& rect) {
    const PixelRect pixels = toPixels(rect);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

}  // namespace kuorina
