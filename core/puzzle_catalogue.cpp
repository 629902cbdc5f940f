// The puzzle data, written as rows of digits and turned into grids at compile
// time, so a typo in a row stops the build instead of reaching a player.
#include "puzzle_catalogue.h"

#include <string_view>

#include "table_check.h"

namespace kuorina {
namespace {

using Rows = std::array<std::string_view, BOARD_SIDE>;

struct PuzzleRows {
    Rows solution;
    Rows givens;
};

// Colour numbers, one digit a cell; 0 in the givens marks an empty cell.
constexpr std::array<PuzzleRows, PUZZLE_COUNT> PUZZLE_ROWS{{
    {{"52134", "14253", "45312", "31425", "23541"}, {"02000", "00050", "00300", "00000", "00001"}},
    {{"53124", "12453", "45312", "31245", "24531"}, {"00004", "02000", "00010", "00000", "04500"}},
    {{"45312", "23451", "52134", "14523", "31245"}, {"00002", "00000", "02130", "00000", "00040"}},
    {{"23514", "31452", "45321", "52143", "14235"}, {"20000", "00002", "05300", "00000", "04000"}},
    {{"45213", "53142", "12534", "31425", "24351"}, {"00003", "03000", "00500", "00400", "00001"}},
    {{"32514", "21453", "45231", "53142", "14325"}, {"00000", "00000", "05200", "00000", "14005"}},
    {{"14352", "52143", "43521", "21435", "35214"}, {"10300", "00040", "00021", "00000", "00000"}},
    {{"54231", "31542", "42315", "15423", "23154"}, {"04000", "00000", "00300", "10000", "00054"}},
    {{"13542", "32415", "45321", "24153", "51234"}, {"10002", "30000", "00300", "04000", "00000"}},
    {{"45213", "13452", "52134", "34521", "21345"}, {"00000", "03002", "00100", "00500", "00040"}},
}};

constexpr CellGrid<std::int16_t> parseGrid(const Rows& rows, int lowest) {
    CellGrid<std::int16_t> grid{};
    for (int row = 0; row < BOARD_SIDE; ++row) {
        const std::string_view digits = rows[static_cast<std::size_t>(row)];
        if (digits.size() != BOARD_SIDE) tableIsWrong("a row must hold five digits");
        for (int column = 0; column < BOARD_SIDE; ++column) {
            const int number = digits[static_cast<std::size_t>(column)] - '0';
            if (number < lowest || number > 5) tableIsWrong("colour number out of range");
            grid[static_cast<std::size_t>(cellAt(row, column))] = static_cast<std::int16_t>(number);
        }
    }
    return grid;
}

consteval PuzzleCatalogue parseCatalogue() {
    PuzzleCatalogue catalogue{};
    for (std::size_t k = 0; k < PUZZLE_COUNT; ++k) {
        catalogue[k].solution = parseGrid(PUZZLE_ROWS[k].solution, 1);
        catalogue[k].givens = parseGrid(PUZZLE_ROWS[k].givens, 0);
    }
    return catalogue;
}

constexpr PuzzleCatalogue PUZZLES = parseCatalogue();

}  // namespace

const PuzzleCatalogue& puzzleCatalogue() { return PUZZLES; }

const Puzzle* findPuzzle(double number) {
    for (int k = 1; k <= PUZZLE_COUNT; ++k) {
        if (number == k) return &PUZZLES[static_cast<std::size_t>(k - 1)];
    }
    return nullptr;
}

}  // namespace kuorina
