// What a page keeps of its tab's game between two loads of the page, as a
// small text: the game's record, the number box's text and when the clock's
// count fell due. The text names its format's version, and one of another
// version or damaged in any way reads as nothing, so that the page starts
// afresh rather than from a game it cannot trust.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game_record.h"

namespace kuorina {

struct KeptGame {
    GameRecord game;
    std::string numberBoxText;  // as the player left it, any text
    // While the clock runs: the wall-clock time (ms since 1970) at which its
    // count fell due, from which the page counts the seconds on.
    std::int64_t countedSinceMs = 0;

    friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

// The first line of every kept game of this format.
inline constexpr std::string_view KEPT_GAME_FORMAT = "kuorina-game 1";

std::string keptGameText(const KeptGame& kept);

// The kept game a text of this format holds, every field in its type's
// range; nullopt for any other text. Whether a game could stand so is
// PuzzleGame::fromRecord's to say.
std::optional<KeptGame> readKeptGame(std::string_view text);

}  // namespace kuorina
