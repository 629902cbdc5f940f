// Reads and writes the puzzle-number box's text without the C library's
// locale, so that the box behaves the same on every system. Small libraries
// do the arithmetic: fast_float reads a decimal correctly rounded, and
// dragonbox (with its compact table) finds a double's shortest round-trip
// digits, which are laid out here as plain decimal digits. The WebAssembly
// build reads with wasi-libc's strtod instead, which rounds as correctly:
// fast_float's table of powers of five would be a third of the module.
#include "number_text.h"

#include <dragonbox/dragonbox.h>

#if KUORINA_READS_DECIMALS_WITH_STRTOD
#include <cstdlib>
#else
#include <fast_float/fast_float.h>
#endif

#include <charconv>
#include <cmath>
#include <system_error>

namespace kuorina {
namespace {

// U+2212 MINUS SIGN in UTF-8. Japanese input methods give the minus as
// U+FF0D, which NFKC folds, or as U+2212, which it keeps; the two are the
// same key and the same JIS character.
constexpr std::string_view MINUS_SIGN = "\xE2\x88\x92";

// The most decimal digits of a 64-bit significand.
constexpr int SIGNIFICAND_DIGITS = 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A text that is one plain decimal number, split at its sign.
struct PlainDecimal {
    bool negative = false;
    std::string_view magnitude;  // digits, an optional point and exponent
    bool anyDigitNonZero = false;
};

// Steps over the digits from `at` on; says how many there were and whether
// any of them is not a zero.
std::size_t skipDigits(std::string_view text, std::size_t& at, bool& anyNonZero) {
    const std::size_t start = at;
    for (; at < text.size() && isDigit(text[at]); ++at) anyNonZero = anyNonZero || text[at] != '0';
    return at - start;
}

// The text as one plain decimal number, or none. The readers alone would
// also take "inf", "nan" and the leading part of "12abc", and no sign but
// '-'.
std::optional<PlainDecimal> plainDecimal(std::string_view text) {
    PlainDecimal decimal;
    if (text.starts_with(MINUS_SIGN)) {
        decimal.negative = true;
        text.remove_prefix(MINUS_SIGN.size());
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        decimal.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::size_t at = 0;
    std::size_t digits = skipDigits(text, at, decimal.anyDigitNonZero);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(text, at, decimal.anyDigitNonZero);
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        bool exponentNonZero = false;
        if (skipDigits(text, at, exponentNonZero) == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    decimal.magnitude = text;
    return decimal;
}

// The double nearest to a plain decimal's magnitude (digits, an optional
// point and exponent), or none if the reader stops short of its end.
std::optional<double> nearestDouble(std::string_view magnitude) {
#if KUORINA_READS_DECIMALS_WITH_STRTOD
    // The module's C library has the C locale alone, whose point is '.'.
    const std::string text(magnitude);
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return std::nullopt;
    return value;
#else
    double value = 0;
    const char* end = magnitude.data() + magnitude.size();
    const auto [stop, error] = fast_float::from_chars(magnitude.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
#endif
}

}  // namespace

std::optional<double> numberFromText(std::string_view text) {
    const std::optional<PlainDecimal> decimal = plainDecimal(trimmed(text));
    if (!decimal) return std::nullopt;
    const std::optional<double> magnitude = nearestDouble(decimal->magnitude);
    if (!magnitude) return std::nullopt;
    // Both readers round a number beyond a double's range to infinity, or to
    // zero (strtod also sets errno, which says the same of a subnormal); as
    // for the C++ library's reader, such a text holds no number (a zero
    // written with any exponent still is one).
    if (std::isinf(*magnitude) || (*magnitude == 0 && decimal->anyDigitNonZero)) return std::nullopt;
    return decimal->negative ? -*magnitude : *magnitude;
}

std::string plainNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";  // also -0, which would print its sign
    // The shortest digits that read back as the same double, as an integer
    // and a power of ten, without trailing zeros.
    namespace policy = jkj::dragonbox::policy;
    const auto decimal = jkj::dragonbox::to_decimal(value, policy::sign::ignore, policy::cache::compact);
    char digitBuffer[SIGNIFICAND_DIGITS];
    const auto written = std::to_chars(digitBuffer, digitBuffer + sizeof digitBuffer, decimal.significand);
    const std::string_view digits(digitBuffer, static_cast<std::size_t>(written.ptr - digitBuffer));

    // The digits before the point: the last digit stands at 10^exponent.
    const auto count = static_cast<long long>(digits.size());
    const long long whole = count + decimal.exponent;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about
    // concatenations of temporaries here.
    std::string text;
    if (value < 0) text += '-';
    if (whole <= 0) {
        text.append("0.").append(static_cast<std::size_t>(-whole), '0').append(digits);
    } else if (whole >= count) {
        text.append(digits).append(static_cast<std::size_t>(whole - count), '0');
    } else {
        const auto point = static_cast<std::size_t>(whole);
        text.append(digits.substr(0, point)).append(1, '.').append(digits.substr(point));
    }
    return text;
}

// A text that is no number names no puzzle; both buttons start it over at
// the lowest step.
std::string stepNumberUp(std::string_view boxText) {
    const std::optional<double> value = numberFromText(boxText);
    if (!value) return plainNumberText(NUMBER_STEP_MIN);
    return plainNumberText(*value >= NUMBER_STEP_MAX ? NUMBER_STEP_MAX : *value + 1);
}

std::string stepNumberDown(std::string_view boxText) {
    const std::optional<double> value = numberFromText(boxText);
    if (!value) return plainNumberText(NUMBER_STEP_MIN);
    return plainNumberText(*value <= NUMBER_STEP_MIN ? NUMBER_STEP_MIN : *value - 1);
}

}  // namespace kuorina
