// A long fixed-seed stream of player operations and clock ticks, with the
// game's rules checked after every single step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using namespace fixtures;

constexpr std::uint32_t SEED = 0x6b756f72;
constexpr int STEPS = 300'000;

enum class Op { SetPuzzle, PressPalette, ClickPalette, ClickCell, ToggleAnswers, Tick };

struct Step {
    Op op;
    double number = 0;  // SetPuzzle
    int index = 0;      // PressPalette, ClickCell
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    switch (step.op) {
    case Op::SetPuzzle: return out << "setPuzzle(" << step.number << ")";
    case Op::PressPalette: return out << "pressPalette(" << step.index << ")";
    case Op::ClickPalette: return out << "clickPalette()";
    case Op::ClickCell: return out << "clickCell(" << step.index << ")";
    case Op::ToggleAnswers: return out << "toggleAnswers()";
    case Op::Tick: return out << "tickClock()";
    }
    return out;
}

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
        if (roll < 25) return {Op::ToggleAnswers};
        if (roll < 125 && game.clock().running()) return {Op::Tick};
        if (below(100) < skill_) {
            cells_.clear();
            for (int i = 0; i < CELL_COUNT; ++i) {
                if (game.cellColour(i) == EMPTY_COLOUR) cells_.push_back(i);
            }
            if (!cells_.empty()) return placeAnswer(game, cells_[below(static_cast<std::uint32_t>(cells_.size()))]);
        }
        if (roll < 400) return {Op::PressPalette, 0, paletteIndex()};
        if (roll < 650) return {Op::ClickPalette};
        return {Op::ClickCell, 0, below(50) == 0 ? oddIndex() : static_cast<int>(below(25))};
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
        return {Op::SetPuzzle, number};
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
        pending_.push_back({Op::ClickCell, 0, cell});
        pending_.push_back({Op::ClickPalette});
        if (below(10) == 0) pending_.push_back({Op::PressPalette, 0, below(5)});  // a stray press
        return {Op::PressPalette, 0, slotOf(game.answerColour(cell))};
    }

    std::mt19937 random_;
    std::vector<Step> pending_;
    std::vector<int> cells_;
    int skill_ = 0;
};

Outcome apply(PuzzleGame& game, const Step& step) {
    switch (step.op) {
    case Op::SetPuzzle: return game.setPuzzle(step.number);
    case Op::PressPalette: return game.pressPalette(step.index);
    case Op::ClickPalette: return game.clickPalette();
    case Op::ClickCell: return game.clickCell(step.index);
    case Op::ToggleAnswers: return game.toggleAnswers();
    case Op::Tick: return game.tickClock();
    }
    return {};
}

testing::AssertionResult failure(const char* what) { return testing::AssertionFailure() << what; }

