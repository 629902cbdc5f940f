// Games played through the player's operations, from the window's opening
// legend board on: misses, the tenth miss, success, and the paths around them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>

#include "case_names.h"
#include "game_fixture.h"
#include "puzzle_catalogue.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using namespace fixtures;

const std::string NEW_GAME = "お手つきは１０回までです。";
const std::string TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。";
std::string solvedText(const std::string& time) { return "正解です。時間は" + time + "でした。"; }

constexpr FieldSet CLICK_FIELDS = Field::MissBoxText | Field::TimeBoxText;
constexpr FieldSet SET_NO_PUZZLE_FIELDS = CLICK_FIELDS | Field::StatusText | Field::ClockPeriod;
constexpr Outcome MISS{CLICK_FIELDS, 1};
constexpr Outcome PLACED{CLICK_FIELDS | Field::CellColour, 0};
constexpr Outcome TENTH_MISS{CLICK_FIELDS | Field::StatusText | Field::ClockPeriod, 1};
constexpr Outcome SOLVED{PLACED.assigned | Field::StatusText | Field::ClockPeriod, 1};
constexpr Outcome IGNORED_CLICK{CLICK_FIELDS, 0};  // after the tenth miss, on a board with empty cells

// Puzzle 1, whose answers the scenarios below lean on: cell 0 cyan, 2 red,
// 5 red, 7 blue; cell 1 given blue, cell 8 given cyan.
constexpr int PUZZLE = 1;

class PuzzleGameTest : public testing::Test {
protected:
    PuzzleGameTest() : game(legendDesign()) { (void)game.openClock(); }

    void tick(int seconds) {
        for (int k = 0; k < seconds; ++k) (void)game.tickClock();
    }
    // Misses on cell 0 (cyan) with red, `count` times.
    void miss(int count) {
        (void)choose(game, RED);
        for (int k = 0; k < count; ++k) ASSERT_EQ(game.clickCell(0).beeps, 1);
    }

    PuzzleGame game;
};

TEST_F(PuzzleGameTest, SetPuzzleStartsAGame) {
    EXPECT_EQ(game.setPuzzle(PUZZLE),
              (Outcome{SET_NO_PUZZLE_FIELDS | Field::AnswerVisible | Field::AnswerColour | Field::CellColour, 0}));
    EXPECT_TRUE(game.hasPuzzle());
    EXPECT_EQ(game.missCount(), 0);
    EXPECT_EQ(game.missBoxText(), "0");
    EXPECT_EQ(game.statusText(), NEW_GAME);
    EXPECT_EQ(game.clock().clockPeriod(), 1000);
    EXPECT_EQ(game.timeBoxText(), " 0: 0: 0");
    EXPECT_EQ(game.swatchColour(), EMPTY_COLOUR);
    EXPECT_EQ(game.selectedSlot(), 0);
}

TEST_F(PuzzleGameTest, ReportsOfTheSimpleOperations) {
    struct Case {
        const char* name;
        std::function<Outcome(PuzzleGame&)> operation;
        Outcome expected;
    };
    const Case cases[] = {
        {"tickClock", [](PuzzleGame& g) { return g.tickClock(); }, {Field::TimeBoxText, 0}},
        {"openClock", [](PuzzleGame& g) { return g.openClock(); }, {Field::ClockPeriod | Field::TimeBoxText, 0}},
        {"tickClock after the load", [](PuzzleGame& g) { return g.tickClock(); }, {}},
        {"pressPalette(2)", [](PuzzleGame& g) { return g.pressPalette(2); }, {}},
        {"pressPalette(9)", [](PuzzleGame& g) { return g.pressPalette(9); }, {}},
        {"pressPalette(7)", [](PuzzleGame& g) { return g.pressPalette(7); }, {}},
        {"clickPalette", [](PuzzleGame& g) { return g.clickPalette(); }, {Field::SwatchColour, 0}},
        {"toggleAnswers", [](PuzzleGame& g) { return g.toggleAnswers(); }, {Field::AnswerVisible, 0}},
        {"setPuzzle(0)", [](PuzzleGame& g) { return g.setPuzzle(0); }, {SET_NO_PUZZLE_FIELDS, 0}},
        {"clickCell(25)", [](PuzzleGame& g) { return g.clickCell(25); }, {}},
    };
    (void)game.setPuzzle(PUZZLE);
    for (const Case& c : cases) EXPECT_EQ(c.operation(game), c.expected) << c.name;
}

