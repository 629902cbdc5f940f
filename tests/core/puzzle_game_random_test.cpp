// A long fixed-seed stream of player operations and clock ticks, with the
// game's rules (the shared checker's) checked after every single step, and
// the game its record makes (what a page keeps of its tab's game) the same
// in every field, and going on by the same rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game_invariants.h"
#include "palette.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using namespace fixtures;

constexpr std::uint32_t SEED = 0x6b756f72;
constexpr int STEPS = 300'000;

using invariants::Operation;
using invariants::Step;

// Draws the steps. Each game gets a skill: how often the player takes the
// right colour for an empty cell instead of a random move, so that games are
// lost, won and left half-done in turn.
class Player {
public:
    explicit Player(std::uint32_t seed) : random_(seed) {}

    Step next(const PuzzleGame& game) {
        if (!pending_.empty()) {
            const Step step = pending_.back();
            pending_.pop_back();
            return step;
        }
        const std::uint32_t roll = below(1000);
        if (roll < 15) return setPuzzle();
        if (roll < 25) return {Operation::ToggleAnswers};
        if (roll < 125 && game.clock().running()) return {Operation::TickClock};
        if (below(100) < skill_) {
            cells_.clear();
            for (int i = 0; i < CELL_COUNT; ++i) {
                if (game.cellColour(i) == EMPTY_COLOUR) cells_.push_back(i);
            }
            if (!cells_.empty()) return placeAnswer(game, cells_[below(static_cast<std::uint32_t>(cells_.size()))]);
        }
        if (roll < 400) return {Operation::PressPalette, 0, paletteIndex()};
        if (roll < 650) return {Operation::ClickPalette};
        return {Operation::ClickCell, 0, below(50) == 0 ? oddIndex() : static_cast<int>(below(25))};
    }

private:
    int below(std::uint32_t n) { return static_cast<int>(random_() % n); }

    Step setPuzzle() {
        const int skills[] = {0, 30, 90, 100};
        skill_ = skills[below(4)];
        double number = below(13);
        switch (below(8)) {
        case 0: number += 0.5; break;
        case 1: number += 0.25 * (1 + below(3)) - 1; break;
        case 2: number += 1e-15; break;
        case 3: number = below(2) ? -1.0 : std::numeric_limits<double>::quiet_NaN(); break;
        default: break;
        }
        return {Operation::SetPuzzle, number};
    }

    int paletteIndex() {
        if (below(40) == 0) return oddIndex();
        const int slot = below(6);
        return slot == 5 ? SWATCH_SLOT : slot;
    }

    int oddIndex() {
        const int odd[] = {-1, 5, 8, 10, 25, 100, -32768, 32767};
        return odd[below(8)];
    }

    // Press and click the answer's slot, then the cell: queued last first.
    Step placeAnswer(const PuzzleGame& game, int cell) {
        pending_.push_back({Operation::ClickCell, 0, cell});
        pending_.push_back({Operation::ClickPalette});
        if (below(10) == 0) pending_.push_back({Operation::PressPalette, 0, below(5)});  // a stray press
        return {Operation::PressPalette, 0, slotOf(game.answerColour(cell))};
    }

    std::mt19937 random_;
    std::vector<Step> pending_;
    std::vector<int> cells_;
    int skill_ = 0;
};

Outcome apply(PuzzleGame& game, const Step& step) {
    switch (step.operation) {
    case Operation::SetPuzzle: return game.setPuzzle(step.number);
    case Operation::PressPalette: return game.pressPalette(step.index);
    case Operation::ClickPalette: return game.clickPalette();
    case Operation::ClickCell: return game.clickCell(step.index);
    case Operation::ToggleAnswers: return game.toggleAnswers();
    case Operation::TickClock: return game.tickClock();
    case Operation::OpenClock: return game.openClock();
    case Operation::WindowEvent: break;
    }
    return {};
}

// Every so many steps the game goes on as the one its record makes, as a
// page's game does after its tab is reloaded.
constexpr int STEPS_BETWEEN_RELOADS = 997;

TEST(RandomPlay, KeepsTheRulesAfterEveryStepAndItsRecordMakesTheSameGame) {
    const GameDesign design = legendDesign();
    PuzzleGame game(design);
    (void)game.openClock();
    invariants::GameWatcher watcher(game, design);
    Player player(SEED);
    int successes = 0;
    int losses = 0;
    for (int n = 0; n < STEPS; ++n) {
        const Step step = player.next(game);
        const Outcome outcome = apply(game, step);
        const std::optional<std::string> broken = watcher.afterStep(step, outcome);
        ASSERT_FALSE(broken) << "seed " << SEED << ", step " << n << ": " << *broken << "\n"
                             << watcher.describeLastStep() << "\noutcome: " << testing::PrintToString(outcome);
        const std::optional<PuzzleGame> remade = PuzzleGame::fromRecord(design, game.record());
        ASSERT_TRUE(remade) << "step " << n << ": no game from the record of\n" << describe(watcher.current());
        ASSERT_EQ(invariants::snapshotOf(*remade), watcher.current()) << "step " << n;
        if (n % STEPS_BETWEEN_RELOADS == 0) game = *remade;
        const invariants::GameSnapshot& before = watcher.previous();
        const invariants::GameSnapshot& after = watcher.current();
        if (after.clockPeriod == 0 && before.clockPeriod != 0 && after.hasPuzzle) {
            ++(after.emptyCellCount == 0 ? successes : losses);
        }
    }
    // The stream must reach both ends of a game, or it proves little.
    EXPECT_GT(successes, 100);
    EXPECT_GT(losses, 100);
}

}  // namespace
}  // namespace kuorina
