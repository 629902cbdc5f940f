// The one walk over an outcome: after an operation, a window writes every
// field the outcome names into its element, and sounds its beeps, through
// the few calls of its platform that OutcomeView lists. The window decides
// nothing of what to write: only how its platform shows it.
#pragma once

#include <string>

#include "colour.h"
#include "element_spec.h"
#include "outcome.h"
#include "puzzle_game.h"

namespace kuorina {

// What a window shows of the game, each call its platform's own.
class OutcomeView {
public:
    // A box (a board cell, an answer square, the swatch) now shows `colour`;
    // `description` is what a screen reader says of it (accessible_names.h),
    // empty where there is nothing to say.
    virtual void showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) = 0;
    // The answer square of cell 0 <= cell < CELL_COUNT is shown or hidden.
    virtual void showAnswerSquare(int cell, bool visible) = 0;
    // A text box the game writes (the miss box, the time box) now holds `text`.
    virtual void showBoxText(const ElementSpec& textBox, const std::string& text) = 0;
    // The status label shows `message`, and tells assistive technology of
    // it: the same message written again included.
    virtual void showStatus(const std::string& message) = 0;
    // The clock's timer takes the clock's new period, 0 stopping it; called
    // only when the clock set it, so that no other event re-arms the timer.
    virtual void setClockPeriod(int periodMs) = 0;
    // One system beep; a second one of the same outcome follows the first.
    virtual void beep() = 0;

protected:
    ~OutcomeView() = default;
};

// Writes into `view` each field that `outcome` assigned, as `game` now holds
// it, in the order of SHOWN_FIELDS (the status after the board it tells of),
// then its beeps.
void showOutcome(const PuzzleGame& game, const Outcome& outcome, OutcomeView& view);

}  // namespace kuorina
