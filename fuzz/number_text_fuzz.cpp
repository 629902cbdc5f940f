// Fuzzes the number box's reading of a folded text as a number, with any
// bytes: a result is no number or a finite double whose plain text reads
// back, and a plain ASCII decimal reads as the C library reads it.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "number_text.h"

namespace kuorina {
namespace {

[[noreturn]] void fail(const char* rule, const std::string& text) {
    std::fprintf(stderr, "rule broken for text \"%s\": %s\n", text.c_str(), rule);
    std::abort();
}

#define REQUIRE(condition)                    \
    do {                                      \
        if (!(condition)) fail(#condition, text); \
    } while (false)

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The same grammar written the simplest way, for ASCII texts only: blanks,
// a sign, digits with at most one point and at least one digit, an optional
// exponent with digits, blanks. Gives the body without the blanks.
std::optional<std::string> referenceDecimal(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isAsciiBlank(text[begin])) ++begin;
    while (end > begin && isAsciiBlank(text[end - 1])) --end;
    const std::string body = text.substr(begin, end - begin);
    std::size_t at = 0;
    if (at < body.size() && (body[at] == '+' || body[at] == '-')) ++at;
    int digits = 0, points = 0;
    for (; at < body.size() && (isDigit(body[at]) || body[at] == '.'); ++at) {
        if (body[at] == '.') ++points;
        else ++digits;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
        ++at;
        if (at < body.size() && (body[at] == '+' || body[at] == '-')) ++at;
        int exponentDigits = 0;
        for (; at < body.size() && isDigit(body[at]); ++at) ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (at != body.size()) return std::nullopt;
    return body;
}

bool hasNonZeroDigit(const std::string& decimal) {
    for (char c : decimal) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

void checkAgainstReference(const std::string& bytes, const std::optional<double>& value, const std::string& text) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return;
    }
    const std::optional<std::string> decimal = referenceDecimal(bytes);
    if (!decimal) {
        REQUIRE(!value.has_value());
        return;
    }
    errno = 0;
    const double expected = std::strtod(decimal->c_str(), nullptr);
    if (std::isinf(expected) || (expected == 0 && hasNonZeroDigit(*decimal))) {
        REQUIRE(!value.has_value());  // beyond the range of a double either way
        return;
    }
    // Subnormal results are where C libraries disagree on out-of-range.
    if (std::fpclassify(expected) == FP_SUBNORMAL) return;
    REQUIRE(value.has_value());
    REQUIRE(*value == expected);
}

// The plain text of a number reads back as the very same double, and the
// text it makes again is the same text.
void checkReadsBack(double value, const std::string& text) {
    const std::string plain = plainNumberText(value);
    const std::optional<double> readBack = numberFromText(plain);
    REQUIRE(readBack.has_value());
    REQUIRE(*readBack == value);
    REQUIRE(plainNumberText(*readBack) == plain);
    REQUIRE(!plain.starts_with(' ') && plain != "-0");
    REQUIRE(plain.find_first_of("eE") == std::string::npos);
}

void run(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = numberFromText(text);
    if (value) {
        REQUIRE(std::isfinite(*value));
        checkReadsBack(*value, text);
    }
    checkAgainstReference(text, value, text);
}

}  // namespace
}  // namespace kuorina

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kuorina::run(data, size);
    return 0;
}
