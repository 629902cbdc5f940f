// A game as it stands, in the few fields that make it again: what a page
// keeps of its tab's game, for a tab the browser may drop. Every other field
// of the game follows from these and the window's design (PuzzleGame::
// fromRecord): the cells and answer squares from the puzzle, the texts from
// the counts, the clock's period from the status.
#pragma once

#include <cstdint>

#include "board.h"
#include "colour.h"

namespace kuorina {

// Which of the game's messages the status shows.
enum class StatusMessage : std::uint8_t {
    Design,         // the design's text: no puzzle has been set yet
    NewGame,        // "お手つきは１０回までです。", the clock running
    TooManyMisses,  // the tenth miss ended the game
    Solved,         // the success with its time; the time box emptied
};

struct GameRecord {
    int puzzle = 0;          // the puzzle last set up, 1..PUZZLE_COUNT; 0 for none yet, the board the design's legend
    CellGrid<bool> filled{};  // with a puzzle: the cells holding their answer's colour; the others are empty
    bool answersVisible = true;
    ColourValue swatchColour = EMPTY_COLOUR;
    std::int16_t selectedSlot = 0;
    std::int16_t missCount = 0;
    std::int16_t emptyCellCount = 0;  // as the last completion check counted
    bool missCountShown = false;      // the miss box holds the count, not its design text
    StatusMessage status = StatusMessage::Design;
    std::int16_t elapsedSeconds = -1;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// Whether some game could stand so: every field in its range and agreeing
// with the others as the rules make them (a tenth miss stops the game, a
// success fills the board, a puzzle's givens stay, ...). A record read
// back from elsewhere is taken only if so.
bool isReachable(const GameRecord& record);

}  // namespace kuorina
