// The number text against the C++ library's own conversions, value by
// value: the digits of plainNumberText against std::to_chars's shortest
// digits, and numberFromText against std::from_chars, where conversions go
// wrong: powers of two and their neighbours, powers of ten, subnormals, the
// exact midpoints between neighbouring doubles and texts just either side,
// very long texts, and seeded random values and texts.
//
// Each run prints its seed. KUORINA_NUMBER_SEED=<n> replays a run and
// KUORINA_NUMBER_COUNT=<n> sets how many random values (and a third as
// many random texts) it tries.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "number_text.h"

namespace kuorina {
namespace {

// The sanitizers run the same cases some ten times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr std::uint64_t DEFAULT_RANDOM_COUNT = 100'000;
#else
constexpr std::uint64_t DEFAULT_RANDOM_COUNT = 1'000'000;
#endif

// A mismatch is shown for the first few only.
constexpr int MISMATCHES_SHOWN = 10;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 10);
}

std::uint64_t runSeed() {
    static const std::uint64_t seed = [] {
        const std::uint64_t chosen = fromEnvironment("KUORINA_NUMBER_SEED", std::random_device{}());
        std::cout << "KUORINA_NUMBER_SEED=" << chosen << " replays this run\n";
        return chosen;
    }();
    return seed;
}

double nextUp(double value) { return std::nextafter(value, std::numeric_limits<double>::infinity()); }
double nextDown(double value) { return std::nextafter(value, -std::numeric_limits<double>::infinity()); }

std::string shortestScientific(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return std::string(buffer, end);
}

// A double's significant digits and the power of ten of the first.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool operator==(const Digits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Digits& d) {
    return out << (d.negative ? "-" : "") << d.digits << " at 10^" << d.exponent;
}

// The library's shortest digits, from its scientific form "-d.ddde-XX".
Digits libraryDigits(double value) {
    const std::string text = shortestScientific(value);
    Digits result;
    std::string_view rest = text;
    if (rest.front() == '-') {
        result.negative = true;
        rest.remove_prefix(1);
    }
    const std::size_t e = rest.find('e');
    for (const char c : rest.substr(0, e)) {
        if (c != '.') result.digits += c;
    }
    const std::string_view exponent = rest.substr(e + 1 + (rest[e + 1] == '+' ? 1 : 0));
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    return result;
}

// The digits a plain number text holds, or none if it is not in the plain
// form: an optional "-", digits without a leading zero or a lone "0" before
// an optional point, and after a point digits that do not end in a zero.
std::optional<Digits> plainTextDigits(std::string_view text) {
    Digits result;
    if (text.starts_with('-')) {
        result.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    if (whole.size() > 1 && whole.front() == '0') return std::nullopt;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return std::nullopt;

    std::string all = std::string(whole).append(fraction);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return std::nullopt;  // zero is not written this way
    result.exponent = static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
    all.erase(0, first);
    all.erase(all.find_last_not_of('0') + 1);
    result.digits = all;
    return result;
}

// What the library reads from a plain decimal text (ASCII, no '+' sign):
// its number, or none where it is out of a double's range.
std::optional<double> libraryNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string bitsOf(std::optional<double> value) {
    if (!value) return "no number";
    std::ostringstream out;
    out << std::hexfloat << *value;
    return out.str();
}

std::string shortened(std::string_view text) {
    constexpr std::size_t SHOWN = 80;
    if (text.size() <= SHOWN) return std::string(text);
    return std::string(text.substr(0, SHOWN)).append("... (").append(std::to_string(text.size())).append(" chars)");
}

// Counts the values and texts on which the number text and the library
// disagree, and shows the first few.
class Differences {
public:
    void write(double value) {
        if (value == 0) return;  // "0" either way, and no digits to compare
        ++tried_;
        const std::string text = plainNumberText(value);
        const std::optional<Digits> digits = plainTextDigits(text);
        const Digits expected = libraryDigits(value);
        if (digits == expected) return;
        if (++mismatches_ <= MISMATCHES_SHOWN) {
            ADD_FAILURE() << bitsOf(value) << " (" << shortestScientific(value) << ") is written \"" << shortened(text)
                          << "\", the library's digits are " << expected;
        }
    }
    void writeWithNeighbours(double value) {
        write(value);
        write(nextDown(value));
        write(nextUp(value));
    }
    void read(const std::string& text) {
        ++tried_;
        const std::optional<double> value = numberFromText(text);
        const std::optional<double> expected = libraryNumber(text);
        const auto bits = [](std::optional<double> v) { return v ? std::bit_cast<std::uint64_t>(*v) : 0; };
        if (value.has_value() == expected.has_value() && bits(value) == bits(expected)) return;
        if (++mismatches_ <= MISMATCHES_SHOWN) {
            ADD_FAILURE() << "\"" << shortened(text) << "\" reads as " << bitsOf(value) << ", the library's as "
                          << bitsOf(expected);
        }
    }
    ~Differences() {
        EXPECT_EQ(mismatches_, 0) << "of " << tried_ << " values and texts tried";
    }

private:
    std::uint64_t tried_ = 0;
    std::uint64_t mismatches_ = 0;
};

// Every finite double, from the low end of the subnormals to the top.
double randomFinite(std::mt19937_64& random) {
    for (;;) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value) && value != 0) return value;
    }
}

