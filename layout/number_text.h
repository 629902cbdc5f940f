// The puzzle-number box's text: reading it as a number, writing a number into
// it, and the two step buttons. Texts are UTF-8. Each window folds what the
// player typed with its toolkit's compatibility normaliser (NFKC) first, so
// full-width digits, signs, points and blanks arrive here as ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuorina {

// The step buttons stop at these; typed text may hold any number.
inline constexpr double NUMBER_STEP_MAX = 100;
inline constexpr double NUMBER_STEP_MIN = 1;

// The number a folded text holds, or none. U+2212 counts as a minus (NFKC
// keeps it, and Japanese input methods type it for the minus key), blanks
// around the number are dropped, and what is left must be one plain decimal
// number: optional sign, digits with an optional point ("5." and ".5" too),
// an optional exponent. Anything else is no number: "", "12abc", "0x10",
// "1,234", "1 0", "inf", "nan", and values beyond the range of a double in
// either direction ("1e999", "1e-999").
//
//   text        number
//   "7"         7
//   " -3 "      -3
//   "−3"        -3     (U+2212)
//   "2.5"       2.5
//   "1e3"       1000
std::optional<double> numberFromText(std::string_view text);

// The plain text of a number: its decimal digits, with a point only where
// there is a fraction, never in exponent form; the shortest digits that read
// back as the same double; no leading space, "-" before a negative value and
// never "-0".
//
//   value                text
//   -4                   "-4"
//   100.5                "100.5"
//   2.3 - 1              "1.2999999999999998"
//   1e-7                 "0.0000001"
//   2e15                 "2000000000000000"
//   1e20                 "100000000000000000000"
std::string plainNumberText(double value);

// The box's new text after the up (▲) or down (▼) button, from its folded
// text. The step works on the double and keeps any fraction; a text that is
// no number becomes "1".
//
//   box     up      down
//   "1"     "2"     "1"
//   "99"    "100"   "98"
//   "100"   "100"   "99"
//   "150"   "100"   "149"
//   "0"     "1"     "1"
//   "-5"    "-4"    "1"
//   "2.5"   "3.5"   "1.5"
//   "0.5"   "1.5"   "1"
//   "99.5"  "100.5" "98.5"
//   "abc"   "1"     "1"
std::string stepNumberUp(std::string_view boxText);
std::string stepNumberDown(std::string_view boxText);

}  // namespace kuorina
