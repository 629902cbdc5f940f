// Which element shows which field of the game, and what of it: after an
// operation a front end writes each field the outcome names into the
// element listed here, and nothing else.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "element_spec.h"
#include "outcome.h"
#include "puzzle_game.h"
#include "window_layout.h"

namespace kuorina {

enum class ShownProperty {
    BackColour,      // the box's background
    Visible,         // whether the box is shown
    Text,            // a text box's text, or the status label's caption
    TimerInterval,   // the clock timer's period, 0 stopping it
};

struct ShownField {
    Field field;
    std::string_view element;  // for an array, every element of it
    int index;                 // the one element of an array, or NO_INDEX for all of it
    ShownProperty property;
};

// Board cells and answer squares take their whole arrays at once: the game
// assigns all 25 together.
inline constexpr std::array<ShownField, 8> SHOWN_FIELDS{{
    {Field::CellColour, BOARD_CELL, NO_INDEX, ShownProperty::BackColour},
    {Field::AnswerColour, ANSWER_SQUARE, NO_INDEX, ShownProperty::BackColour},
    {Field::AnswerVisible, ANSWER_SQUARE, NO_INDEX, ShownProperty::Visible},
    {Field::SwatchColour, PALETTE_BOX, SWATCH_SLOT, ShownProperty::BackColour},
    {Field::StatusText, STATUS_LABEL, NO_INDEX, ShownProperty::Text},
    {Field::MissBoxText, MISS_BOX, NO_INDEX, ShownProperty::Text},
    {Field::TimeBoxText, TIME_BOX, NO_INDEX, ShownProperty::Text},
    {Field::ClockPeriod, CLOCK_TIMER, NO_INDEX, ShownProperty::TimerInterval},
}};

// The indices of the elements a field is written into: every cell for the
// board's arrays, else the field's one element (NO_INDEX for an element
// that is no array's). 0 <= shown.index < CELL_COUNT where it is not NO_INDEX.
std::span<const int> shownIndices(const ShownField& shown);

// The text of a text field (StatusText, MissBoxText or TimeBoxText) as the
// game holds it now; empty for any other field.
const std::string& shownText(const PuzzleGame& game, Field field);

// The colour of a colour field (CellColour, AnswerColour, SwatchColour) for
// the element of that index (0 <= index < CELL_COUNT; the swatch ignores it).
ColourValue shownColour(const PuzzleGame& game, Field field, int index);

}  // namespace kuorina
