// Turns the game's colour values into the colours Qt paints.
#pragma once

#include <QColor>
#include <QPalette>

#include "colour.h"

namespace kuorina {

// System colours come from the palette, so they follow the desktop's scheme.
QColor toQColor(ColourValue colour, const QPalette& palette);

// The player-facing name of a palette colour (for assistive technology),
// or an empty text for any other colour.
QString colourName(ColourValue colour);

}  // namespace kuorina
