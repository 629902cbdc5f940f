// Records of a game read back from elsewhere: one that no game could reach is
// refused, one fault at a time, and whatever record is taken makes a game
// that keeps the rules. (That every game's own record makes the same game
// again is the random play's test.)
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "game_fixture.h"
#include "game_invariants.h"
#include "palette.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using namespace fixtures;

// Puzzle 1 under way: its four givens and two placements, the answers
// shown, three misses, green chosen, 65 seconds on the clock.
GameRecord gameUnderWay() {
    GameRecord record;
    record.puzzle = 1;
    for (const int cell : {1, 8, 12, 24, 2, 5}) record.filled[static_cast<std::size_t>(cell)] = true;
    record.answersVisible = true;
    record.swatchColour = PALETTE[GREEN];
    record.selectedSlot = GREEN;
    record.missCount = 3;
    record.emptyCellCount = 19;
    record.missCountShown = true;
    record.status = StatusMessage::NewGame;
    record.elapsedSeconds = 65;
    return record;
}

TEST(GameRecord, MakesTheGameItRecords) {
    const std::optional<PuzzleGame> game = PuzzleGame::fromRecord(legendDesign(), gameUnderWay());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->cellColour(2), PALETTE[RED]);
    EXPECT_EQ(game->cellColour(0), EMPTY_COLOUR);
    EXPECT_EQ(game->answerColour(0), PALETTE[CYAN]);
    EXPECT_TRUE(game->answerVisible(17));
    EXPECT_EQ(game->swatchColour(), PALETTE[GREEN]);
    EXPECT_EQ(game->missBoxText(), "3");
    EXPECT_EQ(game->statusText(), "お手つきは１０回までです。");
    EXPECT_EQ(game->timeBoxText(), " 0: 1: 5");
    EXPECT_EQ(game->clock().clockPeriod(), 1000);
    EXPECT_EQ(game->record(), gameUnderWay());
    EXPECT_EQ(invariants::brokenInvariant(*game), std::nullopt);
}

TEST(GameRecord, OfASolvedGameStopsTheClockAndEmptiesTheTimeBox) {
    GameRecord record = gameUnderWay();
    record.filled.fill(true);
    record.emptyCellCount = 0;
    record.status = StatusMessage::Solved;
    const std::optional<PuzzleGame> game = PuzzleGame::fromRecord(legendDesign(), record);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->statusText(), "正解です。時間は 0: 1: 5でした。");
    EXPECT_EQ(game->timeBoxText(), "");
    EXPECT_EQ(game->clock().clockPeriod(), 0);
}

struct Unreachable {
    const char* name;
    std::function<void(GameRecord&)> inject;
};

void PrintTo(const Unreachable& fault, std::ostream* out) { *out << fault.name; }

class UnreachableRecord : public testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableRecord, IsRefused) {
    GameRecord record = gameUnderWay();
    GetParam().inject(record);
    EXPECT_EQ(PuzzleGame::fromRecord(legendDesign(), record), std::nullopt);
}

const Unreachable UNREACHABLE[] = {
    {"NoSuchPuzzle", [](GameRecord& r) { r.puzzle = 11; }},
    {"NegativePuzzle", [](GameRecord& r) { r.puzzle = -1; }},
    {"NoSuchSlot", [](GameRecord& r) { r.selectedSlot = 7; }},
    {"SwatchOfNoPaletteColour", [](GameRecord& r) { r.swatchColour = ColourValue{0x00FF80FF}; }},
    {"ElevenMisses", [](GameRecord& r) { r.missCount = 11; }},
    {"NegativeMisses", [](GameRecord& r) { r.missCount = -1; }},
    {"TwentySixEmptyCells", [](GameRecord& r) { r.emptyCellCount = 26; }},
    {"CountBelowTheOpening", [](GameRecord& r) { r.elapsedSeconds = -2; }},
    {"AGivenEmptied", [](GameRecord& r) { r.filled[1] = false; }},
    {"TheLegendFilled", [](GameRecord& r) { r.puzzle = 0, r.status = StatusMessage::TooManyMisses, r.missCount = 10; }},
    {"SolvedWithEmptyCells", [](GameRecord& r) { r.status = StatusMessage::Solved, r.emptyCellCount = 0; }},
    {"SolvedWithoutAPuzzle",
     [](GameRecord& r) { r.puzzle = 0, r.filled.fill(false), r.status = StatusMessage::Solved, r.emptyCellCount = 0; }},
    {"SolvedButCountingEmptyCells",
     [](GameRecord& r) { r.filled.fill(true), r.status = StatusMessage::Solved, r.emptyCellCount = 3; }},
    {"LostBeforeTheTenthMiss", [](GameRecord& r) { r.status = StatusMessage::TooManyMisses; }},
    {"LostOnAFullBoard", [](GameRecord& r) { r.filled.fill(true), r.status = StatusMessage::TooManyMisses, r.missCount = 10; }},
    {"RunningAfterTheTenthMiss", [](GameRecord& r) { r.missCount = 10; }},
    {"DesignStatusWithAPuzzle", [](GameRecord& r) { r.status = StatusMessage::Design; }},
    {"DesignStatusWithTheClockStarted",
     [](GameRecord& r) { r.puzzle = 0, r.filled.fill(false), r.status = StatusMessage::Design; }},
    {"NewGameBeforeTheClockStarted", [](GameRecord& r) { r.elapsedSeconds = -1; }},
    {"MissesNotShown", [](GameRecord& r) { r.missCountShown = false; }},
};

INSTANTIATE_TEST_SUITE_P(Faults, UnreachableRecord, testing::ValuesIn(UNREACHABLE),
                         [](const auto& info) { return std::string(info.param.name); });

// Records drawn at random from every field's values, reachable or not: any
// that is taken makes a game the shared checker finds nothing against, with
// a past that leads to it.
TEST(GameRecord, TakenAtRandomKeepsTheRules) {
    std::mt19937 random(0x6b656570);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const GameDesign design = legendDesign();
    int taken = 0;
    for (int n = 0; n < 200'000; ++n) {
        GameRecord record;
        record.puzzle = below(12) - 1;
        const int filledChance = below(3) == 0 ? 100 : below(100);
        for (bool& filled : record.filled) filled = below(100) < filledChance;
        record.answersVisible = below(2) == 0;
        record.swatchColour = below(6) == 0 ? EMPTY_COLOUR : PALETTE[static_cast<std::size_t>(below(5))];
        record.selectedSlot = static_cast<std::int16_t>(below(11));
        record.missCount = static_cast<std::int16_t>(below(12) - 1);
        record.emptyCellCount = static_cast<std::int16_t>(below(3) == 0 ? 0 : below(27));
        record.missCountShown = below(4) != 0;
        record.status = static_cast<StatusMessage>(below(4));
        record.elapsedSeconds = static_cast<std::int16_t>(below(3) == 0 ? below(3) - 2 : below(32768));
        const std::optional<PuzzleGame> game = PuzzleGame::fromRecord(design, record);
        if (!game) continue;
        ++taken;
        const invariants::GameSnapshot state = invariants::snapshotOf(*game);
        ASSERT_EQ(invariants::brokenInvariant(state), std::nullopt) << invariants::describe(state);
        ASSERT_EQ(invariants::brokenHistoryRule(state, invariants::GameHistory(design, state)), std::nullopt)
            << invariants::describe(state);
        ASSERT_EQ(game->record(), record) << invariants::describe(state);
    }
    EXPECT_GT(taken, 1000);  // or the draw proves little
}

}  // namespace
}  // namespace kuorina
