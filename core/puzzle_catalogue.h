// The ten built-in puzzles and their lookup by puzzle number.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace kuorina {

// Both grids hold colour numbers in cell-index order: the solution 1..5 in
// every cell; the givens 0 for a cell that starts empty, else its solution.
struct Puzzle {
    CellGrid<std::int16_t> solution{};
    CellGrid<std::int16_t> givens{};
};

inline constexpr int PUZZLE_COUNT = 10;

// Puzzle k (1..10) is element k - 1.
using PuzzleCatalogue = std::array<Puzzle, PUZZLE_COUNT>;

const PuzzleCatalogue& puzzleCatalogue();

// The puzzle whose number equals `number` exactly, or nullptr: 7.0 names
// puzzle 7; 0, 11, -1, 2.5 and NaN name none.
const Puzzle* findPuzzle(double number);

}  // namespace kuorina
