// The window's one typeface, and the Japanese Gothic faces that stand in for it.
#pragma once

#include <QFont>

#include "design_face.h"

namespace kuorina {

// The design face's name (design_face.h) as Qt takes it; on systems without
// the face, the substitutes below are used.
QString designFaceName();

// Must run before the first widget exists: the substitutes decide every
// label's glyph widths, and the fixed layout was drawn for the design face's.
void installFontSubstitutes();

// The design face at a pixel size, so the layout holds at any logical DPI.
QFont designFont(int pixelSize, bool bold = false, bool italic = false);

// The design face for fixed captions, which need no fallback faces where a
// Japanese face is installed.
QFont captionFont(int pixelSize, bool bold = false, bool italic = false);

}  // namespace kuorina
