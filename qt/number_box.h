// The puzzle-number box as Qt holds it: what the player typed, folded with
// Qt's compatibility normaliser, then read and written by the shared rules.
#pragma once

#include <QString>
#include <optional>

namespace kuorina {

// The number the player typed, or none: full-width digits, signs, points
// and blanks, as a Japanese input method types them, read as their ASCII
// forms ("２．５" is 2.5).
std::optional<double> numberFromBoxText(const QString& text);

// The box's new text after the up (▲) or down (▼) button.
QString boxTextSteppedUp(const QString& text);
QString boxTextSteppedDown(const QString& text);

}  // namespace kuorina
