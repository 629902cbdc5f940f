// Reads and writes the puzzle-number box's text without the C library's
// locale, so that the box behaves the same on every system.
#include "number_box.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kuorina {
namespace {

// A double needs at most 17 significant digits and a 3-digit exponent.
constexpr int NUMBER_TEXT_BUFFER = 32;

// Every decimal of up to 15 significant digits comes back unchanged from a
// double, so showing no more hides the binary rounding of a step: 2.3 - 1 is
// 1.2999999999999998 in binary and shows as 1.3.
constexpr int SIGNIFICANT_DIGITS = 15;

// Fixed digits from 0.000001 up to 999999999999999; beyond, the exponent form.
constexpr int FIXED_EXPONENT_MIN = -6;
constexpr int FIXED_EXPONENT_END = SIGNIFICANT_DIGITS;

// Japanese input methods give the minus as U+FF0D, which NFKC folds, or as
// U+2212, which it keeps; the two are the same key and the same JIS character.
constexpr char16_t MINUS_SIGN = u'\u2212';

// A text as the player means it: full-width forms and the ideographic space
// folded to ASCII, blanks around the number dropped.
QString foldedForReading(const QString& text) {
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.replace(QChar(MINUS_SIGN), QLatin1Char('-'));
    return folded.trimmed();
}

bool isDigitAt(QStringView text, qsizetype at) {
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

// Appends the digits from `at` onward to `out` and returns how many there were.
qsizetype takeDigits(QStringView text, qsizetype& at, std::string& out) {
    const qsizetype start = at;
    for (; isDigitAt(text, at); ++at) out += static_cast<char>(text[at].unicode());
    return at - start;
}

// The text rewritten for std::from_chars if the whole of it is one decimal
// number, else none. from_chars alone would also take "inf", "nan" and the
// leading part of "12abc", and refuses a leading '+'.
std::optional<std::string> plainDecimal(QStringView text) {
    std::string out;
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        if (text[at] == u'-') out += '-';
        ++at;
    }
    qsizetype digits = takeDigits(text, at, out);
    if (at < text.size() && text[at] == u'.') {
        ++at;
        std::string fraction;
        digits += takeDigits(text, at, fraction);
        if (!fraction.empty()) out += '.' + fraction;
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        out += 'e';
        ++at;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) out += static_cast<char>(text[at++].unicode());
        if (takeDigits(text, at, out) == 0) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return out;
}

QString fixedText(bool negative, const std::string& digits, int exponent) {
    const int integerDigits = exponent + 1;
    const int digitCount = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (integerDigits <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (integerDigits >= digitCount) {
        text += digits + std::string(static_cast<std::size_t>(integerDigits - digitCount), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(integerDigits)) + '.' +
                digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return QString::fromStdString(text);
}

QString exponentText(bool negative, const std::string& digits, int exponent) {
    std::string text = negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1) text += '.' + digits.substr(1);
    text += 'e' + std::to_string(exponent);
    return QString::fromStdString(text);
}

}  // namespace

std::optional<double> numberFromText(const QString& text) {
    const QString folded = foldedForReading(text);
    const std::optional<std::string> decimal = plainDecimal(folded);
    if (!decimal) return std::nullopt;
    double value = 0;
    const char* end = decimal->data() + decimal->size();
    const auto [stop, error] = std::from_chars(decimal->data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString plainNumberText(double value) {
    char buffer[NUMBER_TEXT_BUFFER];
    if (!std::isfinite(value)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return QString::fromLatin1(buffer, result.ptr - buffer);
    }
    if (value == 0) return QStringLiteral("0");  // also -0, which would print its sign

    // "d.ddddde±x" with 15 digits; next to the largest doubles the rounding
    // would overflow on reading back, and there the shortest exact digits serve.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                             SIGNIFICANT_DIGITS - 1)
                   .ptr;
    double readBack = 0;
    if (std::from_chars(buffer, end, readBack).ec != std::errc()) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    }

    const std::string scientific(buffer, end);
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (std::size_t at = negative ? 1 : 0; at < mark; ++at) {
        if (scientific[at] != '.') digits += scientific[at];
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    std::size_t exponentStart = mark + 1;
    if (scientific[exponentStart] == '+') ++exponentStart;
    int exponent = 0;
    std::from_chars(scientific.data() + exponentStart, scientific.data() + scientific.size(), exponent);

    if (exponent >= FIXED_EXPONENT_MIN && exponent < FIXED_EXPONENT_END) return fixedText(negative, digits, exponent);
    return exponentText(negative, digits, exponent);
}

// A text that is no number names no puzzle; both buttons start it over at
// the lowest step.
QString stepNumberUp(const QString& boxText) {
    const std::optional<double> value = numberFromText(boxText);
    if (!value) return plainNumberText(NUMBER_STEP_MIN);
    return plainNumberText(*value >= NUMBER_STEP_MAX ? NUMBER_STEP_MAX : *value + 1);
}

QString stepNumberDown(const QString& boxText) {
    const std::optional<double> value = numberFromText(boxText);
    if (!value) return plainNumberText(NUMBER_STEP_MIN);
    return plainNumberText(*value <= NUMBER_STEP_MIN ? NUMBER_STEP_MIN : *value - 1);
}

}  // namespace kuorina
