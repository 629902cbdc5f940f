// The shared checker of the game's rules against faults put into one correct
// step by hand: a checker that let them through would make every random run,
// fuzz run and monkey run pass whatever the game did.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game_fixture.h"
#include "game_invariants.h"
#include "palette.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using namespace fixtures;
using invariants::GameHistory;
using invariants::Operation;
using invariants::Step;

// Puzzle 1: cells 2 and 5 are empty and red, cell 0 empty and cyan.
constexpr int PLACED_CELL = 2;

// One correct placement of red on cell 2, as the checker sees it.
struct CheckedStep {
    GameSnapshot before;
    GameSnapshot after;
    Step step{Operation::ClickCell, 0, PLACED_CELL};
    Outcome outcome;
    GameHistory history{legendDesign()};

    CheckedStep() {
        PuzzleGame game(legendDesign());
        (void)game.openClock();
        (void)game.setPuzzle(1);
        invariants::record(history, {Operation::SetPuzzle, 1}, snapshot(game));
        (void)choose(game, RED);
        before = snapshot(game);
        outcome = game.clickCell(PLACED_CELL);
        after = snapshot(game);
        invariants::record(history, step, after);
    }

    std::optional<std::string> broken() const {
        if (auto rule = invariants::brokenInvariant(after)) return rule;
        if (auto rule = invariants::brokenHistoryRule(after, history)) return rule;
        return invariants::brokenStepRule(before, after, step, outcome);
    }
};

TEST(GameInvariants, HoldForACorrectPlacement) {
    const CheckedStep checked;
    ASSERT_EQ(checked.after.cellColour[PLACED_CELL], PALETTE[RED]);
    EXPECT_EQ(checked.broken(), std::nullopt);
}

struct Fault {
    const char* name;
    std::function<void(CheckedStep&)> inject;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class GameInvariantsFault : public testing::TestWithParam<Fault> {};

TEST_P(GameInvariantsFault, IsCaught) {
    CheckedStep checked;
    GetParam().inject(checked);
    EXPECT_NE(checked.broken(), std::nullopt);
}

const Fault FAULTS[] = {
    // What a step may change, report and sound.
    {"PaintingUnreported", [](CheckedStep& c) { c.outcome.assigned = Field::MissBoxText | Field::TimeBoxText; }},
    {"PlacementBeeped", [](CheckedStep& c) { c.outcome.beeps = 1; }},
    {"PlacementCountedAsAMiss", [](CheckedStep& c) { c.after.missCount = 1, c.after.missBoxText = "1"; }},
    {"AnotherCellPaintedToo", [](CheckedStep& c) { c.after.cellColour[5] = PALETTE[RED]; }},
    {"CellPaintedInAnotherColour", [](CheckedStep& c) { c.before.swatchColour = PALETTE[BLUE]; }},
    {"SlotChangedByACellClick", [](CheckedStep& c) { c.after.selectedSlot = BLUE; }},
    {"AnswersShownByACellClick", [](CheckedStep& c) { c.after.answerVisible.fill(true); }},
    {"ClockRestartedByACellClick", [](CheckedStep& c) { c.after.elapsedSeconds = 0, c.before.elapsedSeconds = 4; }},
    {"EmptyCountBehindTheBoard", [](CheckedStep& c) { ++c.after.emptyCellCount; }},
    {"PressThatBeeps",
     [](CheckedStep& c) {
         c.step = {Operation::PressPalette, 0, RED};
         c.before = c.after;
         c.outcome = {{}, 1};
     }},
    // What every state obeys.
    {"ClockRunsAfterTheTenthMiss", [](CheckedStep& c) { c.after.missCount = 10, c.after.missBoxText = "10"; }},
    {"TimeTextBehindTheCount", [](CheckedStep& c) { c.after.timeText = " 0: 0: 9"; }},
    {"AnswerSquaresOutOfStep", [](CheckedStep& c) { c.after.answerVisible[7] = true; }},
    // What the game's past requires.
    {"MissBoxUnlikeTheCount", [](CheckedStep& c) { c.after.missBoxText = "abc"; }},
    {"PuzzleFlagWithoutASetUp", [](CheckedStep& c) { c.history.puzzleSet = false; }},
};

// A game set up and played on, as a window leaves it, for the rules that
// need more than one placement.
class GameInvariantsAfterPlay : public testing::Test {
protected:
    GameInvariantsAfterPlay() {
        (void)game.openClock();
        (void)game.setPuzzle(1);
    }

    std::optional<std::string> brokenBy(const Step& step, const invariants::StepReport& report) {
        return invariants::brokenStepRule(before, snapshot(game), step, report);
    }

    PuzzleGame game{legendDesign()};
    GameSnapshot before;
};

TEST_F(GameInvariantsAfterPlay, CatchATickCountedOnAStoppedClock) {
    for (int miss = 0; miss < MISS_LIMIT; ++miss) (void)game.clickCell(0);  // no colour chosen: all misses
    before = snapshot(game);
    ASSERT_EQ(before.clockPeriod, 0);
    EXPECT_EQ(brokenBy({Operation::TickClock}, game.tickClock()), std::nullopt);

    GameSnapshot counted = before;
    counted.elapsedSeconds = before.elapsedSeconds + 1;
    EXPECT_NE(invariants::brokenStepRule(before, counted, {Operation::TickClock}, Outcome{Field::TimeBoxText}),
              std::nullopt);
}

TEST_F(GameInvariantsAfterPlay, CountTheBeepsOfAWindowEventExactly) {
    (void)fillAllBut(game, 0);
    (void)choose(game, RED);
    before = snapshot(game);
    // A click on the solved board: the miss and the repeated success.
    ASSERT_EQ(game.clickCell(3).beeps, 2);
    EXPECT_EQ(brokenBy({Operation::WindowEvent}, invariants::StepReport::beepsOnly(2)), std::nullopt);
    EXPECT_NE(brokenBy({Operation::WindowEvent}, invariants::StepReport::beepsOnly(1)), std::nullopt);
    EXPECT_NE(brokenBy({Operation::WindowEvent}, invariants::StepReport::beepsOnly(0)), std::nullopt);
}

TEST_F(GameInvariantsAfterPlay, CountTheBeepOfTheLastPlacementExactly) {
    (void)fillAllBut(game, 1);
    const int last = emptyCells(game).front();
    (void)choose(game, slotOf(game.answerColour(last)));
    before = snapshot(game);
    ASSERT_EQ(game.clickCell(last).beeps, 1);
    EXPECT_EQ(brokenBy({Operation::WindowEvent}, invariants::StepReport::beepsOnly(1)), std::nullopt);
    EXPECT_NE(brokenBy({Operation::WindowEvent}, invariants::StepReport::beepsOnly(0)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Faults, GameInvariantsFault, testing::ValuesIn(FAULTS),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuorina
