// What a player types into the number box in full-width mode, and what it
// must read as: one table for every window, each of which folds the text
// with its own toolkit's normaliser before the shared rules read it.
#pragma once

#include <array>

namespace kuorina::testing {

struct TypedNumber {
    const char* typed;  // UTF-8
    double value;
};

// The minus may come as U+FF0D or U+2212, depending on the system's JIS table.
inline constexpr std::array<TypedNumber, 11> TYPED_NUMBERS{{
    {"１０", 10},
    {"－３", -3},
    {"\u2212" "３", -3},
    {"２．５", 2.5},
    {"＋１", 1},
    {"１ｅ２", 100},
    {"\u3000" "１０" "\u3000", 10},
    {"1０", 10},
    {"\u3000" "8" "\u3000", 8},
    {"\u00a0" "4", 4},
    {"９９．５", 99.5},
}};

inline constexpr std::array<const char*, 7> TYPED_NO_NUMBERS{{
    "１，２３４",
    // Beyond the range of a double, either way.
    "１ｅ４００",
    "１ｅ－４００",
    // The prolonged sound mark, typed in kana mode: a letter, not a minus.
    "ー３",
    "ｰ3",
    // Digits of other scripts, which folding keeps as they are.
    "\u0661\u0662",
    "\u3000",
}};

struct TypedStep {
    const char* typed;
    const char* up;
    const char* down;
};

inline constexpr std::array<TypedStep, 4> TYPED_STEPS{{
    {"１０", "11", "9"},
    {"－３", "-2", "1"},
    {"２．５", "3.5", "1.5"},
    {"１ｅ２", "100", "99"},
}};

}  // namespace kuorina::testing
