// The game's rules, checked on snapshots of its state: what every state obeys,
// what one step may change, report and sound, and what its past requires.
#include "game_invariants.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <utility>

#include "game_texts.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "time_text.h"

namespace kuorina::invariants {
namespace {

constexpr int LONGEST_COUNT = std::numeric_limits<std::int16_t>::max();

using Broken = std::optional<std::string>;

bool isPaletteColour(ColourValue colour) { return std::ranges::find(PALETTE, colour) != PALETTE.end(); }

std::string hex(ColourValue colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour.value));
    return text;
}

std::string_view fieldName(Field field) {
    switch (field) {
        case Field::CellColour: return "the cells' colours";
        case Field::AnswerColour: return "the answers' colours";
        case Field::AnswerVisible: return "the answers' visibility";
        case Field::SwatchColour: return "the swatch";
        case Field::StatusText: return "the status text";
        case Field::MissBoxText: return "the miss box";
        case Field::TimeBoxText: return "the time box";
        case Field::ClockPeriod: return "the clock's period";
    }
    return "a field";
}

// A window writes only the fields an operation reports, so every change of a
// shown field must be among them.
Broken unreportedChange(const GameSnapshot& before, const GameSnapshot& after, FieldSet assigned) {
    const struct {
        bool changed;
        Field field;
    } changes[] = {
        {before.cellColour != after.cellColour, Field::CellColour},
        {before.answerColour != after.answerColour, Field::AnswerColour},
        {before.answerVisible != after.answerVisible, Field::AnswerVisible},
        {before.swatchColour != after.swatchColour, Field::SwatchColour},
        {before.statusText != after.statusText, Field::StatusText},
        {before.missBoxText != after.missBoxText, Field::MissBoxText},
        {before.timeBoxText != after.timeBoxText, Field::TimeBoxText},
        {before.clockPeriod != after.clockPeriod, Field::ClockPeriod},
    };
    for (const auto& change : changes) {
        if (change.changed && !assigned.contains(change.field)) {
            return std::string(fieldName(change.field)) + " changed but went unreported";
        }
    }
    if (assigned.contains(Field::MissBoxText) && after.missBoxText != std::to_string(after.missCount)) {
        return "the miss box was written with another text than the count";
    }
    return std::nullopt;
}

// A set-up that names a puzzle lays out its givens and solution, hidden.
Broken badSetUp(const GameSnapshot& after, const Puzzle& puzzle) {
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        const int given = puzzle.givens[i];
        if (after.cellColour[i] != (given == 0 ? EMPTY_COLOUR : colourOfNumber(given))) {
            return "the board was not set up from the puzzle's givens";
        }
        if (after.answerColour[i] != colourOfNumber(puzzle.solution[i])) {
            return "the answers were not set up from the puzzle's solution";
        }
    }
    if (after.answerVisible[0]) return "the answers are shown after a set-up";
    return std::nullopt;
}

// Between set-ups only a correct placement changes the board: the clicked
// cell, from empty to its answer, in the swatch's colour, with no miss.
Broken badPlacement(const GameSnapshot& before, const GameSnapshot& after, const Step& step, int beeps) {
    const bool event = step.operation == Operation::WindowEvent;
    int changed = 0;
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        if (after.cellColour[i] == before.cellColour[i]) continue;
        ++changed;
        const bool clicked = step.operation == Operation::ClickCell && static_cast<std::size_t>(step.index) == i;
        if (!clicked && !event) return "a cell changed that was not clicked";
        if (before.cellColour[i] != EMPTY_COLOUR || after.cellColour[i] != after.answerColour[i] ||
            after.cellColour[i] != before.swatchColour) {
            return "cell " + std::to_string(i) + " changed from " + hex(before.cellColour[i]) + " to " +
                   hex(after.cellColour[i]) + ", not from empty to its answer " + hex(after.answerColour[i]) +
                   " in the swatch's colour";
        }
    }
    if (changed > 1) return std::to_string(changed) + " cells changed in one step";
    if (changed == 1 && after.missCount != before.missCount) return "a placement counted as a miss";
    if (changed == 1 && beeps > 1) return "a placement beeped more than its success";
    return std::nullopt;
}

