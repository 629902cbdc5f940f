// The kept game's text against one written down by hand, any number box
// text through it and back, and the texts of another version or damaged
// that must read as nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "kept_game.h"
#include "palette.h"

namespace kuorina {
namespace {

// Puzzle 1 with two cells placed, the answers hidden, yellow chosen by its
// press and the swatch's own (slot 9), three misses, 65 seconds, typed "１2 ".
constexpr std::string_view WRITTEN = "kuorina-game 1\n"
                                     "puzzle 1\n"
                                     "answers 0\n"
                                     "swatch 3\n"
                                     "slot 9\n"
                                     "misses 3\n"
                                     "empty 19\n"
                                     "miss-box 1\n"
                                     "status 1\n"
                                     "seconds 65\n"
                                     "since 1764579600500\n"
                                     "filled 0110010010001000000000001\n"
                                     "number-box %EF%BC%912%20\n";

KeptGame writtenGame() {
    KeptGame kept;
    GameRecord& game = kept.game;
    game.puzzle = 1;
    for (const int cell : {1, 2, 5, 8, 12, 24}) game.filled[static_cast<std::size_t>(cell)] = true;
    game.answersVisible = false;
    game.swatchColour = PALETTE[2];
    game.selectedSlot = 9;
    game.missCount = 3;
    game.emptyCellCount = 19;
    game.missCountShown = true;
    game.status = StatusMessage::NewGame;
    game.elapsedSeconds = 65;
    kept.countedSinceMs = 1764579600500;
    kept.numberBoxText = "１2 ";
    return kept;
}

TEST(KeptGame, IsWrittenAndReadAsWrittenDown) {
    EXPECT_EQ(keptGameText(writtenGame()), WRITTEN);
    EXPECT_EQ(readKeptGame(WRITTEN), writtenGame());
}

TEST(KeptGame, KeepsAnyNumberBoxText) {
    for (const std::string_view text : {"", "1", "100%", "%41", "a b\tc", "第　１問", "-1e5", "\x7f\x01\xff"}) {
        KeptGame kept = writtenGame();
        kept.numberBoxText = text;
        const std::string written = keptGameText(kept);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 13) << text;
        const std::optional<KeptGame> read = readKeptGame(written);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->numberBoxText, text);
    }
}

TEST(KeptGame, KeepsEveryStatusAndTheOpeningClock) {
    const std::pair<StatusMessage, std::string_view> statuses[] = {
        {StatusMessage::Design, "status 0\n"},
        {StatusMessage::NewGame, "status 1\n"},
        {StatusMessage::TooManyMisses, "status 2\n"},
        {StatusMessage::Solved, "status 3\n"},
    };
    for (const auto& [status, line] : statuses) {
        KeptGame kept = writtenGame();
        kept.game.status = status;
        kept.game.elapsedSeconds = -1;
        const std::string written = keptGameText(kept);
        EXPECT_NE(written.find(line), std::string::npos) << line;
        EXPECT_NE(written.find("seconds -1\n"), std::string::npos);
        EXPECT_EQ(readKeptGame(written), kept) << line;
    }
}

// The written text with one line replaced ("" drops it), or with a text put
// in the place of the whole.
std::string changed(std::string_view name, std::string_view line) {
    std::string text(WRITTEN);
    const std::size_t at = text.find(std::string(name) + " ");
    const std::size_t end = text.find('\n', at) + 1;
    return text.replace(at, end - at, line.empty() ? "" : std::string(line) + "\n");
}

struct Unreadable {
    const char* name;
    std::string text;
};

void PrintTo(const Unreadable& unreadable, std::ostream* out) { *out << unreadable.name; }

class UnreadableText : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableText, ReadsAsNothing) { EXPECT_EQ(readKeptGame(GetParam().text), std::nullopt); }

const Unreadable UNREADABLE[] = {
    {"Empty", ""},
    {"AnotherVersion", "kuorina-game 2" + std::string(WRITTEN.substr(WRITTEN.find('\n')))},
    {"AnotherProgram", "{\"puzzle\":1}"},
    {"CutShort", std::string(WRITTEN.substr(0, WRITTEN.size() - 1))},
    {"CutAtALine", std::string(WRITTEN.substr(0, WRITTEN.find("filled")))},
    {"ALineMore", std::string(WRITTEN) + "extra 1\n"},
    {"WindowsLineEnds", changed("misses", "misses 3\r")},
    {"LineDropped", changed("slot", "")},
    {"LinesSwapped", changed("misses", "empty 19") + ""},
    {"NameWithoutValue", changed("misses", "misses")},
    {"NotANumber", changed("misses", "misses three")},
    {"NumberWithTrail", changed("misses", "misses 3x")},
    {"NumberWithPlus", changed("misses", "misses +3")},
    {"NumberBeyondItsType", changed("seconds", "seconds 32768")},
    {"PuzzleBeyondReason", changed("puzzle", "puzzle 99999999999")},
    {"SwatchOfNoColour", changed("swatch", "swatch 6")},
    {"ShortBoard", changed("filled", "filled 011001001000100000000000")},
    {"BoardOfOtherMarks", changed("filled", "filled 01100100100010000000000x1")},
    {"UnknownStatus", changed("status", "status 4")},
    {"UnknownAnswers", changed("answers", "answers 2")},
    {"NegativeSince", changed("since", "since -5")},
    {"BadEscape", changed("number-box", "number-box %G1")},
    {"LowerCaseEscape", changed("number-box", "number-box %ef%bc%91")},
    {"CutEscape", changed("number-box", "number-box 1%4")},
    {"RawSpaceInTheBox", changed("number-box", "number-box 1 2")},
};

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableText, testing::ValuesIn(UNREADABLE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuorina
