// Folds the box's text with NormalizeString before the shared rules read it.
#include "number_box.h"

#include <windows.h>

#include "number_text.h"
#include "wide_text.h"

namespace kuorina {
namespace {

std::string foldedForReading(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only estimates; a text that folds longer than the
    // estimate asks for more room, so retry with the size it reports.
    int length = NormalizeString(NormalizationKC, text.data(), size, nullptr, 0);
    std::wstring folded;
    while (length > 0) {
        folded.resize(static_cast<std::size_t>(length));
        length = NormalizeString(NormalizationKC, text.data(), size, folded.data(), length);
        if (length > 0) {
            folded.resize(static_cast<std::size_t>(length));
            return utf8Text(folded);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        length = -length;
    }
    // A text the normaliser refuses (an unpaired surrogate) is read as typed.
    return utf8Text(text);
}

}  // namespace

std::optional<double> numberFromBoxText(std::wstring_view text) { return numberFromText(foldedForReading(text)); }

std::wstring boxTextSteppedUp(std::wstring_view text) { return wideText(stepNumberUp(foldedForReading(text))); }

std::wstring boxTextSteppedDown(std::wstring_view text) { return wideText(stepNumberDown(foldedForReading(text))); }

}  // namespace kuorina
