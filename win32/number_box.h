// The number box's text as the shared number rules read it: folded with the
// system's compatibility normaliser (NFKC) first, so that full-width digits,
// signs, points and blanks typed through the Japanese IME count as ASCII.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuorina {

std::optional<double> numberFromBoxText(std::wstring_view text);
std::wstring boxTextSteppedUp(std::wstring_view text);
std::wstring boxTextSteppedDown(std::wstring_view text);

}  // namespace kuorina
