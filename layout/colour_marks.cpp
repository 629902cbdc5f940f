// The colours' marks and the contrast that picks their ink.
#include "colour_marks.h"

#include <algorithm>
#include <array>
#include <cmath>  // std::round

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

// x to the power 2.4, for 0 < x <= 1: x squared times the square of its
// fifth root, found by Newton's steps down from 1. (The general pow of the C
// library would bring its tables into the web page's module, several times
// the weight of all the aids.)
double toThePower2point4(double x) {
    double root = 1;
    for (int step = 0; step < 64; ++step) {
        const double fourth = root * root * root * root;
        const double next = root - (fourth * root - x) / (5 * fourth);
        if (next >= root) break;  // from above, the steps only fall until they reach it
        root = next;
    }
    return x * x * root * root;
}

// One channel of sRGB, 0..255, as linear light.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : toThePower2point4((c + 0.055) / 1.055);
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
