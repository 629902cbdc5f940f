// What a screen reader says of the palette, the board's cells and the swatch:
// every colour by its own Japanese name, written out here rather than taken
// from the program's tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "accessible_names.h"
#include "palette.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct ColourCase {
    int slot;
    const char* colourName;
};

// By palette slot: red, blue, yellow, green, cyan.
constexpr ColourCase PALETTE_NAMES[] = {{0, "赤"}, {1, "青"}, {2, "黄"}, {3, "緑"}, {4, "水色"}};

TEST(AccessibleNames, EveryPaletteBoxSaysItsOwnColour) {
    for (const ColourCase& c : PALETTE_NAMES) {
        SCOPED_TRACE(c.colourName);
        const ElementSpec* box = findElement(PALETTE_BOX, c.slot);
        ASSERT_NE(box, nullptr);
        const std::optional<AccessibleDescription> description = accessibleDescriptionOf(*box);
        ASSERT_TRUE(description.has_value());
        EXPECT_EQ(description->name, std::string("使用する色：") + c.colourName);
        EXPECT_EQ(description->role, AccessibleRole::Button);
    }
    const std::optional<AccessibleDescription> swatch = accessibleDescriptionOf(*findElement(PALETTE_BOX, SWATCH_SLOT));
    ASSERT_TRUE(swatch.has_value());
    EXPECT_EQ(swatch->name, "選択色");
}

TEST(AccessibleNames, CellsAndTheSwatchSayTheColourTheyShow) {
    for (const ColourCase& c : PALETTE_NAMES) {
        SCOPED_TRACE(c.colourName);
        const ColourValue colour = PALETTE[static_cast<std::size_t>(c.slot)];
        EXPECT_EQ(colourName(colour), c.colourName);
        EXPECT_EQ(cellColourDescription(colour), c.colourName);
        EXPECT_EQ(swatchColourDescription(colour), c.colourName);
    }
    EXPECT_EQ(cellColourDescription(EMPTY_COLOUR), "空き");
    EXPECT_EQ(swatchColourDescription(EMPTY_COLOUR), "未選択");
    // Another colour has no name of its own.
    EXPECT_EQ(colourName(SYSTEM_WINDOW_BACKGROUND), "");
}

TEST(AccessibleNames, EveryBoxHasARoleAndEveryBarANameOfItsLines) {
    for (const ElementSpec& element : windowElements()) {
        if (element.kind != ElementKind::Box && element.kind != ElementKind::Picture) continue;
        SCOPED_TRACE(std::string(element.name) + " " + std::to_string(element.index));
        const std::optional<AccessibleDescription> description = accessibleDescriptionOf(element);
        ASSERT_TRUE(description.has_value());
        EXPECT_FALSE(description->name.empty());
    }
    EXPECT_EQ(accessibleDescriptionOf(*findElement("Picture5", 0))->name, "盤の外枠");
    EXPECT_EQ(accessibleDescriptionOf(*findElement("Picture7", 3))->name, "中央の＋の枠");
    EXPECT_EQ(accessibleDescriptionOf(*findElement("Picture14", 1))->role, AccessibleRole::Separator);
    EXPECT_EQ(accessibleDescriptionOf(*findElement(STATUS_LABEL))->role, AccessibleRole::Status);
}

TEST(AccessibleNames, OnlyCellsAndPaletteBoxesOfferAClick) {
    for (const ElementSpec& element : windowElements()) {
        const bool clickable = element.name == BOARD_CELL || element.name == PALETTE_BOX;
        EXPECT_EQ(offersClickAction(element), clickable) << element.name << " " << element.index;
    }
}

TEST(AccessibleNames, AnAnswerSquaresAccessibleClickIsItsCellsAndABarHasNone) {
    const struct {
        std::string_view element;
        int index;
        std::string_view target;  // empty: none
        int targetIndex;
    } CASES[] = {{ANSWER_SQUARE, 7, BOARD_CELL, 7}, {ANSWER_SQUARE, 24, BOARD_CELL, 24}, {BOARD_CELL, 7, BOARD_CELL, 7},
                 {PALETTE_BOX, SWATCH_SLOT, PALETTE_BOX, SWATCH_SLOT}, {COVER_PICTURE, NO_INDEX, "", NO_INDEX},
                 {"Picture9", 2, "", NO_INDEX}, {SET_PUZZLE_BUTTON, NO_INDEX, "", NO_INDEX}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.index));
        const ElementSpec* target = accessibleClickTarget(*findElement(c.element, c.index));
        if (c.target.empty()) {
            EXPECT_EQ(target, nullptr);
        } else {
            EXPECT_EQ(target, findElement(c.target, c.targetIndex));
        }
    }
}

TEST(AccessibleNames, OnlyCellsAnswerSquaresAndTheSwatchDescribeTheirColour) {
    EXPECT_EQ(shownColourDescription(*findElement(BOARD_CELL, 3), EMPTY_COLOUR), "空き");
    EXPECT_EQ(shownColourDescription(*findElement(PALETTE_BOX, SWATCH_SLOT), EMPTY_COLOUR), "未選択");
    EXPECT_EQ(shownColourDescription(*findElement(PALETTE_BOX, 0), PALETTE[0]), "");
    EXPECT_EQ(shownColourDescription(*findElement(ANSWER_SQUARE, 3), PALETTE[0]), "赤");
    EXPECT_EQ(shownColourDescription(*findElement(ANSWER_SQUARE, 3), findElement(ANSWER_SQUARE, 3)->background), "");
}

}  // namespace
}  // namespace kuorina