// --- Writing -------------------------------------------------------------

TEST(NumberTextAgainstTheLibrary, WritesPowersOfTwoAndTheirNeighbours) {
    Differences differences;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        differences.writeWithNeighbours(power);
        differences.writeWithNeighbours(-power);
    }
    differences.write(std::numeric_limits<double>::max());
    differences.write(std::numeric_limits<double>::lowest());
}

TEST(NumberTextAgainstTheLibrary, WritesPowersOfTenAndTheirNeighbours) {
    Differences differences;
    for (int exponent = -323; exponent <= 308; ++exponent) {
        const std::optional<double> power = libraryNumber("1e" + std::to_string(exponent));
        ASSERT_TRUE(power.has_value()) << exponent;
        differences.writeWithNeighbours(*power);
        differences.writeWithNeighbours(-*power);
    }
}

TEST(NumberTextAgainstTheLibrary, WritesSubnormals) {
    Differences differences;
    constexpr std::uint64_t SIGNIFICAND_BITS = 52;
    for (std::uint64_t bits = 1; bits <= 2000; ++bits) differences.write(std::bit_cast<double>(bits));
    differences.writeWithNeighbours(std::numeric_limits<double>::min());
    std::mt19937_64 random(runSeed());
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t significand = random() & ((std::uint64_t{1} << SIGNIFICAND_BITS) - 1);
        if (significand != 0) differences.write(std::bit_cast<double>(significand));
    }
}

// Random doubles have 16 or 17 digits; values with few digits at every
// magnitude are where a shortest form has rivals to choose from.
TEST(NumberTextAgainstTheLibrary, WritesRandomValues) {
    Differences differences;
    std::mt19937_64 random(runSeed() + 1);
    const std::uint64_t count = fromEnvironment("KUORINA_NUMBER_COUNT", DEFAULT_RANDOM_COUNT);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> exponent(-340, 310);
    for (std::uint64_t k = 0; k < count; ++k) {
        differences.write(randomFinite(random));
        if (k % 4 == 0) {
            const std::uint64_t digits = random() % static_cast<std::uint64_t>(std::pow(10.0, digitCount(random)));
            const std::optional<double> few = libraryNumber(std::to_string(digits) + "e" + std::to_string(exponent(random)));
            if (few && *few != 0) differences.write(*few);
        }
    }
}

// --- Reading -------------------------------------------------------------

// The exact decimal digits of a long double, as "d.ddd" and the power of
// ten of the first; x86's long double holds the midpoint of two
// neighbouring doubles exactly.
struct ExactDecimal {
    std::string digits;  // without the point
    int exponent = 0;
};

ExactDecimal exactDecimal(long double value) {
    static_assert(std::numeric_limits<long double>::digits >= std::numeric_limits<double>::digits + 1,
                  "the midpoints need a wider long double");
    std::string buffer(1200, '\0');
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                   1100)
                         .ptr;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    ExactDecimal result;
    result.digits.assign(1, text[0]).append(text.substr(2, e - 2));
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    const std::string_view exponent = text.substr(e + 1 + (text[e + 1] == '+' ? 1 : 0));
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    return result;
}

std::string scientificText(std::string_view sign, std::string_view digits, int exponent) {
    std::string text(sign);
    text.append(1, digits[0]);
    if (digits.size() > 1) text.append(1, '.').append(digits.substr(1));
    return text.append("e").append(std::to_string(exponent));
}

