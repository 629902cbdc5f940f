// The ten puzzles and the palette as the game's design writes them down,
// copied here by hand: tests hold what a window shows to this copy, never to
// the catalogue the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kuorina::testing {

struct WrittenPuzzle {
    // Five rows of five colour numbers, a palette slot plus one each; 0 in
    // the givens marks an empty cell.
    std::array<std::string_view, 5> solution;
    std::array<std::string_view, 5> givens;

    int solutionAt(int cell) const { return solution[static_cast<std::size_t>(cell / 5)][cell % 5] - '0'; }
    int givenAt(int cell) const { return givens[static_cast<std::size_t>(cell / 5)][cell % 5] - '0'; }
};

// Puzzles 1 to 10, in order.
inline constexpr std::array<WrittenPuzzle, 10> WRITTEN_PUZZLES{{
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

// The colour of each colour number as a screen shows it (0xRRGGBB): red,
// blue, yellow, green, cyan; and the grey of an empty cell.
inline constexpr std::array<std::uint32_t, 5> WRITTEN_PALETTE_RGB{0xFF0000, 0x0000FF, 0xFFFF00, 0x00C000, 0x00FFFF};
inline constexpr std::uint32_t WRITTEN_EMPTY_RGB = 0xC0C0C0;

}  // namespace kuorina::testing
