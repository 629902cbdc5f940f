// The 5x5 board: cell numbering and the twelve regions a solved board obeys.
#pragma once

#include <array>
#include <cstdint>

namespace kuorina {

inline constexpr int BOARD_SIDE = 5;
inline constexpr int CELL_COUNT = BOARD_SIDE * BOARD_SIDE;

// Cells are numbered 0..24 row-major from the top left.
constexpr int rowOf(int cell) { return cell / BOARD_SIDE; }
constexpr int columnOf(int cell) { return cell % BOARD_SIDE; }
constexpr int cellAt(int row, int column) { return row * BOARD_SIDE + column; }
constexpr bool isCellIndex(int cell) { return cell >= 0 && cell < CELL_COUNT; }

// One value per cell, in cell-index order.
template <typename T>
using CellGrid = std::array<T, CELL_COUNT>;

using Region = std::array<int, BOARD_SIDE>;

// Each region must hold every colour exactly once on a solved board: five
// rows, five columns, both diagonals and the central plus (thirteen in all).
inline constexpr auto REGIONS = std::to_array<Region>({
    {0, 1, 2, 3, 4},
    {5, 6, 7, 8, 9},
    {10, 11, 12, 13, 14},
    {15, 16, 17, 18, 19},
    {20, 21, 22, 23, 24},
    {0, 5, 10, 15, 20},
    {1, 6, 11, 16, 21},
    {2, 7, 12, 17, 22},
    {3, 8, 13, 18, 23},
    {4, 9, 14, 19, 24},
    {0, 6, 12, 18, 24},   // main diagonal
    {4, 8, 12, 16, 20},   // anti-diagonal
    {7, 11, 12, 13, 17},  // central plus
});

}  // namespace kuorina
