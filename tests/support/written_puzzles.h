// The ten puzzles and the five colours written out by hand, as the game's
// design lists them, so that a window test can say what a set-up or a click
// must show without asking the game's own catalogue.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "colour.h"

namespace kuorina::testing {

struct GivenCell {
    int cell;
    int colour;  // colour number 1..5
};

struct WrittenPuzzle {
    std::array<std::string_view, 5> solution;  // rows, top first, of colour numbers 1..5
    std::array<GivenCell, 5> givens;           // puzzle 1 has four; a fifth of colour 0 is none
};

// Puzzle k is element k - 1.
inline constexpr std::array<WrittenPuzzle, 10> WRITTEN_PUZZLES{{
    {{"52134", "14253", "45312", "31425", "23541"}, {{{1, 2}, {8, 5}, {12, 3}, {24, 1}}}},
    {{"53124", "12453", "45312", "31245", "24531"}, {{{4, 4}, {6, 2}, {13, 1}, {21, 4}, {22, 5}}}},
    {{"45312", "23451", "52134", "14523", "31245"}, {{{4, 2}, {11, 2}, {12, 1}, {13, 3}, {23, 4}}}},
    {{"23514", "31452", "45321", "52143", "14235"}, {{{0, 2}, {9, 2}, {11, 5}, {12, 3}, {21, 4}}}},
    {{"45213", "53142", "12534", "31425", "24351"}, {{{4, 3}, {6, 3}, {12, 5}, {17, 4}, {24, 1}}}},
    {{"32514", "21453", "45231", "53142", "14325"}, {{{11, 5}, {12, 2}, {20, 1}, {21, 4}, {24, 5}}}},
    {{"14352", "52143", "43521", "21435", "35214"}, {{{0, 1}, {2, 3}, {8, 4}, {13, 2}, {14, 1}}}},
    {{"54231", "31542", "42315", "15423", "23154"}, {{{1, 4}, {12, 3}, {15, 1}, {23, 5}, {24, 4}}}},
    {{"13542", "32415", "45321", "24153", "51234"}, {{{0, 1}, {4, 2}, {5, 3}, {12, 3}, {16, 4}}}},
    {{"45213", "13452", "52134", "34521", "21345"}, {{{6, 3}, {9, 2}, {12, 1}, {17, 5}, {23, 4}}}},
}};

// Colour numbers 1..5: red, blue, yellow, green (192), cyan, as 0x00BBGGRR.
inline constexpr std::array<ColourValue, 5> WRITTEN_COLOURS{
    {{0x000000FF}, {0x00FF0000}, {0x0000FFFF}, {0x0000C000}, {0x00FFFF00}}};
// An empty cell, and the swatch before the first choice.
inline constexpr ColourValue WRITTEN_EMPTY{0x00C0C0C0};

// 1 <= puzzle <= 10, 0 <= cell < 25
constexpr ColourValue writtenAnswer(int puzzle, int cell) {
    const WrittenPuzzle& written = WRITTEN_PUZZLES[static_cast<std::size_t>(puzzle - 1)];
    const std::string_view row = written.solution[static_cast<std::size_t>(cell / 5)];
    return WRITTEN_COLOURS[static_cast<std::size_t>(row[static_cast<std::size_t>(cell % 5)] - '1')];
}

// The colour a cell shows once its puzzle is set: its given colour, or empty.
constexpr ColourValue writtenStart(int puzzle, int cell) {
    for (const GivenCell& given : WRITTEN_PUZZLES[static_cast<std::size_t>(puzzle - 1)].givens) {
        if (given.colour != 0 && given.cell == cell) return WRITTEN_COLOURS[static_cast<std::size_t>(given.colour - 1)];
    }
    return WRITTEN_EMPTY;
}

}  // namespace kuorina::testing