// The success step runs at the end of every click that leaves a set-up board full.
bool solvedBoard(const GameSnapshot& s) { return s.hasPuzzle && s.emptyCellCount == 0; }

// How a cell click ends: one beep for a miss and one for the success step;
// the success message, or at the tenth miss its own, and the time shown.
Broken badClickEnd(const GameSnapshot& before, const GameSnapshot& after, int beeps) {
    if (after.emptyCellCount != std::ranges::count(after.cellColour, EMPTY_COLOUR)) {
        return "after a click the empty count differs from the board";
    }
    const bool missed = after.missCount == before.missCount + 1;
    const bool solved = solvedBoard(after);
    if (beeps != missed + solved) return "a click beeped other than once for a miss and once for a success";
    if (solved) {
        const std::string message =
            std::string(STATUS_SOLVED_PREFIX) + after.timeText + std::string(STATUS_SOLVED_SUFFIX);
        if (after.statusText != message) return "a click that left the board full did not show the success";
        if (after.clockPeriod != 0) return "the clock runs on after the success";
        if (!after.timeBoxText.empty()) return "the time box is not emptied at the success";
        return std::nullopt;
    }
    if (after.timeBoxText != after.timeText) return "a click did not show the time text";
    if (missed && after.missCount == MISS_LIMIT && after.statusText != STATUS_TOO_MANY_MISSES) {
        return "the tenth miss did not end the game";
    }
    if (after.statusText != before.statusText && !(missed && after.missCount == MISS_LIMIT)) {
        return "a click changed the status other than at the tenth miss or the success";
    }
    return std::nullopt;
}

}  // namespace

void takeSnapshot(const PuzzleGame& game, GameSnapshot& s) {
    for (int i = 0; i < CELL_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.cellColour[k] = game.cellColour(i);
        s.answerColour[k] = game.answerColour(i);
        s.answerVisible[k] = game.answerVisible(i);
    }
    s.swatchColour = game.swatchColour();
    s.selectedSlot = game.selectedSlot();
    s.missCount = game.missCount();
    s.emptyCellCount = game.emptyCellCount();
    s.statusText = game.statusText();
    s.missBoxText = game.missBoxText();
    s.timeBoxText = game.timeBoxText();
    s.timeText = game.clock().timeText();
    s.elapsedSeconds = game.clock().elapsedSeconds();
    s.clockPeriod = game.clock().clockPeriod();
    s.hasPuzzle = game.hasPuzzle();
}

GameSnapshot snapshotOf(const PuzzleGame& game) {
    GameSnapshot s;
    takeSnapshot(game, s);
    return s;
}

std::string describe(const GameSnapshot& s) {
    std::string text = "cells";
    for (ColourValue colour : s.cellColour) text += ' ' + hex(colour);
    text += "; answers";
    for (ColourValue colour : s.answerColour) text += ' ' + hex(colour);
    text += std::string("; answers ") + (s.answerVisible[0] ? "shown" : "hidden");
    text += "; swatch " + hex(s.swatchColour) + "; slot " + std::to_string(s.selectedSlot);
    text += "; misses " + std::to_string(s.missCount) + "; empty " + std::to_string(s.emptyCellCount);
    text += "; status \"" + s.statusText + "\"; miss box \"" + s.missBoxText + "\"; time box \"" + s.timeBoxText +
            "\"; time text \"" + s.timeText + "\"; " + std::to_string(s.elapsedSeconds) + " s; period " +
            std::to_string(s.clockPeriod) + (s.hasPuzzle ? "; puzzle set" : "; no puzzle yet");
    return text;
}