struct MissCase {
    const char* name;
    int slot;  // chosen before the click; -1 chooses nothing
    int cell;
    bool paintFirst;  // the cell's answer is placed before the missing click
};

void PrintTo(const MissCase& c, std::ostream* out) { *out << c.name; }

class PuzzleGameMiss : public PuzzleGameTest, public testing::WithParamInterface<MissCase> {};

TEST_P(PuzzleGameMiss, BeepsCountsAndLeavesTheBoard) {
    const MissCase& c = GetParam();
    (void)game.setPuzzle(PUZZLE);
    if (c.paintFirst) {
        ASSERT_EQ(placeAnswer(game, c.cell), PLACED);
    }
    if (c.slot >= 0) (void)choose(game, c.slot);
    tick(2);
    const GameSnapshot before = snapshot(game);

    EXPECT_EQ(game.clickCell(c.cell), MISS);
    EXPECT_EQ(game.missCount(), 1);
    EXPECT_EQ(game.missBoxText(), "1");
    EXPECT_EQ(game.timeBoxText(), " 0: 0: 2");
    GameSnapshot expected = before;
    expected.missCount = 1;
    expected.missBoxText = "1";
    expected.emptyCellCount = c.paintFirst ? 20 : 21;  // the click's completion check
    EXPECT_EQ(snapshot(game), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PuzzleGameMiss,
                         testing::Values(MissCase{"SwatchNotYetChosen", -1, 0, false},
                                         MissCase{"SwatchPressedBeforeAnyColour", SWATCH_SLOT, 0, false},
                                         MissCase{"WrongColourOnAnEmptyCell", RED, 0, false},
                                         MissCase{"GivenCellWithItsOwnColour", BLUE, 1, false},
                                         MissCase{"PaintedCellWithItsOwnColour", CYAN, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleGameTest, CorrectPlacementPaintsWithoutCountingOrBeeping) {
    (void)game.setPuzzle(PUZZLE);
    miss(1);
    (void)choose(game, RED);
    EXPECT_EQ(game.clickCell(2), PLACED);
    EXPECT_EQ(game.cellColour(2), PALETTE[RED]);
    EXPECT_EQ(game.missCount(), 1);
    EXPECT_EQ(game.missBoxText(), "1");
    EXPECT_EQ(game.emptyCellCount(), 20);
    EXPECT_EQ(game.clock().clockPeriod(), 1000);
}

TEST_F(PuzzleGameTest, TenthMissEndsTheGameAndLaterClicksOnlyShowTheBoxes) {
    (void)game.setPuzzle(PUZZLE);
    tick(3);
    miss(9);
    EXPECT_EQ(game.clickCell(0), TENTH_MISS);
    EXPECT_EQ(game.missBoxText(), "10");
    EXPECT_EQ(game.statusText(), TOO_MANY_MISSES);
    EXPECT_EQ(game.clock().clockPeriod(), 0);
    EXPECT_EQ(game.timeBoxText(), " 0: 0: 3");

    // The palette still works, but even the right colour paints nothing now.
    (void)choose(game, RED);
    const GameSnapshot lost = snapshot(game);
    for (int cell : {2, 1, 0}) {
        EXPECT_EQ(game.clickCell(cell), IGNORED_CLICK) << "cell " << cell;
        EXPECT_EQ(snapshot(game), lost) << "cell " << cell;
    }
    EXPECT_EQ(game.swatchColour(), PALETTE[RED]);
    EXPECT_EQ(game.emptyCellCount(), 21);

    EXPECT_EQ(game.toggleAnswers().assigned, Field::AnswerVisible);
    EXPECT_TRUE(game.answerVisible(0));

    (void)game.setPuzzle(PUZZLE);
    EXPECT_EQ(game.missCount(), 0);
    EXPECT_EQ(game.statusText(), NEW_GAME);
    EXPECT_EQ(game.clickCell(2), PLACED);
}

TEST_F(PuzzleGameTest, FullBoardRepeatsTheSuccessAtEveryClick) {
    (void)game.setPuzzle(PUZZLE);
    tick(5);
    ASSERT_EQ(fillAllBut(game, 1), (Outcome{PLACED.assigned, 0}));
    tick(2);
    const int last = emptyCells(game).front();
    EXPECT_EQ(placeAnswer(game, last), SOLVED);
    EXPECT_EQ(game.statusText(), solvedText(" 0: 0: 7"));
    EXPECT_EQ(game.clock().clockPeriod(), 0);
    EXPECT_EQ(game.timeBoxText(), "");
    EXPECT_EQ(game.emptyCellCount(), 0);
    EXPECT_EQ(game.missCount(), 0);

    // Each further click misses and succeeds again, with the same time.
    const Outcome missAndSuccess{TENTH_MISS.assigned, 2};
    for (int misses = 1; misses <= 10; ++misses) {
        EXPECT_EQ(game.clickCell(misses % 25), missAndSuccess) << "miss " << misses;
        EXPECT_EQ(game.missBoxText(), std::to_string(misses));
        EXPECT_EQ(game.statusText(), solvedText(" 0: 0: 7")) << "miss " << misses;
        EXPECT_EQ(game.timeBoxText(), "");
    }
    // With ten misses the success step alone remains.
    EXPECT_EQ(game.clickCell(3), (Outcome{TENTH_MISS.assigned, 1}));
    EXPECT_EQ(game.missBoxText(), "10");
    EXPECT_EQ(game.statusText(), solvedText(" 0: 0: 7"));
    EXPECT_EQ(game.timeBoxText(), "");
}

TEST_F(PuzzleGameTest, SettingThePuzzleAgainStartsItAfresh) {
    (void)game.setPuzzle(PUZZLE);
    const GameSnapshot fresh = snapshot(game);
    (void)fillAllBut(game, 5);
    miss(2);
    (void)game.toggleAnswers();
    tick(4);
    (void)game.setPuzzle(PUZZLE);
    GameSnapshot expected = fresh;
    expected.swatchColour = PALETTE[RED];
    expected.selectedSlot = RED;
    expected.emptyCellCount = game.emptyCellCount();  // from the last click, not the set-up
    EXPECT_EQ(snapshot(game), expected);
}

class PuzzleGameNoPuzzle : public PuzzleGameTest, public testing::WithParamInterface<std::tuple<double, bool>> {};

TEST_P(PuzzleGameNoPuzzle, RestartsCountAndClockAndPlayGoesOnOnTheSameBoard) {
    const auto [number, lostFirst] = GetParam();
    (void)game.setPuzzle(PUZZLE);
    (void)fillAllBut(game, 10);
    (void)game.toggleAnswers();
    miss(lostFirst ? 10 : 3);
    tick(4);
    const GameSnapshot before = snapshot(game);

    EXPECT_EQ(game.setPuzzle(number), (Outcome{SET_NO_PUZZLE_FIELDS, 0}));
    GameSnapshot expected = before;
    expected.missCount = 0;
    expected.missBoxText = "0";
    expected.statusText = NEW_GAME;
    expected.elapsedSeconds = 0;
    expected.timeText = expected.timeBoxText = " 0: 0: 0";
    expected.clockPeriod = 1000;
    EXPECT_EQ(snapshot(game), expected);

    const int cell = emptyCells(game).front();
    EXPECT_EQ(placeAnswer(game, cell), PLACED);
    EXPECT_EQ(game.clickCell(cell), MISS);
    EXPECT_EQ(game.missBoxText(), "1");
}

INSTANTIATE_TEST_SUITE_P(Numbers, PuzzleGameNoPuzzle,
                         testing::Combine(testing::Values(0.0, 11.0, 100.0, 2.5, -1.0,
                                                          std::numeric_limits<double>::quiet_NaN()),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<double, bool>>& info) {
                             std::ostringstream number;
                             number << std::get<0>(info.param);
                             return case_names::spelledAsName(number.str()) +
                                    (std::get<1>(info.param) ? "AfterALostGame" : "DuringAGame");
                         });

TEST_F(PuzzleGameTest, ChosenColourCarriesOverIntoTheNextPuzzle) {
    (void)game.setPuzzle(PUZZLE);
    (void)choose(game, YELLOW);
    (void)game.setPuzzle(2);
    EXPECT_EQ(game.swatchColour(), PALETTE[YELLOW]);
    EXPECT_EQ(game.selectedSlot(), YELLOW);
    EXPECT_EQ(game.clickCell(1), PLACED);  // puzzle 2's cell 1 is yellow
    EXPECT_EQ(game.cellColour(1), PALETTE[YELLOW]);
}

TEST_F(PuzzleGameTest, SwatchIsAPaletteElementThatKeepsItsColour) {
    (void)game.setPuzzle(PUZZLE);
    (void)choose(game, RED);
    EXPECT_EQ(game.pressPalette(SWATCH_SLOT), Outcome{});
    EXPECT_EQ(game.selectedSlot(), SWATCH_SLOT);
    EXPECT_EQ(game.clickPalette(), (Outcome{Field::SwatchColour, 0}));
    EXPECT_EQ(game.swatchColour(), PALETTE[RED]);
    EXPECT_EQ(game.paletteColour(SWATCH_SLOT), PALETTE[RED]);

    EXPECT_EQ(game.clickCell(2), PLACED);
    EXPECT_EQ(game.cellColour(2), PALETTE[RED]);
}

TEST_F(PuzzleGameTest, PressWithoutItsClickChangesOnlyTheSelectedSlot) {
    (void)game.setPuzzle(PUZZLE);
    (void)choose(game, RED);
    EXPECT_EQ(game.pressPalette(BLUE), Outcome{});  // released elsewhere: no click
    EXPECT_EQ(game.selectedSlot(), BLUE);
    EXPECT_EQ(game.swatchColour(), PALETTE[RED]);

    // The placement test matched the swatch, so the cell takes the swatch's
    // colour, its answer, not the colour last pressed.
    EXPECT_EQ(game.clickCell(2), PLACED);
    EXPECT_EQ(game.cellColour(2), PALETTE[RED]);
    EXPECT_EQ(game.clickCell(7), MISS);  // blue answer, red swatch
    EXPECT_EQ(game.cellColour(7), EMPTY_COLOUR);
}

TEST_F(PuzzleGameTest, LegendBoardClicksMissButNeverSucceed) {
    // Before any puzzle: the clock is stopped at -1 and stays so.
    EXPECT_EQ(game.clickCell(0), MISS);
    EXPECT_EQ(game.missCount(), 1);
    EXPECT_EQ(game.statusText(), "");
    EXPECT_EQ(game.timeBoxText(), "-1:-1:-1");

    // After a number naming no puzzle: the clock runs and keeps running.
    (void)game.setPuzzle(0);
    (void)choose(game, RED);
    tick(1);
    for (int cell : {0, 1, 7, 12, 20, 24, 0, 1, 7}) {
        EXPECT_EQ(game.clickCell(cell), MISS) << "cell " << cell;
        EXPECT_EQ(game.statusText(), NEW_GAME);
        EXPECT_EQ(game.timeBoxText(), " 0: 0: 1");
        EXPECT_EQ(game.clock().clockPeriod(), 1000);
    }
    EXPECT_EQ(game.clickCell(12), TENTH_MISS);
    EXPECT_EQ(game.statusText(), TOO_MANY_MISSES);
    EXPECT_EQ(game.clickCell(12), IGNORED_CLICK);

    const GameDesign legend = legendDesign();
    for (int cell = 0; cell < 25; ++cell) {
        EXPECT_EQ(game.cellColour(cell), legend.cellColour[static_cast<std::size_t>(cell)]) << "cell " << cell;
    }
    EXPECT_FALSE(game.hasPuzzle());
}

TEST_F(PuzzleGameTest, ToggleBeforeAnyPuzzleHidesAndShowsTheLegendSquares) {
    const GameSnapshot opening = snapshot(game);
    EXPECT_TRUE(opening.answerVisible[1]);
    EXPECT_EQ(game.toggleAnswers(), (Outcome{Field::AnswerVisible, 0}));
    GameSnapshot hidden = opening;
    hidden.answerVisible.fill(false);
    EXPECT_EQ(snapshot(game), hidden);
    EXPECT_EQ(game.toggleAnswers(), (Outcome{Field::AnswerVisible, 0}));
    EXPECT_EQ(snapshot(game), opening);
}

TEST_F(PuzzleGameTest, ToggleDuringAGameShowsTheSolutionAndChangesNothingElse) {
    (void)game.setPuzzle(4);
    (void)fillAllBut(game, 12);
    miss(2);
    tick(6);
    const GameSnapshot hidden = snapshot(game);
    EXPECT_EQ(game.toggleAnswers(), (Outcome{Field::AnswerVisible, 0}));
    GameSnapshot shown = hidden;
    shown.answerVisible.fill(true);
    EXPECT_EQ(snapshot(game), shown);
    for (int cell = 0; cell < 25; ++cell) {
        EXPECT_EQ(game.answerColour(cell), PALETTE[findPuzzle(4)->solution[static_cast<std::size_t>(cell)] - 1u]);
    }
    (void)game.toggleAnswers();
    EXPECT_EQ(snapshot(game), hidden);
}

TEST_F(PuzzleGameTest, IgnoresIndicesNamingNoCellOrPaletteElement) {
    (void)game.setPuzzle(PUZZLE);
    (void)choose(game, GREEN);
    miss(1);
    (void)game.pressPalette(CYAN);
    const GameSnapshot before = snapshot(game);
    for (int cell : {-1, 25, 26, 100, -32768, 32767, INT_MIN, INT_MAX}) {
        EXPECT_EQ(game.clickCell(cell), Outcome{}) << "cell " << cell;
    }
    for (int slot : {-1, 5, 6, 8, 10, 100, INT_MIN, INT_MAX}) {
        EXPECT_EQ(game.pressPalette(slot), Outcome{}) << "slot " << slot;
        EXPECT_EQ(game.paletteColour(slot), EMPTY_COLOUR) << "slot " << slot;
    }
    EXPECT_EQ(snapshot(game), before);
    (void)game.clickPalette();
    EXPECT_EQ(game.swatchColour(), PALETTE[CYAN]);
}

// Every puzzle played to success by its solution, with and without a stray
// press (released elsewhere) between choosing a colour and clicking.
class PuzzleGamePlay : public PuzzleGameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(PuzzleGamePlay, SolvesEveryPuzzleByItsSolution) {
    const auto [number, strayPress] = GetParam();
    (void)game.setPuzzle(number);
    const std::vector<int> cells = emptyCells(game);
    ASSERT_EQ(cells.size(), number == 1 ? 21u : 20u);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int cell = cells[k];
        const int slot = slotOf(game.answerColour(cell));
        ASSERT_GE(slot, 0);
        (void)choose(game, slot);
        if (strayPress) (void)game.pressPalette((slot + 1 + static_cast<int>(k) % 4) % 5);
        (void)game.tickClock();
        const Outcome expected = k + 1 < cells.size() ? PLACED : SOLVED;
        ASSERT_EQ(game.clickCell(cell), expected) << "cell " << cell;
        EXPECT_EQ(game.cellColour(cell), game.answerColour(cell));
    }
    for (int cell = 0; cell < 25; ++cell) EXPECT_EQ(game.cellColour(cell), game.answerColour(cell));
    const std::string time = " 0: 0: " + std::to_string(cells.size());
    EXPECT_EQ(game.statusText(), solvedText(time));
    EXPECT_EQ(game.clock().timeText(), time);
    EXPECT_EQ(game.missCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, PuzzleGamePlay, testing::Combine(testing::Range(1, 11), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return "Puzzle" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "WithStrayPresses" : "");
                         });

}  // namespace
}  // namespace kuorina
