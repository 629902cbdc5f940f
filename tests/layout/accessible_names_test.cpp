// What a screen reader says of the palette, the board's cells and the swatch:
// every colour by its own Japanese name, written out here rather than taken
// from the program's tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>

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

}  // namespace
}  // namespace kuorina
