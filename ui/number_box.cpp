// Reads and writes the puzzle-number box's text without the C library's
// locale, so that the box behaves the same on every system.
#include "number_box.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kuorina {
namespace {

// Fixed digits from 0.000001 up to below 1e15; beyond, the exponent form,
// where fixed digits would run long or claim precision a double lacks.
constexpr double FIXED_MAGNITUDE_MIN = 1e-6;
constexpr double FIXED_MAGNITUDE_END = 1e15;

// Enough for 17 significant digits behind six leading zeros, or an exponent form.
constexpr int NUMBER_TEXT_BUFFER = 40;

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
    if (value == 0) return QStringLiteral("0");  // also -0, which would print its sign
    char buffer[NUMBER_TEXT_BUFFER];
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude >= FIXED_MAGNITUDE_MIN && magnitude < FIXED_MAGNITUDE_END;
    // Without a precision, to_chars writes the shortest digits that read
    // back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!fixed) {
        // "1e+20" and "1e-07" become "1e20" and "1e-7".
        static const QRegularExpression exponent(QStringLiteral("e\\+?(-?)0*(\\d)"));
        text.replace(exponent, QStringLiteral("e\\1\\2"));
    }
    return text;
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
