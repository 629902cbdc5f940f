// The kept game's text: its format line, then one line a field, "name
// value", in a fixed order, each line ending in a line feed. The number
// box's text is percent-encoded, so that any text fits on its line.
#include "kept_game.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>
#include <vector>

#include "palette.h"

namespace kuorina {
namespace {

// The fields' names, in the order the lines hold them.
constexpr std::array<std::string_view, 12> NAMES{
    "puzzle", "filled", "answers", "swatch", "slot", "misses",
    "empty", "miss-box", "status", "seconds", "since", "number-box",
};

// By StatusMessage.
constexpr std::array<std::string_view, 4> STATUS_WORDS{"design", "new-game", "too-many-misses", "solved"};

constexpr char HEX[] = "0123456789ABCDEF";

// Printable ASCII stays as it is, but for the percent sign; every other
// byte is "%XX".
std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && c != '%') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0xF];
        }
    }
    return encoded;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] != '%') {
            if (byte <= 0x20 || byte >= 0x7F) return std::nullopt;  // would have been encoded
            decoded += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// A whole decimal integer within [lowest, highest]: digits with at most a
// leading minus, nothing else.
template <typename T>
std::optional<T> integer(std::string_view text, T lowest, T highest) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<bool> word(std::string_view text, std::string_view yes, std::string_view no) {
    if (text == yes) return true;
    if (text == no) return false;
    return std::nullopt;
}

// The swatch as a colour number: 0 for none chosen yet, 1..5 for the
// palette's; -1 for any other colour, which no game holds.
int swatchNumber(ColourValue colour) {
    if (colour == EMPTY_COLOUR) return 0;
    for (std::size_t slot = 0; slot < PALETTE.size(); ++slot) {
        if (PALETTE[slot] == colour) return static_cast<int>(slot) + 1;
    }
    return -1;
}

// The text's lines after the format line, each a field's value, or nullopt
// when the text is not of this format.
std::optional<std::array<std::string_view, NAMES.size()>> values(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() != NAMES.size() + 1 || lines[0] != KEPT_GAME_FORMAT) return std::nullopt;
    std::array<std::string_view, NAMES.size()> found;
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        const std::string_view line = lines[i + 1];
        if (line.size() <= NAMES[i].size() || !line.starts_with(NAMES[i]) || line[NAMES[i].size()] != ' ') {
            return std::nullopt;
        }
        found[i] = line.substr(NAMES[i].size() + 1);
    }
    return found;
}

}  // namespace

std::string keptGameText(const KeptGame& kept) {
    const GameRecord& game = kept.game;
    std::string filled;
    for (const bool cell : game.filled) filled += cell ? '1' : '0';
    const std::array<std::string, NAMES.size()> fields{
        std::to_string(game.puzzle),
        filled,
        game.answersVisible ? "shown" : "hidden",
        std::to_string(swatchNumber(game.swatchColour)),
        std::to_string(game.selectedSlot),
        std::to_string(game.missCount),
        std::to_string(game.emptyCellCount),
        game.missCountShown ? "count" : "design",
        std::string(STATUS_WORDS[static_cast<std::size_t>(game.status)]),
        std::to_string(game.elapsedSeconds),
        std::to_string(kept.countedSinceMs),
        percentEncoded(kept.numberBoxText),
    };
    std::string text = std::string(KEPT_GAME_FORMAT) + "\n";
    for (std::size_t i = 0; i < NAMES.size(); ++i) text += std::string(NAMES[i]) + " " + fields[i] + "\n";
    return text;
}

std::optional<KeptGame> readKeptGame(std::string_view text) {
    const auto fields = values(text);
    if (!fields) return std::nullopt;
    const auto& [puzzle, filled, answers, swatch, slot, misses, empty, missBox, status, seconds, since, numberBox] =
        *fields;
    using Short = std::int16_t;
    constexpr Short SHORTEST = std::numeric_limits<Short>::min();
    constexpr Short LONGEST = std::numeric_limits<Short>::max();

    KeptGame kept;
    GameRecord& game = kept.game;
    const auto puzzleNumber = integer<int>(puzzle, 0, 1000);
    const auto answersShown = word(answers, "shown", "hidden");
    const auto swatchNumber = integer<int>(swatch, 0, PALETTE_SIZE);
    const auto selectedSlot = integer<Short>(slot, SHORTEST, LONGEST);
    const auto missCount = integer<Short>(misses, SHORTEST, LONGEST);
    const auto emptyCells = integer<Short>(empty, SHORTEST, LONGEST);
    const auto countShown = word(missBox, "count", "design");
    const auto elapsed = integer<Short>(seconds, SHORTEST, LONGEST);
    const auto sinceMs = integer<std::int64_t>(since, 0, std::numeric_limits<std::int64_t>::max());
    auto boxText = percentDecoded(numberBox);
    if (!puzzleNumber || !answersShown || !swatchNumber || !selectedSlot || !missCount || !emptyCells ||
        !countShown || !elapsed || !sinceMs || !boxText || filled.size() != CELL_COUNT) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        if (filled[i] != '0' && filled[i] != '1') return std::nullopt;
        game.filled[i] = filled[i] == '1';
    }
    std::size_t statusIndex = 0;
    while (statusIndex < STATUS_WORDS.size() && STATUS_WORDS[statusIndex] != status) ++statusIndex;
    if (statusIndex == STATUS_WORDS.size()) return std::nullopt;

    game.puzzle = *puzzleNumber;
    game.answersVisible = *answersShown;
    game.swatchColour = *swatchNumber == 0 ? EMPTY_COLOUR : colourOfNumber(*swatchNumber);
    game.selectedSlot = *selectedSlot;
    game.missCount = *missCount;
    game.emptyCellCount = *emptyCells;
    game.missCountShown = *countShown;
    game.status = static_cast<StatusMessage>(statusIndex);
    game.elapsedSeconds = *elapsed;
    kept.countedSinceMs = *sinceMs;
    kept.numberBoxText = std::move(*boxText);
    return kept;
}

}  // namespace kuorina
