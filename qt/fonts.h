// The window's one typeface, and the Japanese Gothic faces that stand in for it.
#pragma once

#include <QFont>

namespace kuorina {

// The design's face; on systems without it the substitutes below are used.
inline constexpr char DESIGN_FACE[] = "ＭＳ Ｐゴシック";

// Must run before the first widget exists: the substitutes decide every
// label's glyph widths, and the fixed layout was drawn for the design face's.
void installFontSubstitutes();

// The design face at a pixel size, so the layout holds at any logical DPI.
QFont designFont(int pixelSize, bool bold = false, bool italic = false);

// The design face for fixed captions, which need no fallback faces where a
// Japanese face is installed.
QFont captionFont(int pixelSize, bool bold = false, bool italic = false);

}  // namespace kuorina