// The digits of a decimal with one more unit far past its last digit,
// or one less (borrowing through the zeros put after it).
std::string justAbove(std::string digits) { return digits.append("0001"); }
std::string justBelow(std::string digits) {
    digits.append("0000");
    std::size_t at = digits.size() - 1;
    for (; digits[at] == '0'; --at) digits[at] = '9';
    --digits[at];
    return digits;
}

// The midpoint between a positive double and the next one up, exactly,
// written as it is and just either side, with either sign.
void readAroundMidpoint(Differences& differences, double value) {
    const long double next = value == std::numeric_limits<double>::max() ? std::ldexp(1.0L, 1024) : nextUp(value);
    const ExactDecimal middle = exactDecimal(value + (next - value) / 2);
    for (const std::string_view sign : {"", "-"}) {
        differences.read(scientificText(sign, middle.digits, middle.exponent));
        differences.read(scientificText(sign, justAbove(middle.digits), middle.exponent));
        differences.read(scientificText(sign, justBelow(middle.digits), middle.exponent));
    }
}

TEST(NumberTextAgainstTheLibrary, ReadsMidpointsAndTextsJustPastThem) {
    Differences differences;
    // Below the smallest subnormal, and where the exponent steps.
    readAroundMidpoint(differences, 0);
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        readAroundMidpoint(differences, nextDown(power));
        readAroundMidpoint(differences, power);
    }
    readAroundMidpoint(differences, std::numeric_limits<double>::max());
    std::mt19937_64 random(runSeed() + 2);
    for (int k = 0; k < 20000; ++k) readAroundMidpoint(differences, std::fabs(randomFinite(random)));
}

TEST(NumberTextAgainstTheLibrary, ReadsPowersOfTenInEveryForm) {
    Differences differences;
    for (int exponent = -400; exponent <= 400; ++exponent) {
        differences.read("1e" + std::to_string(exponent));
        differences.read("-1E" + std::to_string(exponent));
        differences.read(exponent < 0 ? std::string("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append("1")
                                      : std::string("1").append(static_cast<std::size_t>(exponent), '0'));
        differences.read("0.0000000001e" + std::to_string(exponent + 10));
        differences.read("10000000000e" + std::to_string(exponent - 10));
    }
}

// Digits far beyond the seventeen a double needs still count, in any
// number, before or after the point.
TEST(NumberTextAgainstTheLibrary, ReadsVeryLongTexts) {
    Differences differences;
    std::mt19937_64 random(runSeed() + 3);
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> length(18, 5000);
    std::uniform_int_distribution<int> exponent(-700, 400);
    for (int k = 0; k < 2000; ++k) {
        std::string digits(static_cast<std::size_t>(length(random)), '0');
        for (char& c : digits) c = static_cast<char>(digit(random));
        differences.read(digits);
        differences.read("0." + digits);
        differences.read(std::string(digits).insert(digits.size() / 2, 1, '.').append("e").append(
            std::to_string(exponent(random))));
        // A double's digits, then a one far past them.
        const std::string shortest = shortestScientific(std::fabs(randomFinite(random)));
        const std::size_t e = shortest.find('e');
        differences.read(shortest.substr(0, e) + std::string(digits.size(), '0') + "1" + shortest.substr(e));
        differences.read(std::string(digits.size(), '0') + shortest);
    }
}

TEST(NumberTextAgainstTheLibrary, ReadsRandomTexts) {
    Differences differences;
    std::mt19937_64 random(runSeed() + 4);
    const std::uint64_t count = fromEnvironment("KUORINA_NUMBER_COUNT", DEFAULT_RANDOM_COUNT) / 3;
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> exponent(-360, 330);
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::uint64_t shape = random();
        std::string text = shape & 1 ? "-" : "";
        std::string digits(static_cast<std::size_t>(length(random)), '0');
        for (char& c : digits) c = static_cast<char>(digit(random));
        if (shape & 2) digits.insert(random() % (digits.size() + 1), 1, '.');
        text += digits;
        if (shape & 4) text.append(shape & 8 ? "e" : "E").append(std::to_string(exponent(random)));
        if (text == "." || text == "-.") continue;
        differences.read(text);
        // The library's own text of a random double reads back as it.
        differences.read(shortestScientific(randomFinite(random)));
    }
}

}  // namespace
}  // namespace kuorina
