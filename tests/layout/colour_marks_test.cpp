// The colours' marks and their ink, and the contrast that picks the ink,
// against values worked out by hand from the WCAG 2 formula.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "colour_marks.h"
#include "palette.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct MarkCase {
    const char* what;
    ColourValue colour;
    const char* mark;
    ColourValue ink;
    double inkContrast;  // of the ink on the colour, to two places
};

constexpr MarkCase MARK_CASES[] = {
    {"red", {0x000000FF}, "赤", BLACK_INK, 5.25},
    {"blue", {0x00FF0000}, "青", WHITE_INK, 8.59},
    {"yellow", {0x0000FFFF}, "黄", BLACK_INK, 19.56},
    {"green", {0x0000C000}, "緑", BLACK_INK, 8.54},
    {"cyan", {0x00FFFF00}, "水", BLACK_INK, 16.75},
    {"legend diagonal cell", {0x00C0FFC0}, "対", BLACK_INK, 18.31},
    {"legend diagonal square", {0x00FFFFC0}, "対", BLACK_INK, 18.99},
    {"legend plus cell", {0x00FF80FF}, "＋", BLACK_INK, 9.78},
    {"legend plus square", {0x00FFC0FF}, "＋", BLACK_INK, 14.24},
};

TEST(ColourMarks, EachColourCarriesItsMarkInTheInkThatContrastsMore) {
    for (const MarkCase& c : MARK_CASES) {
        SCOPED_TRACE(c.what);
        const std::optional<ColourMark> mark = colourMarkOf(c.colour);
        ASSERT_TRUE(mark.has_value());
        EXPECT_EQ(std::string(mark->text), c.mark);
        EXPECT_EQ(mark->ink, c.ink);
        EXPECT_NEAR(contrastRatio(c.colour, c.ink), c.inkContrast, 0.005);
    }
}

TEST(ColourMarks, EveryPaletteColourHasADifferentMark) {
    for (std::size_t a = 0; a < PALETTE.size(); ++a) {
        for (std::size_t b = a + 1; b < PALETTE.size(); ++b) {
            EXPECT_NE(colourMarkOf(PALETTE[a])->text, colourMarkOf(PALETTE[b])->text);
        }
    }
}

TEST(ColourMarks, AnEmptyCellAndTheSystemColoursShowNoMark) {
    EXPECT_FALSE(colourMarkOf(EMPTY_COLOUR).has_value());
    EXPECT_FALSE(colourMarkOf(SYSTEM_WINDOW_BACKGROUND).has_value());
    EXPECT_FALSE(colourMarkOf(SYSTEM_BUTTON_FACE).has_value());
    EXPECT_FALSE(colourMarkOf(ColourValue{0x00FFFFFF}).has_value());
}

TEST(ColourMarks, ContrastRunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(contrastRatio(BLACK_INK, WHITE_INK), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(WHITE_INK, BLACK_INK), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(EMPTY_COLOUR, EMPTY_COLOUR), 1.0);
    // The empty grey takes a black ring (11.54), the window's white too.
    EXPECT_EQ(contrastingInk(EMPTY_COLOUR), BLACK_INK);
    EXPECT_EQ(contrastingInk(WHITE_INK), BLACK_INK);
    EXPECT_EQ(contrastingInk(BLACK_INK), WHITE_INK);
}

TEST(ColourMarks, AMarkFitsItsBox) {
    EXPECT_EQ(colourMarkPixels(25), 14);  // a palette box, an answer square
    EXPECT_EQ(colourMarkPixels(41), 23);  // a cell, the swatch
}

}  // namespace
}  // namespace kuorina
