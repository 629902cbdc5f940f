// Where keyboard play's arrows take the focus, and which keys choose and
// press, written out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keyboard_play.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct ArrowCase {
    ElementRef from;
    Arrow arrow;
    std::optional<ElementRef> to;
};

const ArrowCase ARROW_CASES[] = {
    // Across the board by row and column.
    {{BOARD_CELL, 0}, Arrow::Right, ElementRef{BOARD_CELL, 1}},
    {{BOARD_CELL, 0}, Arrow::Down, ElementRef{BOARD_CELL, 5}},
    {{BOARD_CELL, 12}, Arrow::Left, ElementRef{BOARD_CELL, 11}},
    {{BOARD_CELL, 12}, Arrow::Up, ElementRef{BOARD_CELL, 7}},
    {{BOARD_CELL, 4}, Arrow::Down, ElementRef{BOARD_CELL, 9}},
    {{BOARD_CELL, 23}, Arrow::Right, ElementRef{BOARD_CELL, 24}},
    // The edges stop it: no wrapping to the next row.
    {{BOARD_CELL, 0}, Arrow::Left, std::nullopt},
    {{BOARD_CELL, 0}, Arrow::Up, std::nullopt},
    {{BOARD_CELL, 4}, Arrow::Right, std::nullopt},
    {{BOARD_CELL, 5}, Arrow::Left, std::nullopt},
    {{BOARD_CELL, 24}, Arrow::Down, std::nullopt},
    {{BOARD_CELL, 20}, Arrow::Down, std::nullopt},
    // From an answer square, as from its cell, to a cell.
    {{ANSWER_SQUARE, 6}, Arrow::Right, ElementRef{BOARD_CELL, 7}},
    {{ANSWER_SQUARE, 6}, Arrow::Up, ElementRef{BOARD_CELL, 1}},
    {{ANSWER_SQUARE, 0}, Arrow::Left, std::nullopt},
    // Along the palette, the swatch at its right end.
    {{PALETTE_BOX, 0}, Arrow::Right, ElementRef{PALETTE_BOX, 1}},
    {{PALETTE_BOX, 3}, Arrow::Left, ElementRef{PALETTE_BOX, 2}},
    {{PALETTE_BOX, 4}, Arrow::Right, ElementRef{PALETTE_BOX, 9}},
    {{PALETTE_BOX, 9}, Arrow::Left, ElementRef{PALETTE_BOX, 4}},
    {{PALETTE_BOX, 0}, Arrow::Left, std::nullopt},
    {{PALETTE_BOX, 9}, Arrow::Right, std::nullopt},
    {{PALETTE_BOX, 2}, Arrow::Up, std::nullopt},
    {{PALETTE_BOX, 2}, Arrow::Down, std::nullopt},
    // Elsewhere the arrows keep their own meaning.
    {{NUMBER_BOX, NO_INDEX}, Arrow::Left, std::nullopt},
    {{SET_PUZZLE_BUTTON, NO_INDEX}, Arrow::Down, std::nullopt},
    {{"Picture5", 0}, Arrow::Down, std::nullopt},
    {{COVER_PICTURE, NO_INDEX}, Arrow::Right, std::nullopt},
};

std::string describe(const std::optional<ElementRef>& ref) {
    return ref ? std::string(ref->name) + " " + std::to_string(ref->index) : "none";
}

TEST(KeyboardPlay, ArrowsMoveAmongTheCellsAndAlongThePaletteAndStopAtTheEdges) {
    for (const ArrowCase& c : ARROW_CASES) {
        SCOPED_TRACE(describe(c.from) + " arrow " + std::to_string(static_cast<int>(c.arrow)));
        EXPECT_EQ(describe(arrowTarget(c.from, c.arrow)), describe(c.to));
    }
}

TEST(KeyboardPlay, ArrowKeysAreKnownByEitherSpelling) {
    EXPECT_EQ(arrowOfKey("ArrowLeft"), Arrow::Left);
    EXPECT_EQ(arrowOfKey("Right"), Arrow::Right);
    EXPECT_EQ(arrowOfKey("ArrowUp"), Arrow::Up);
    EXPECT_EQ(arrowOfKey("Down"), Arrow::Down);
    EXPECT_EQ(arrowOfKey("Home"), std::nullopt);
    EXPECT_EQ(arrowOfKey(""), std::nullopt);
}

TEST(KeyboardPlay, OneToFiveChooseThePaletteSlots) {
    EXPECT_EQ(paletteSlotOfKey("1"), 0);
    EXPECT_EQ(paletteSlotOfKey("3"), 2);
    EXPECT_EQ(paletteSlotOfKey("5"), 4);
    for (const char* other : {"0", "6", "9", "", "11", "a", " ", "１"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(paletteSlotOfKey(other), std::nullopt);
    }
}

TEST(KeyboardPlay, TextBoxesKeepTheirDigitsAndOnlyBoxesArePressedByKeys) {
    for (const ElementSpec& element : windowElements()) {
        SCOPED_TRACE(std::string(element.name) + " " + std::to_string(element.index));
        EXPECT_EQ(choosesColourByKey(element), element.kind != ElementKind::TextBox);
        const bool pressed =
            element.name == "Picture1" || element.name == "Picture3" || element.name == "Picture2";
        EXPECT_EQ(pressedByKeys(element), pressed);
    }
}

}  // namespace
}  // namespace kuorina
