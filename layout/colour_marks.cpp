// The colours' marks and the contrast that picks their ink.
#include "colour_marks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "palette.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct MarkedColour {
    ColourValue colour;
    std::string_view text;
};

// The palette by slot, each by the first character of its name, then the
// legend's colours by what they mark.
constexpr std::array<MarkedColour, PALETTE_SIZE + 4> MARKS{{
    {PALETTE[0], "赤"},
    {PALETTE[1], "青"},
    {PALETTE[2], "黄"},
    {PALETTE[3], "緑"},
    {PALETTE[4], "水"},
    {DIAGONAL_CELL_COLOUR, "対"},
    {DIAGONAL_ANSWER_COLOUR, "対"},
    {PLUS_CELL_COLOUR, "＋"},
    {PLUS_ANSWER_COLOUR, "＋"},
}};

// One channel of sRGB, 0..255, as linear light.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(ColourValue colour) {
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

}  // namespace

std::optional<ColourMark> colourMarkOf(ColourValue colour) {
    for (const MarkedColour& marked : MARKS) {
        if (marked.colour == colour) return ColourMark{marked.text, contrastingInk(colour)};
    }
    return std::nullopt;
}

double contrastRatio(ColourValue a, ColourValue b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColourValue contrastingInk(ColourValue background) {
    return contrastRatio(background, WHITE_INK) > contrastRatio(background, BLACK_INK) ? WHITE_INK : BLACK_INK;
}

double colourMarkPixels(double boxPixels) {
    // 14 px in the 25-px palette boxes and answer squares, 23 px in a 41-px cell.
    return std::round(boxPixels * 0.56);
}

}  // namespace kuorina
