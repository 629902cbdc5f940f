// The game's rules as one checker over its whole state, shared by the core's
// random play, the operation fuzzer and the monkey tests of both windows.
//
// Interface, in the order a caller meets it:
//
//   GameSnapshot          everything the game shows or keeps, copied out;
//   takeSnapshot(game, s) fills `s` in place (no allocation once its
//                         strings have grown), snapshotOf(game) returns one;
//   brokenInvariant(game) or brokenInvariant(snapshot)
//                         the rules every state obeys: std::nullopt when all
//                         hold, else a text naming the broken rule;
//   Step, StepReport      what the caller did (one operation, or one input
//                         event of a window) and what it heard of it (the
//                         Outcome, or only the beeps a window sounded);
//   brokenStepRule(before, after, step, report)
//                         the rules of one step between two snapshots;
//   GameHistory           what was seen since the game was made, for the
//                         rules that hang on its past: record() each step,
//                         then brokenHistoryRule(snapshot, history);
//   GameWatcher           all of the above after every step: construct it on
//                         the loaded game, call afterStep() after each step.
//
// A caller that runs the operations itself:
//
//   GameWatcher watcher(game, design);
//   for (...) {
//       const Outcome outcome = game.clickCell(cell);
//       if (auto broken = watcher.afterStep({Operation::ClickCell, 0, cell}, outcome))
//           fail(*broken + "\n" + watcher.describeLastStep());
//   }
//
// A window monkey, which sees only input events and the beeps they sound:
//
//   GameWatcher watcher(window.game(), designOfGame());
//   for (...) {
//       sendOneEvent();  // notes whether the set-puzzle button ran, and its number
//       const Step step = setPuzzleRan ? Step{Operation::SetPuzzle, number} : Step{Operation::WindowEvent};
//       if (auto broken = watcher.afterStep(step, StepReport::beepsOnly(beepsOfThisEvent))) ...
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board.h"
#include "colour.h"
#include "outcome.h"
#include "puzzle_game.h"

namespace kuorina::invariants {

// Everything the game shows or keeps, to compare before and after a step.
struct GameSnapshot {
    CellGrid<ColourValue> cellColour{};
    CellGrid<ColourValue> answerColour{};
    CellGrid<bool> answerVisible{};
    ColourValue swatchColour;
    int selectedSlot = 0;
    int missCount = 0;
    int emptyCellCount = 0;
    std::string statusText;
    std::string missBoxText;
    std::string timeBoxText;
    std::string timeText;
    int elapsedSeconds = 0;
    int clockPeriod = 0;
    bool hasPuzzle = false;

    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

void takeSnapshot(const PuzzleGame& game, GameSnapshot& snapshot);
GameSnapshot snapshotOf(const PuzzleGame& game);
// One line, every field, for a failure message.
std::string describe(const GameSnapshot& snapshot);

// The rules every state of the game obeys, whatever led to it.
std::optional<std::string> brokenInvariant(const GameSnapshot& state);
std::optional<std::string> brokenInvariant(const PuzzleGame& game);

enum class Operation : std::uint8_t {
    SetPuzzle,
    PressPalette,
    ClickPalette,
    ClickCell,
    ToggleAnswers,
    TickClock,
    OpenClock,
    // One input event of a window, which may have run a palette press and
    // its click, one cell click, an answer toggle and timer ticks, in any
    // mix; a window reports a set-puzzle press as SetPuzzle instead, since
    // the rules of a set-up need its number.
    WindowEvent,
};

struct Step {
    Operation operation;
    double number = 0;  // SetPuzzle: the number handed to it
    int index = 0;      // PressPalette: the slot; ClickCell: the cell
    int ticks = 1;      // TickClock: how many ticks in a row
};
std::string describe(const Step& step);

// What the caller learnt of a step: the fields it assigned, where the caller
// has the Outcome, and the beeps.
struct StepReport {
    std::optional<FieldSet> assigned;
    int beeps = 0;

    // Implicit, so that an operation's Outcome passes as it is.
    StepReport(const Outcome& outcome) : assigned(outcome.assigned), beeps(outcome.beeps) {}
    // A window that keeps its outcomes to itself still counts its beeps.
    static StepReport beepsOnly(int beeps) { return StepReport(beeps); }

private:
    explicit StepReport(int beepCount) : beeps(beepCount) {}
};

// The rules of one step: what it may change, what it must report, what it
// may sound.
std::optional<std::string> brokenStepRule(const GameSnapshot& before, const GameSnapshot& after, const Step& step,
                                          const StepReport& report);

// What the steps so far have done, as far as later rules depend on it.
struct GameHistory {
    explicit GameHistory(const GameDesign& design) : designMissBoxText(design.missBoxText) {}
    // A past that leads to `start`, for a game that did not start from its
    // design (one a page made again from what its tab kept).
    GameHistory(const GameDesign& design, const GameSnapshot& start)
        : designMissBoxText(design.missBoxText),
          puzzleSet(start.hasPuzzle),
          clockRestarted(start.elapsedSeconds >= 0),
          missCountShown(start.missBoxText != design.missBoxText) {}

    std::string designMissBoxText;  // shown until the game first writes its count
    bool puzzleSet = false;         // a set-puzzle has named a puzzle
    bool clockRestarted = false;    // a set-puzzle has run since the last openClock
    bool missCountShown = false;    // the game has written its count into the miss box
};

// Takes the step into the history; `after` is the state the step left.
void record(GameHistory& history, const Step& step, const GameSnapshot& after);
// The rules that hang on the game's past.
std::optional<std::string> brokenHistoryRule(const GameSnapshot& state, const GameHistory& history);

// Keeps the state before each step and the history, and checks the state,
// history and step rules after every step. Two snapshots take turns, so a
// long run allocates nothing per step.
class GameWatcher {
public:
    // `game` as the window's load leaves it: made from `design`, then
    // openClock, or made again from a record of such a game. The watcher
    // reads it after every step, so it must outlive it.
    GameWatcher(const PuzzleGame& game, const GameDesign& design);

    // Call after each step with what the caller did and learnt of it.
    std::optional<std::string> afterStep(const Step& step, const StepReport& report);

    const GameSnapshot& previous() const { return *before_; }  // as the last step found the game
    const GameSnapshot& current() const { return *after_; }    // as the last step left it
    // The last step and the states before and after it, for a failure message.
    std::string describeLastStep() const;

private:
    const PuzzleGame& game_;
    GameHistory history_;
    GameSnapshot first_;
    GameSnapshot second_;
    GameSnapshot* before_ = &first_;
    GameSnapshot* after_ = &second_;
    std::optional<Step> lastStep_;
};

}  // namespace kuorina::invariants