testing::AssertionResult obeysTheRules(const GameSnapshot& before, const GameSnapshot& after, const Step& step,
                                       const Outcome& outcome) {
    if (after.missCount < 0 || after.missCount > MISS_LIMIT) return failure("miss count out of 0..10");
    if (after.emptyCellCount < 0 || after.emptyCellCount > CELL_COUNT) return failure("empty count out of 0..25");
    if (std::ranges::count(after.answerVisible, after.answerVisible[0]) != CELL_COUNT) {
        return failure("answer squares not all alike");
    }
    if (after.clockPeriod != 0 && after.clockPeriod != 1000) return failure("clock period neither 0 nor 1000");
    if (after.timeBoxText != after.timeText && !after.timeBoxText.empty()) return failure("time box holds a stale text");
    if (outcome.assigned.contains(Field::MissBoxText) && after.missBoxText != std::to_string(after.missCount)) {
        return failure("miss box differs from the count");
    }

    // Whatever changed was reported, so a window writing only the reported
    // fields shows the game as it is.
    const bool cellsChanged = before.cellColour != after.cellColour;
    const bool answersChanged = before.answerColour != after.answerColour;
    const struct {
        bool changed;
        Field field;
    } reports[] = {
        {cellsChanged, Field::CellColour},
        {answersChanged, Field::AnswerColour},
        {before.answerVisible != after.answerVisible, Field::AnswerVisible},
        {before.swatchColour != after.swatchColour, Field::SwatchColour},
        {before.statusText != after.statusText, Field::StatusText},
        {before.missBoxText != after.missBoxText, Field::MissBoxText},
        {before.timeBoxText != after.timeBoxText, Field::TimeBoxText},
        {before.clockPeriod != after.clockPeriod, Field::ClockPeriod},
    };
    for (const auto& report : reports) {
        if (report.changed && !outcome.assigned.contains(report.field)) return failure("a change went unreported");
    }

    const bool click = step.op == Op::ClickCell;
    if (outcome.beeps < 0 || outcome.beeps > (click ? 2 : 0)) return failure("beeps out of range");
    if (after.selectedSlot != before.selectedSlot && step.op != Op::PressPalette) return failure("slot changed");
    if (!isPaletteSlot(after.selectedSlot)) return failure("slot names no palette element");
    if (after.swatchColour != before.swatchColour && step.op != Op::ClickPalette) return failure("swatch changed");
    if (step.op == Op::Tick && after.elapsedSeconds != std::min(before.elapsedSeconds + 1, 32767)) {
        return failure("tick did not count one second");
    }
    if (step.op == Op::ClickCell && after.missCount != before.missCount &&
        !(after.missCount == before.missCount + 1 && outcome.beeps >= 1)) {
        return failure("a click changed the count other than by one beeped miss");
    }
    if (step.op != Op::ClickCell && step.op != Op::SetPuzzle && after.missCount != before.missCount) {
        return failure("count changed outside a click or set-up");
    }

    if (step.op == Op::SetPuzzle) {
        if (after.missCount != 0 || after.elapsedSeconds != 0 || after.clockPeriod != 1000) {
            return failure("set-up did not restart the count and clock");
        }
        if (const Puzzle* puzzle = findPuzzle(step.number)) {
            for (std::size_t i = 0; i < CELL_COUNT; ++i) {
                const int given = puzzle->givens[i];
                if (after.cellColour[i] != (given == 0 ? EMPTY_COLOUR : PALETTE[given - 1u])) {
                    return failure("board not set up from the givens");
                }
                if (after.answerColour[i] != PALETTE[puzzle->solution[i] - 1u]) {
                    return failure("answers not set up from the solution");
                }
            }
            if (after.answerVisible[0]) return failure("answers shown after set-up");
            return testing::AssertionSuccess();
        }
    }
    if (answersChanged) return failure("answers changed without a set-up");
    if (!cellsChanged) return testing::AssertionSuccess();
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        if (after.cellColour[i] == before.cellColour[i]) continue;
        if (!click || static_cast<std::size_t>(step.index) != i) return failure("a cell changed that was not clicked");
        if (before.cellColour[i] != EMPTY_COLOUR || after.cellColour[i] != after.answerColour[i] ||
            after.cellColour[i] != before.swatchColour) {
            return failure("a cell was painted other than from empty to its answer");
        }
    }
    return testing::AssertionSuccess();
}

TEST(RandomPlay, KeepsTheRulesAfterEveryStep) {
    PuzzleGame game(legendDesign());
    (void)game.openClock();
    Player player(SEED);
    // Two snapshots taking turns, filled in place: the run allocates nothing per step.
    GameSnapshot first = snapshot(game);
    GameSnapshot second = first;
    GameSnapshot* before = &first;
    GameSnapshot* after = &second;
    int successes = 0;
    int losses = 0;
    for (int n = 0; n < STEPS; ++n) {
        const Step step = player.next(game);
        const Outcome outcome = apply(game, step);
        takeSnapshot(game, *after);
        ASSERT_TRUE(obeysTheRules(*before, *after, step, outcome))
            << "seed " << SEED << ", step " << n << ": " << step << "\nbefore: " << testing::PrintToString(*before)
            << "\nafter:  " << testing::PrintToString(*after) << "\noutcome: " << testing::PrintToString(outcome);
        if (after->clockPeriod == 0 && before->clockPeriod != 0 && game.hasPuzzle()) {
            ++(after->emptyCellCount == 0 ? successes : losses);
        }
        std::swap(before, after);
    }
    // The stream must reach both ends of a game, or it proves little.
    EXPECT_GT(successes, 100);
    EXPECT_GT(losses, 100);
}

}  // namespace
}  // namespace kuorina
