// Reads and writes the puzzle-number box's text without the C library's
// locale, so that the box behaves the same on every system.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kuorina {
namespace {

// 17 significant digits, a point and an exponent of up to three digits.
constexpr int SCIENTIFIC_TEXT_BUFFER = 32;

// U+2212 MINUS SIGN in UTF-8. Japanese input methods give the minus as
// U+FF0D, which NFKC folds, or as U+2212, which it keeps; the two are the
// same key and the same JIS character.
constexpr std::string_view MINUS_SIGN = "\xE2\x88\x92";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Appends the digits from `at` onward to `out` and returns how many there were.
std::size_t takeDigits(std::string_view text, std::size_t& at, std::string& out) {
    const std::size_t start = at;
    for (; at < text.size() && isDigit(text[at]); ++at) out += text[at];
    return at - start;
}

// The text rewritten for std::from_chars if the whole of it is one decimal
// number, else none. from_chars alone would also take "inf", "nan" and the
// leading part of "12abc", and refuses a leading '+'.
std::optional<std::string> plainDecimal(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    if (text.starts_with(MINUS_SIGN)) {
        out += '-';
        at = MINUS_SIGN.size();
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') out += '-';
        at = 1;
    }
    std::size_t digits = takeDigits(text, at, out);
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::string fraction;
        digits += takeDigits(text, at, fraction);
        if (!fraction.empty()) out += '.' + fraction;
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        out += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) out += text[at++];
        if (takeDigits(text, at, out) == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> numberFromText(std::string_view text) {
    const std::optional<std::string> decimal = plainDecimal(trimmed(text));
    if (!decimal) return std::nullopt;
    double value = 0;
    const char* end = decimal->data() + decimal->size();
    const auto [stop, error] = std::from_chars(decimal->data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string plainNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";  // also -0, which would print its sign
    // Without a precision, to_chars writes the shortest digits that read
    // back as the same double; in scientific form they come with their
    // exponent, and are then laid out as plain decimal digits. (Its fixed
    // form would write every digit of the exact binary value of a large
    // number: 1e300 as "1000000000000000052504760255204420...".)
    char buffer[SCIENTIFIC_TEXT_BUFFER];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);

    // The digits before the point: the first digit stands at 10^exponent.
    const long long whole = static_cast<long long>(exponent) + 1;
    const auto count = static_cast<long long>(digits.size());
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
        text.append(digits, 0, point).append(1, '.').append(digits, point);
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
