// The puzzle-number box's text: what reads as a number, how numbers are
// written back, and the two step buttons over their whole table. Texts here
// are as a window hands them over, already folded; the folding of typed
// full-width text is each window's own and is tested with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "case_names.h"
#include "number_text.h"

namespace kuorina {
namespace {

std::string text(const char* utf8) { return utf8; }

// Names each case by its text, spelled out.
template <typename Case>
std::string nameOf(const testing::TestParamInfo<Case>& info) {
    if constexpr (std::is_same_v<Case, const char*>) {
        return case_names::spelledAsName(info.param);
    } else {
        return case_names::spelledAsName(info.param.text);
    }
}

// --- Reading -------------------------------------------------------------

struct ReadCase {
    const char* text;
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberBoxReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberBoxReading, GivesTheNumberThePlayerMeant) {
    const std::optional<double> value = numberFromText(text(GetParam().text));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(PlainDecimals, NumberBoxReading,
                         testing::Values(ReadCase{"1", 1}, ReadCase{"7", 7}, ReadCase{"-3", -3},
                                         ReadCase{"+5", 5}, ReadCase{"2.5", 2.5}, ReadCase{"007", 7},
                                         ReadCase{"5.", 5}, ReadCase{".5", 0.5}, ReadCase{"-.5", -0.5},
                                         ReadCase{"100.5", 100.5}, ReadCase{"1e3", 1000},
                                         ReadCase{"2.5E-1", 0.25}, ReadCase{"1.e+2", 100},
                                         ReadCase{"1e300", 1e300}, ReadCase{"-0", 0}),
                         nameOf<ReadCase>);

// Right at the ends of a double's range: what rounds to the smallest or the
// largest double is a number, and a zero with any exponent is still zero.
INSTANTIATE_TEST_SUITE_P(EdgesOfTheRange, NumberBoxReading,
                         testing::Values(ReadCase{"2.48e-324", std::numeric_limits<double>::denorm_min()},
                                         ReadCase{"1e-320", 1e-320},
                                         ReadCase{"1.7976931348623158e308", std::numeric_limits<double>::max()},
                                         ReadCase{"0e999", 0}, ReadCase{"-0.0e-99999", 0}),
                         nameOf<ReadCase>);

INSTANTIATE_TEST_SUITE_P(BlanksAround, NumberBoxReading,
                         testing::Values(ReadCase{" 12 ", 12}, ReadCase{"\t3\n", 3}, ReadCase{"\v\f\r 8", 8}),
                         nameOf<ReadCase>);

// NFKC keeps U+2212, which Japanese input methods may type for the minus key.
INSTANTIATE_TEST_SUITE_P(MinusSign, NumberBoxReading,
                         testing::Values(ReadCase{"\u2212" "3", -3}, ReadCase{" \u2212" "2.5 ", -2.5}),
                         nameOf<ReadCase>);

class NumberBoxNoNumber : public testing::TestWithParam<const char*> {};

TEST_P(NumberBoxNoNumber, NamesNoNumber) { EXPECT_EQ(numberFromText(text(GetParam())), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberBoxNoNumber,
    testing::Values("", "   ", "\u3000", "12abc", "abc", "0x10", "0b1", "1,234", "１，２３４", "2,5", "1 0", "1_000",
                    "- 3", "--3", "+-3", "3-", "1.2.3", ".", "-", "+", "e5", "1e", "1e+", "1d", "1f",
                    // Accepted by strtod or QLocale, but no plain decimal number.
                    "inf", "-inf", "infinity", "nan", "NaN", "0x1p3",
                    // The prolonged sound mark, typed in kana mode: a letter, not a minus.
                    "ー３", "ｰ3",
                    // Digits of other scripts, which folding keeps as they are.
                    "\u0661\u0662",
                    // Beyond the range of a double either way.
                    "1e999", "-1e999", "1e-999", "1e99999999999999999999",
                    // Just past the ends: nearer zero than the smallest double, or
                    // nearer infinity than the largest.
                    "2.47e-324", "-2.47e-324", "1.7976931348623159e308",
                    // One minus sign is a sign; two are none.
                    "\u2212\u2212" "3", "\u2212" "-3", "3\u2212"),
    nameOf<const char*>);

// The boxes hold text of any length; long digit runs still read whole.
TEST(NumberBoxLongText, ReadsWholeDigitRuns) {
    const std::string zeros(32000, '0');
    EXPECT_EQ(numberFromText(std::string(zeros).append("7")), 7);
    EXPECT_EQ(numberFromText(std::string("7.").append(zeros)), 7);
    EXPECT_EQ(numberFromText(std::string(32767, '9')), std::nullopt);
    EXPECT_EQ(numberFromText(std::string("0.").append(zeros).append("1")), std::nullopt);
}

// --- Writing -------------------------------------------------------------

struct WriteCase {
    double value;
    const char* text;
};

// The shortest digits that tell the value from its neighbours.
void PrintTo(const WriteCase& c, std::ostream* out) {
    char digits[32];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), c.value).ptr;
    out->write(digits, end - digits);
}

class NumberBoxWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(NumberBoxWriting, GivesThePlainText) { EXPECT_EQ(plainNumberText(GetParam().value), text(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(
    Values, NumberBoxWriting,
    testing::Values(WriteCase{0, "0"}, WriteCase{-0.0, "0"}, WriteCase{1, "1"}, WriteCase{-4, "-4"},
                    WriteCase{100, "100"}, WriteCase{1.5, "1.5"}, WriteCase{100.5, "100.5"}, WriteCase{-0.5, "-0.5"},
                    WriteCase{0.1, "0.1"}, WriteCase{1234567.25, "1234567.25"},
                    // Every digit the double needs, so the text reads back exactly.
                    WriteCase{2.3 - 1, "1.2999999999999998"}, WriteCase{0.1 + 0.2, "0.30000000000000004"},
                    // Plain digits at every magnitude, never the exponent form.
                    WriteCase{0.000001, "0.000001"}, WriteCase{0.0000015, "0.0000015"}, WriteCase{1e-7, "0.0000001"},
                    WriteCase{-2.5e-10, "-0.00000000025"}, WriteCase{123456789012345, "123456789012345"},
                    WriteCase{999999999999999, "999999999999999"}, WriteCase{1e15, "1000000000000000"},
                    WriteCase{2e15 - 1, "1999999999999999"}, WriteCase{1e20, "100000000000000000000"},
                    WriteCase{1.0000001 - 1, "0.00000010000000005838672"},
                    WriteCase{9007199254740993.0, "9007199254740992"},
                    // 2^-25 lies halfway between two 17-digit texts: the even one.
                    WriteCase{0x1p-25, "0.000000029802322387695312"}),
    // By the text, but for the zero that is written as the other one.
    [](const testing::TestParamInfo<WriteCase>& info) {
        const bool minusZero = info.param.value == 0 && std::signbit(info.param.value);
        return minusZero ? std::string("MinusZero") : case_names::spelledAsName(info.param.text);
    });

// The extremes of a double still come out as plain digits: the shortest
// significant digits, then zeros up to the point, or zeros after the point
// before them.
TEST(NumberBoxWritingExtremes, WritesEveryDigitAndNoExponent) {
    const auto digitsThenZeros = [](std::string_view sign, std::string_view digits, std::size_t zeros) {
        return std::string(sign).append(digits).append(zeros, '0');
    };
    EXPECT_EQ(plainNumberText(1e300), digitsThenZeros("", "1", 300));
    EXPECT_EQ(plainNumberText(-1.5e300), digitsThenZeros("-", "15", 299));
    EXPECT_EQ(plainNumberText(std::numeric_limits<double>::denorm_min()), std::string("0.").append(323, '0').append("5"));
    EXPECT_EQ(plainNumberText(std::numeric_limits<double>::max()), digitsThenZeros("", "17976931348623157", 292));
    EXPECT_EQ(plainNumberText(std::numeric_limits<double>::lowest()), digitsThenZeros("-", "17976931348623157", 292));
}

// A number typed in its shortest form comes back as it was typed.
class NumberBoxRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(NumberBoxRoundTrip, WritesBackWhatWasRead) {
    const std::optional<double> value = numberFromText(text(GetParam()));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(plainNumberText(*value), text(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberBoxRoundTrip,
                         testing::Values("1", "-4", "10", "100.5", "0.001", "0.3", "-0.000001", "123456789.123456",
                                         "999999999999999", "1000000000000000", "100000000000000000000",
                                         "0.0000001", "-0.00000000025"),
                         nameOf<const char*>);

// Whatever the value, its text reads back as the same number.
TEST(NumberBoxRoundTripValues, EveryTextReadsBack) {
    for (const double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                               1.0 / 3, 2.0 / 3 * 1e200, -std::nextafter(1.0, 2.0), 9007199254740993.0}) {
        const std::optional<double> readBack = numberFromText(plainNumberText(value));
        ASSERT_TRUE(readBack.has_value()) << plainNumberText(value);
        EXPECT_EQ(*readBack, value) << plainNumberText(value);
    }
}

// --- Stepping ------------------------------------------------------------

struct StepCase {
    const char* box;
    const char* up;
    const char* down;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << '"' << c.box << '"'; }

std::string stepName(const testing::TestParamInfo<StepCase>& info) {
    return case_names::spelledAsName(info.param.box);
}

class NumberBoxStepping : public testing::TestWithParam<StepCase> {};

TEST_P(NumberBoxStepping, GivesTheNewBoxText) {
    EXPECT_EQ(stepNumberUp(text(GetParam().box)), text(GetParam().up));
    EXPECT_EQ(stepNumberDown(text(GetParam().box)), text(GetParam().down));
}

INSTANTIATE_TEST_SUITE_P(
    Whole, NumberBoxStepping,
    testing::Values(StepCase{"1", "2", "1"}, StepCase{"2", "3", "1"}, StepCase{"10", "11", "9"},
                    StepCase{"99", "100", "98"}, StepCase{"100", "100", "99"}, StepCase{"101", "100", "100"},
                    StepCase{"150", "100", "149"}, StepCase{"0", "1", "1"}, StepCase{"-5", "-4", "1"},
                    // -1 + 1 is +0 and shows without a sign.
                    StepCase{"-1", "0", "1"}, StepCase{"-0", "1", "1"}),
                         stepName);

INSTANTIATE_TEST_SUITE_P(Fractions, NumberBoxStepping,
                         testing::Values(StepCase{"2.5", "3.5", "1.5"}, StepCase{"1.5", "2.5", "0.5"},
                                         StepCase{"0.5", "1.5", "1"}, StepCase{"1.0625", "2.0625", "0.0625"},
                                         StepCase{"99.5", "100.5", "98.5"}, StepCase{"100.5", "100", "99.5"},
                                         StepCase{"-0.5", "0.5", "1"}, StepCase{"2.3", "3.3", "1.2999999999999998"}),
                         stepName);

INSTANTIATE_TEST_SUITE_P(TypedForms, NumberBoxStepping,
                         testing::Values(StepCase{" 7 ", "8", "6"}, StepCase{"1e1", "11", "9"},
                                         StepCase{"\u2212" "3", "-2", "1"}),
                         stepName);

INSTANTIATE_TEST_SUITE_P(Huge, NumberBoxStepping,
                         testing::Values(StepCase{"1e20", "100", "100000000000000000000"},
                                         StepCase{"-1e20", "-100000000000000000000", "1"},
                                         StepCase{"2000000000000000", "100", "1999999999999999"},
                                         StepCase{"1.0000001", "2.0000001000000003", "0.00000010000000005838672"}),
                         stepName);

TEST(NumberBoxSteppingHuge, KeepsAValueTooLargeToStepByOne) {
    EXPECT_EQ(stepNumberDown("1e300"), std::string("1").append(300, '0'));
    EXPECT_EQ(stepNumberUp("-1e300"), std::string("-1").append(300, '0'));
    EXPECT_EQ(stepNumberUp("1.7976931348623157e308"), "100");
}

// A text that is no number names no puzzle; both buttons start over at 1.
INSTANTIATE_TEST_SUITE_P(NoNumber, NumberBoxStepping,
                         testing::Values(StepCase{"", "1", "1"}, StepCase{"abc", "1", "1"}, StepCase{"12abc", "1", "1"},
                                         StepCase{"nan", "1", "1"}, StepCase{"1e999", "1", "1"}),
                         stepName);

// Pressing up from the start walks through every whole number and stops at 100.
TEST(NumberBoxSteppingWalk, UpFromOneReachesEveryNumberToTheTopAndStays) {
    std::string box = "1";
    for (int expected = 2; expected <= 105; ++expected) {
        box = stepNumberUp(box);
        ASSERT_EQ(box, std::to_string(std::min(expected, 100)));
    }
    for (int expected = 99; expected >= -5; --expected) {
        box = stepNumberDown(box);
        ASSERT_EQ(box, std::to_string(std::max(expected, 1)));
    }
}

}  // namespace
}  // namespace kuorina
