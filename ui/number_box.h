// The puzzle-number box's text: reading it as a number, writing a number into
// it, and the two step buttons.
#pragma once

#include <QString>
#include <optional>

namespace kuorina {

// The step buttons stop at these; typed text may hold any number.
inline constexpr double NUMBER_STEP_MAX = 100;
inline constexpr double NUMBER_STEP_MIN = 1;

// The number a text holds, or none. The text is first folded as a Japanese
// input method types it (full-width digits, sign, point and blanks; U+2212
// as minus), then blanks around it are dropped, and what is left must be one
// plain decimal number: optional sign, digits with an optional point ("5."
// and ".5" too), an optional exponent. Anything else is no number: "",
// "12abc", "0x10", "1,234", "1 0", "inf", "nan", and values beyond the range
// of a double in either direction ("1e999", "1e-999").
//
//   text        number
//   "7"         7
//   " -3 "      -3
//   "２．５"    2.5
//   "－１０"    -10
//   "1e3"       1000
std::optional<double> numberFromText(const QString& text);

// The plain text of a number: the shortest digits that read back as the
// same double, no leading space, "-" before a negative value and never
// "-0". Exponent form only outside 1e-6 <= |value| < 1e15, where fixed
// digits would run long or claim more precision than a double holds.
//
//   value                text
//   -4                   "-4"
//   100.5                "100.5"
//   2.3 - 1              "1.2999999999999998"
//   0.000001             "0.000001"
//   1e-7                 "1e-7"
//   123456789012345      "123456789012345"
//   1e20                 "1e20"
//   -1.5e300             "-1.5e300"
QString plainNumberText(double value);

// The box's new text after the up (▲) or down (▼) button. The step works on
// the double and keeps any fraction; a text that is no number becomes "1".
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
QString stepNumberUp(const QString& boxText);
QString stepNumberDown(const QString& boxText);

}  // namespace kuorina
