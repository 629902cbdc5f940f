// Marks that tell the colours apart without seeing them: with the colour
// marks switched on (player_aids.h) every box showing one of the five
// colours also shows that colour's character, centred, in black or white,
// whichever contrasts more with the colour. The same contrast picks the
// colour of a box's focus ring.
#pragma once

#include <optional>
#include <string_view>

#include "colour.h"

namespace kuorina {

inline constexpr ColourValue BLACK_INK{0x00000000};
inline constexpr ColourValue WHITE_INK{0x00FFFFFF};

struct ColourMark {
    std::string_view text;  // one character, drawn in the window's design face
    ColourValue ink;
};

// The mark of a palette colour ("赤", "青", "黄", "緑", "水"), or of one of the
// opening legend's colours ("対" on the diagonals' cells and squares, "＋" on
// the central plus's); none for an empty cell, a system colour or any other.
std::optional<ColourMark> colourMarkOf(ColourValue colour);

// The WCAG 2 contrast ratio of two RGB colours, from 1 (the same) to 21
// (black on white). 0 <= a.value, b.value <= 0x00FFFFFF.
double contrastRatio(ColourValue a, ColourValue b);

// Black or white, whichever contrasts more with `background` (an RGB
// colour; a front end resolves a system colour first). Black on a tie.
ColourValue contrastingInk(ColourValue background);

// A mark's text size in a box `boxPixels` tall (its outer height, border
// included), in the same pixels: large enough to read in the palette's
// small boxes, small enough to leave the colour around it.
double colourMarkPixels(double boxPixels);

// A box's focus ring, shown while the player uses the keyboard: a line this
// thick just inside the box's border, in contrastingInk() of what the box
// shows, so that it stands out from the box on both its sides.
inline constexpr int FOCUS_RING_PIXELS = 2;

}  // namespace kuorina
