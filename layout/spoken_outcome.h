// What assistive technology is told, politely, of what the player's actions
// did, beside the status label's message, which it hears already: each front
// end hands these texts to its platform's announcement (a live region, a
// notification) where no other event of the platform says them, and says
// nothing for an empty text. Also the board read at a glance.
#pragma once

#include <string>
#include <string_view>

#include "outcome.h"
#include "puzzle_game.h"

namespace kuorina {

// After a cell click: the colour it placed ("水色"), or the miss with the new
// count ("お手つき3回"), `missesBefore` being the count before the click.
// Nothing for the tenth miss, whose status message says it, nor for a click
// that changed nothing (one after the tenth miss).
std::string toldOfCellClick(const PuzzleGame& game, int cell, int missesBefore, const Outcome& outcome);

// After a click on a palette box or the swatch: the colour now chosen
// ("赤を選択"), or that none is ("未選択").
std::string toldOfPaletteClick(const PuzzleGame& game);

// After the answer button: "解答を表示" or "解答を非表示".
std::string toldOfAnswerToggle(const PuzzleGame& game);

// After a step button: the number box's new text as the puzzle it names,
// "第3問".
std::string toldOfNumberStep(std::string_view boxText);

// One row of the board, 0 <= row < BOARD_SIDE, read left to right:
// "1行：緑、空き、黄、赤、青". Before the first puzzle the legend's cells say
// what they mark, and the cells in the window's white "無地".
std::string rowOverview(const PuzzleGame& game, int row);

// How many cells are empty now: "空き20マス", or "空きなし".
std::string emptyCellsText(const PuzzleGame& game);

// Both at once, for a board cell to give on request: its row, then the
// empty cells, "1行：緑、空き、黄、赤、青。空き20マス".
std::string boardAtAGlance(const PuzzleGame& game, int cell);

}  // namespace kuorina
