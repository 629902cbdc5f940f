// Which element shows which field: every field the game reports has one
// place, and each place is an element of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shown_fields.h"
#include "window_layout.h"

namespace kuorina {
namespace {

constexpr Field EVERY_FIELD[] = {Field::CellColour,  Field::AnswerColour, Field::AnswerVisible, Field::SwatchColour,
                                 Field::StatusText,  Field::MissBoxText,  Field::TimeBoxText,   Field::ClockPeriod};

TEST(ShownFields, EveryFieldHasOneElementOfTheWindow) {
    for (Field field : EVERY_FIELD) {
        const auto count = std::ranges::count_if(SHOWN_FIELDS, [&](const ShownField& s) { return s.field == field; });
        EXPECT_EQ(count, 1) << static_cast<int>(field);
    }
    for (const ShownField& shown : SHOWN_FIELDS) {
        if (shown.property == ShownProperty::TimerInterval) continue;  // the timer is no element of the table
        for (int index : shownIndices(shown)) {
            EXPECT_NE(findElement(shown.element, index), nullptr) << shown.element << " " << index;
        }
    }
}

TEST(ShownFields, TheBoardsFieldsCoverEveryCellAndTheSwatchItsOneBox) {
    const auto fieldOf = [](Field field) {
        return *std::ranges::find_if(SHOWN_FIELDS, [&](const ShownField& s) { return s.field == field; });
    };
    EXPECT_EQ(shownIndices(fieldOf(Field::CellColour)).size(), 25u);
    EXPECT_EQ(shownIndices(fieldOf(Field::AnswerVisible)).back(), 24);
    const auto swatch = shownIndices(fieldOf(Field::SwatchColour));
    EXPECT_EQ(std::vector<int>(swatch.begin(), swatch.end()), std::vector<int>{9});
}

TEST(ShownFields, TextsAndColoursAreTheGamesOwn) {
    PuzzleGame game(designOfGame());
    (void)game.openClock();
    (void)game.setPuzzle(1);
    (void)game.pressPalette(1);
    (void)game.clickPalette();
    (void)game.clickCell(0);  // a miss: blue is not cell 0's answer
    EXPECT_EQ(shownText(game, Field::StatusText), "お手つきは１０回までです。");
    EXPECT_EQ(shownText(game, Field::MissBoxText), "1");
    EXPECT_EQ(shownText(game, Field::TimeBoxText), " 0: 0: 0");
    EXPECT_EQ(shownText(game, Field::CellColour), "");
    EXPECT_EQ(shownColour(game, Field::SwatchColour, 0), (ColourValue{0x00FF0000}));
    EXPECT_EQ(shownColour(game, Field::CellColour, 1), (ColourValue{0x00FF0000}));  // puzzle 1's given blue
    EXPECT_EQ(shownColour(game, Field::AnswerColour, 0), (ColourValue{0x00FFFF00}));
}

}  // namespace
}  // namespace kuorina
