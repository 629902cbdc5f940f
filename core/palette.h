// The five colours a player paints with, and the colour numbers naming them.
#pragma once

#include <array>

#include "colour.h"

namespace kuorina {

inline constexpr int PALETTE_SIZE = 5;

// By palette slot; colour number n (1..5) names slot n - 1.
inline constexpr std::array<ColourValue, PALETTE_SIZE> PALETTE{{
    {0x000000FF},  // red
    {0x00FF0000},  // blue
    {0x0000FFFF},  // yellow
    {0x0000C000},  // green (192, not 255)
    {0x00FFFF00},  // cyan
}};

// 1 <= number <= 5
constexpr ColourValue colourOfNumber(int number) { return PALETTE[static_cast<std::size_t>(number - 1)]; }

// An empty cell must stay distinguishable from every painted one.
static_assert([] {
    for (ColourValue colour : PALETTE) {
        if (colour == EMPTY_COLOUR) return false;
    }
    return true;
}());

}  // namespace kuorina
