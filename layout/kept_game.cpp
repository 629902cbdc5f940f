// The kept game's text: its format line, then one line a field, "name
// value", in a fixed order, each line ending in a line feed. Every field but
// two is a whole number within its bounds; the board is a row of 25 digits,
// 1 for a filled cell, and the number box's text is percent-encoded, so that
// any text fits on its line.
#include "kept_game.h"

#include <array>
#include <limits>

#include "palette.h"

namespace kuorina {
namespace {

constexpr std::int64_t SHORTEST = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t LONGEST = std::numeric_limits<std::int16_t>::max();

// The whole-number fields, in the order of their lines, each in the bounds
// of its type: whether a game could stand so is the record's to say.
enum Number : std::size_t { PUZZLE, ANSWERS, SWATCH, SLOT, MISSES, EMPTY, MISS_BOX, STATUS, SECONDS, SINCE, NUMBERS };

struct NumberField {
    std::string_view name;
    std::int64_t lowest;
    std::int64_t highest;
};

constexpr std::array<NumberField, NUMBERS> NUMBER_FIELDS{{
    {"puzzle", 0, LONGEST},
    {"answers", 0, 1},   // 1: shown
    {"swatch", 0, PALETTE_SIZE},  // its colour number, 0 for none chosen yet
    {"slot", SHORTEST, LONGEST},
    {"misses", SHORTEST, LONGEST},
    {"empty", SHORTEST, LONGEST},
    {"miss-box", 0, 1},  // 1: the count, 0: the design's text
    {"status", 0, 3},    // a StatusMessage
    {"seconds", SHORTEST, LONGEST},
    {"since", 0, std::numeric_limits<std::int64_t>::max()},
}};

constexpr std::string_view FILLED = "filled";
constexpr std::string_view NUMBER_BOX_TEXT = "number-box";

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

// A whole decimal number within the field's bounds: digits with at most a
// leading minus, nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text, const NumberField& field) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // Eighteen digits hold any time in milliseconds, and cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < field.lowest || value > field.highest) return std::nullopt;
    return value;
}

// The swatch as a colour number; -1 for a colour no game holds there.
std::int64_t swatchNumber(ColourValue colour) {
    if (colour == EMPTY_COLOUR) return 0;
    for (std::size_t slot = 0; slot < PALETTE.size(); ++slot) {
        if (PALETTE[slot] == colour) return static_cast<std::int64_t>(slot) + 1;
    }
    return -1;
}

// Reads the text's lines one by one.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next line, or nullopt where none ends in a line feed.
    std::optional<std::string_view> next() {
        const std::size_t end = text_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        return line;
    }
    // The value of the next line, if it is the field `name`'s.
    std::optional<std::string_view> value(std::string_view name) {
        const std::optional<std::string_view> line = next();
        if (!line || line->size() <= name.size() || !line->starts_with(name) || (*line)[name.size()] != ' ') {
            return std::nullopt;
        }
        return line->substr(name.size() + 1);
    }
    bool done() const { return text_.empty(); }

private:
    std::string_view text_;
};

}  // namespace

std::string keptGameText(const KeptGame& kept) {
    const GameRecord& game = kept.game;
    const std::array<std::int64_t, NUMBERS> numbers{
        game.puzzle,    game.answersVisible ? 1 : 0,  swatchNumber(game.swatchColour),
        game.selectedSlot, game.missCount,           game.emptyCellCount,
        game.missCountShown ? 1 : 0, static_cast<std::int64_t>(game.status), game.elapsedSeconds,
        kept.countedSinceMs,
    };
    std::string text = std::string(KEPT_GAME_FORMAT) + "\n";
    for (std::size_t i = 0; i < NUMBERS; ++i) {
        text += std::string(NUMBER_FIELDS[i].name) + " " + std::to_string(numbers[i]) + "\n";
    }
    text += std::string(FILLED) + " ";
    for (const bool cell : game.filled) text += cell ? '1' : '0';
    text += "\n" + std::string(NUMBER_BOX_TEXT) + " " + percentEncoded(kept.numberBoxText) + "\n";
    return text;
}

std::optional<KeptGame> readKeptGame(std::string_view text) {
    Lines lines(text);
    if (lines.next() != KEPT_GAME_FORMAT) return std::nullopt;
    std::array<std::int64_t, NUMBERS> numbers{};
    for (std::size_t i = 0; i < NUMBERS; ++i) {
        const std::optional<std::string_view> value = lines.value(NUMBER_FIELDS[i].name);
        const std::optional<std::int64_t> number = value ? wholeNumber(*value, NUMBER_FIELDS[i]) : std::nullopt;
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    const std::optional<std::string_view> filled = lines.value(FILLED);
    const std::optional<std::string_view> box = lines.value(NUMBER_BOX_TEXT);
    std::optional<std::string> boxText = box ? percentDecoded(*box) : std::nullopt;
    if (!filled || filled->size() != CELL_COUNT || !boxText || !lines.done()) return std::nullopt;

    KeptGame kept;
    GameRecord& game = kept.game;
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        if ((*filled)[i] != '0' && (*filled)[i] != '1') return std::nullopt;
        game.filled[i] = (*filled)[i] == '1';
    }
    const auto shortNumber = [&numbers](Number field) { return static_cast<std::int16_t>(numbers[field]); };
    game.puzzle = static_cast<int>(numbers[PUZZLE]);
    game.answersVisible = numbers[ANSWERS] == 1;
    game.swatchColour = numbers[SWATCH] == 0 ? EMPTY_COLOUR : colourOfNumber(static_cast<int>(numbers[SWATCH]));
    game.selectedSlot = shortNumber(SLOT);
    game.missCount = shortNumber(MISSES);
    game.emptyCellCount = shortNumber(EMPTY);
    game.missCountShown = numbers[MISS_BOX] == 1;
    game.status = static_cast<StatusMessage>(numbers[STATUS]);
    game.elapsedSeconds = shortNumber(SECONDS);
    kept.countedSinceMs = numbers[SINCE];
    kept.numberBoxText = std::move(*boxText);
    return kept;
}

}  // namespace kuorina
