// Colour values as the game compares them: 24-bit colours packed 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace kuorina {

// A colour held as one 32-bit word and compared as a whole. The low three
// bytes are red, green and blue (red lowest). A value with the top bit set
// names a system colour (the default of an element's kind) instead of an RGB
// colour, so it never equals any RGB value the game deals in.
struct ColourValue {
    std::uint32_t value = 0;

    constexpr int red() const { return static_cast<int>(value & 0xFFu); }
    constexpr int green() const { return static_cast<int>((value >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((value >> 16) & 0xFFu); }

    friend constexpr bool operator==(ColourValue, ColourValue) = default;
};

// Marks an empty board cell; also the swatch before any colour is chosen.
inline constexpr ColourValue EMPTY_COLOUR{0x00C0C0C0};

// The system colours an element without a colour of its own shows.
inline constexpr ColourValue SYSTEM_WINDOW_BACKGROUND{0x80000005};
inline constexpr ColourValue SYSTEM_WINDOW_TEXT{0x80000008};
inline constexpr ColourValue SYSTEM_BUTTON_FACE{0x8000000F};
inline constexpr ColourValue SYSTEM_BUTTON_TEXT{0x80000012};

}  // namespace kuorina