std::optional<std::string> brokenInvariant(const GameSnapshot& s) {
    if (s.missCount < 0 || s.missCount > MISS_LIMIT) return "the miss count is out of 0..10";
    if (s.emptyCellCount < 0 || s.emptyCellCount > CELL_COUNT) return "the empty count is out of 0..25";
    if (std::ranges::count(s.answerVisible, s.answerVisible[0]) != CELL_COUNT) {
        return "the answer squares are neither all shown nor all hidden";
    }
    if (!isPaletteSlot(s.selectedSlot)) return "the selected slot names no palette element";
    if (s.clockPeriod != 0 && s.clockPeriod != CLOCK_PERIOD_MS) return "the clock's period is neither 0 nor 1000";
    if (s.elapsedSeconds < -1 || s.elapsedSeconds > LONGEST_COUNT) return "the count is out of -1..32767";
    if (s.timeText != formatElapsed(static_cast<std::int16_t>(s.elapsedSeconds))) {
        return "the time text is out of step with the count";
    }
    if (!s.timeBoxText.empty() && s.timeBoxText != s.timeText) {
        return "the time box holds neither the time text nor nothing";
    }
    // Only a set-puzzle starts the clock, and it also clears the misses.
    if (s.missCount >= MISS_LIMIT && s.clockPeriod != 0) return "the clock runs after the tenth miss";
    if (s.hasPuzzle) {
        for (std::size_t i = 0; i < CELL_COUNT; ++i) {
            if (!isPaletteColour(s.answerColour[i])) return "answer " + std::to_string(i) + " is no palette colour";
            if (s.cellColour[i] != EMPTY_COLOUR && s.cellColour[i] != s.answerColour[i]) {
                return "cell " + std::to_string(i) + " holds a colour that is not its answer";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> brokenInvariant(const PuzzleGame& game) { return brokenInvariant(snapshotOf(game)); }

std::string describe(const Step& step) {
    std::ostringstream text;
    text.precision(17);
    switch (step.operation) {
        case Operation::SetPuzzle: text << "setPuzzle(" << step.number << ")"; break;
        case Operation::PressPalette: text << "pressPalette(" << step.index << ")"; break;
        case Operation::ClickPalette: text << "clickPalette()"; break;
        case Operation::ClickCell: text << "clickCell(" << step.index << ")"; break;
        case Operation::ToggleAnswers: text << "toggleAnswers()"; break;
        case Operation::TickClock: text << "tickClock() x " << step.ticks; break;
        case Operation::OpenClock: text << "openClock()"; break;
        case Operation::WindowEvent: text << "a window event"; break;
    }
    return text.str();
}

namespace {

// Only a press selects a slot, and only a click takes its colour.
Broken badPaletteStep(const GameSnapshot& before, const GameSnapshot& after, const Step& step) {
    const Operation op = step.operation;
    const bool event = op == Operation::WindowEvent;
    if (op == Operation::PressPalette) {
        const int expected = isPaletteSlot(step.index) ? step.index : before.selectedSlot;
        if (after.selectedSlot != expected) return "a palette press did not select its own slot, or any slot";
    } else if (!event && after.selectedSlot != before.selectedSlot) {
        return "the selected slot changed without a palette press";
    }
    if (op == Operation::ClickPalette) {
        const ColourValue expected = before.selectedSlot == SWATCH_SLOT
                                         ? before.swatchColour
                                         : PALETTE[static_cast<std::size_t>(before.selectedSlot)];
        if (after.swatchColour != expected) return "a palette click did not take the pressed element's colour";
    } else if (!event && after.swatchColour != before.swatchColour) {
        return "the swatch changed without a palette click";
    }
    return std::nullopt;
}

// Ticks count, the load stops the clock at -1, a set-up restarts it from 0,
// and only a cell click besides them starts or stops it.
Broken badClockStep(const GameSnapshot& before, const GameSnapshot& after, const Step& step) {
    const Operation op = step.operation;
    const bool event = op == Operation::WindowEvent;
    const bool setUp = op == Operation::SetPuzzle;
    if (op == Operation::TickClock) {
        // A tick queued before the clock stopped counts nothing.
        if (before.clockPeriod == 0 && after != before) return "a tick changed the game while the clock was stopped";
        if (before.clockPeriod != 0 &&
            after.elapsedSeconds != std::min(before.elapsedSeconds + step.ticks, LONGEST_COUNT)) {
            return "the ticks did not count one second each";
        }
    }
    if (!setUp && !event && op != Operation::TickClock && op != Operation::OpenClock &&
        after.elapsedSeconds != before.elapsedSeconds) {
        return "the count changed other than by a tick, a set-up or the load";
    }
    if (!setUp && !event && op != Operation::ClickCell && op != Operation::OpenClock &&
        after.clockPeriod != before.clockPeriod) {
        return "the clock started or stopped outside a set-up, a cell click or the load";
    }
    if (op == Operation::OpenClock && (after.clockPeriod != 0 || after.elapsedSeconds != -1)) {
        return "the load did not stop the clock at -1";
    }
    if (setUp && (after.missCount != 0 || after.elapsedSeconds != 0 || after.clockPeriod != CLOCK_PERIOD_MS)) {
        return "a set-up did not restart the miss count and the clock";
    }
    return std::nullopt;
}

// Misses grow one beeped click at a time; the status follows set-ups and clicks.
Broken badCountOrStatus(const GameSnapshot& before, const GameSnapshot& after, const Step& step, int beeps) {
    const Operation op = step.operation;
    const bool clickOrEvent = op == Operation::ClickCell || op == Operation::WindowEvent;
    const bool setUp = op == Operation::SetPuzzle;
    if (clickOrEvent) {
        if (after.missCount != before.missCount && !(after.missCount == before.missCount + 1 && beeps >= 1)) {
            return "a click changed the miss count other than by one beeped miss";
        }
    } else if (!setUp && after.missCount != before.missCount) {
        return "the miss count changed outside a cell click or a set-up";
    }
    if (setUp && after.statusText != STATUS_NEW_GAME) return "a set-up did not show the new game's message";
    if (!setUp && !clickOrEvent && after.statusText != before.statusText) {
        return "the status changed outside a set-up or a cell click";
    }
    return std::nullopt;
}

// Between set-ups the answers keep their colours, and only a toggle, which
// follows square 1 alone, shows or hides them.
Broken badAnswers(const GameSnapshot& before, const GameSnapshot& after, const Step& step) {
    if (after.answerColour != before.answerColour) return "the answers changed without a set-up";
    if (step.operation == Operation::ToggleAnswers) {
        if (after.answerVisible[0] == before.answerVisible[1]) return "the toggle did not turn square 1 over";
    } else if (step.operation != Operation::WindowEvent && after.answerVisible != before.answerVisible) {
        return "answer squares were shown or hidden without a toggle";
    }
    return std::nullopt;
}

// A window event that made a miss or filled the last empty cell ran a cell
// click to its end, so its beeps are known exactly: one for the miss and
// one for the success step. Any other event may have clicked a full board
// after the tenth miss (the success step alone) or clicked nothing.
Broken badEventBeeps(const GameSnapshot& before, const GameSnapshot& after, int beeps) {
    const bool missed = after.missCount == before.missCount + 1;
    const bool filledLast = after.hasPuzzle && std::ranges::count(before.cellColour, EMPTY_COLOUR) > 0 &&
                            std::ranges::count(after.cellColour, EMPTY_COLOUR) == 0;
    const int success = solvedBoard(after) ? 1 : 0;
    if (missed || filledLast) {
        if (beeps != (missed ? 1 : 0) + success) {
            return "a click beeped " + std::to_string(beeps) + " times, not once for a miss and once for a success";
        }
        return std::nullopt;
    }
    if (beeps > success) return "an event beeped more than for a miss and a success";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenStepRule(const GameSnapshot& before, const GameSnapshot& after, const Step& step,
                                          const StepReport& report) {
    const Operation op = step.operation;
    const bool event = op == Operation::WindowEvent;
    const bool click = op == Operation::ClickCell;

    if (report.assigned) {
        if (Broken broken = unreportedChange(before, after, *report.assigned)) return broken;
    }
    if (report.beeps < 0 || report.beeps > 2) return "the step beeped " + std::to_string(report.beeps) + " times";
    if (report.beeps > 0 && !click && !event) return "a step other than a cell click beeped";

    if (click && !isCellIndex(step.index)) {
        if (report.assigned && !report.assigned->empty()) return "a click outside the board reported fields";
        if (report.beeps != 0) return "a click outside the board beeped";
        if (after != before) return "a click outside the board changed the game";
        return std::nullopt;
    }

    if (Broken broken = badPaletteStep(before, after, step)) return broken;
    if (Broken broken = badClockStep(before, after, step)) return broken;
    if (Broken broken = badCountOrStatus(before, after, step, report.beeps)) return broken;
    if (op == Operation::SetPuzzle) {
        if (const Puzzle* puzzle = findPuzzle(step.number)) return badSetUp(after, *puzzle);
    }
    if (Broken broken = badAnswers(before, after, step)) return broken;
    if (Broken broken = badPlacement(before, after, step, report.beeps)) return broken;
    if (click) return badClickEnd(before, after, report.beeps);
    if (event) return badEventBeeps(before, after, report.beeps);
    return std::nullopt;
}

void record(GameHistory& history, const Step& step, const GameSnapshot& after) {
    switch (step.operation) {
        case Operation::SetPuzzle:
            history.puzzleSet |= findPuzzle(step.number) != nullptr;
            history.clockRestarted = true;
            history.missCountShown = true;
            break;
        case Operation::ClickCell: history.missCountShown |= isCellIndex(step.index); break;
        case Operation::OpenClock: history.clockRestarted = false; break;
        case Operation::WindowEvent:
            // A window does not say whether a cell click ran; the box tells.
            history.missCountShown |= after.missBoxText != history.designMissBoxText;
            break;
        case Operation::PressPalette:
        case Operation::ClickPalette:
        case Operation::ToggleAnswers:
        case Operation::TickClock: break;
    }
}

std::optional<std::string> brokenHistoryRule(const GameSnapshot& s, const GameHistory& history) {
    if (history.clockRestarted && s.elapsedSeconds < 0) return "the count is negative after a set-up";
    if (history.missCountShown ? s.missBoxText != std::to_string(s.missCount)
                               : s.missBoxText != history.designMissBoxText) {
        return history.missCountShown ? "the miss box differs from the count"
                                      : "the miss box lost its design text before the game wrote the count";
    }
    if (s.hasPuzzle != history.puzzleSet) return "the game says a puzzle is set up when none was, or the reverse";
    return std::nullopt;
}

GameWatcher::GameWatcher(const PuzzleGame& game, const GameDesign& design)
    : game_(game), history_(design, snapshotOf(game)), first_(snapshotOf(game)), second_(first_) {}

std::optional<std::string> GameWatcher::afterStep(const Step& step, const StepReport& report) {
    // The state the last step left is the one this step found.
    std::swap(before_, after_);
    takeSnapshot(game_, *after_);
    lastStep_ = step;
    record(history_, step, *after_);
    if (Broken broken = brokenInvariant(*after_)) return broken;
    if (Broken broken = brokenHistoryRule(*after_, history_)) return broken;
    return brokenStepRule(*before_, *after_, step, report);
}

std::string GameWatcher::describeLastStep() const {
    return "step: " + (lastStep_ ? describe(*lastStep_) : std::string("none yet")) + "\nbefore: " +
           describe(*before_) + "\nafter:  " + describe(*after_);
}

}  // namespace kuorina::invariants
