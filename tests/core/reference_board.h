// The board's regions and the window's opening legend, worked out here from
// the board rule, so the tests check the game's own tables instead of reusing them.
#pragma once

#include <array>
#include <cstdlib>
#include <vector>

#include "colour.h"
#include "puzzle_game.h"

namespace kuorina::fixtures {

using CellList = std::array<int, 5>;

// Rows, columns, both diagonals and the central plus: thirteen regions.
inline std::vector<CellList> referenceRegions() {
    std::vector<CellList> regions;
    for (int r = 0; r < 5; ++r) regions.push_back({5 * r, 5 * r + 1, 5 * r + 2, 5 * r + 3, 5 * r + 4});
    for (int c = 0; c < 5; ++c) regions.push_back({c, c + 5, c + 10, c + 15, c + 20});
    CellList mainDiagonal{};
    CellList antiDiagonal{};
    for (int k = 0; k < 5; ++k) {
        mainDiagonal[static_cast<std::size_t>(k)] = 6 * k;
        antiDiagonal[static_cast<std::size_t>(k)] = 4 * (k + 1);
    }
    regions.push_back(mainDiagonal);
    regions.push_back(antiDiagonal);
    regions.push_back({12 - 5, 12 - 1, 12, 12 + 1, 12 + 5});
    return regions;
}

inline bool onDiagonal(int cell) { return cell / 5 == cell % 5 || cell / 5 + cell % 5 == 4; }
inline bool inCentralPlus(int cell) { return std::abs(cell / 5 - 2) + std::abs(cell % 5 - 2) <= 1; }

// The window's design colours of the board: a legend of the diagonals and the
// plus, every other cell and square in the default box colour.
inline constexpr ColourValue LEGEND_DIAGONAL_CELL{0x00C0FFC0};  // light green
inline constexpr ColourValue LEGEND_PLUS_CELL{0x00FF80FF};      // pink, centre included
inline constexpr ColourValue LEGEND_DIAGONAL_ANSWER{0x00FFFFC0};  // light cyan, centre included
inline constexpr ColourValue LEGEND_ARM_ANSWER{0x00FFC0FF};       // light pink

inline GameDesign legendDesign() {
    GameDesign design;
    for (int cell = 0; cell < 25; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        design.cellColour[i] = inCentralPlus(cell) ? LEGEND_PLUS_CELL
                               : onDiagonal(cell)  ? LEGEND_DIAGONAL_CELL
                                                   : SYSTEM_WINDOW_BACKGROUND;
        design.answerColour[i] = onDiagonal(cell)      ? LEGEND_DIAGONAL_ANSWER
                                 : inCentralPlus(cell) ? LEGEND_ARM_ANSWER
                                                       : SYSTEM_WINDOW_BACKGROUND;
    }
    design.answersVisible = true;
    design.swatchColour = EMPTY_COLOUR;
    return design;
}

}  // namespace kuorina::fixtures
