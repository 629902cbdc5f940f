// Folds the box's text with NormalizeString before the shared rules read it.
#include "number_box.h"

#include <windows.h>

#include "number_text.h"
#include "wide_text.h"

namespace kuorina {
namespace {

constexpr int MAX_NORMALISE_ATTEMPTS = 4;

std::string foldedForReading(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only estimates; a text that folds longer than the
    // estimate asks for more room, so retry with the size it reports, a
    // few times and only while that grows, so that no answer of the
    // normaliser keeps the loop going.
    int length = NormalizeString(NormalizationKC, text.data(), size, nullptr, 0);
    std::wstring folded;
    for (int attempt = 0; attempt < MAX_NORMALISE_ATTEMPTS && length > 0; ++attempt) {
        folded.resize(static_cast<std::size_t>(length));
        const int result = NormalizeString(NormalizationKC, text.data(), size, folded.data(), length);
        if (result > 0) {
            folded.resize(static_cast<std::size_t>(result));
            return utf8Text(folded);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || -result <= length) break;
        length = -result;
    }
    // A text the normaliser refuses (an unpaired surrogate) is read as typed.
    return utf8Text(text);
}

}  // namespace

std::optional<double> numberFromBoxText(std::wstring_view text) { return numberFromText(foldedForReading(text)); }

std::wstring boxTextSteppedUp(std::wstring_view text) { return wideText(stepNumberUp(foldedForReading(text))); }

std::wstring boxTextSteppedDown(std::wstring_view text) { return wideText(stepNumberDown(foldedForReading(text))); }

}  // namespace kuorina
