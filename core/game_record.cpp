// Which records a game could stand in, as the play rules lead there.
#include "game_record.h"

#include <algorithm>

#include "palette.h"
#include "puzzle_catalogue.h"
#include "puzzle_game.h"

namespace kuorina {
namespace {

bool inRanges(const GameRecord& s) {
    const bool swatchIsAColour =
        s.swatchColour == EMPTY_COLOUR || std::ranges::find(PALETTE, s.swatchColour) != PALETTE.end();
    return s.puzzle >= 0 && s.puzzle <= PUZZLE_COUNT && isPaletteSlot(s.selectedSlot) && swatchIsAColour &&
           s.missCount >= 0 && s.missCount <= MISS_LIMIT && s.emptyCellCount >= 0 &&
           s.emptyCellCount <= CELL_COUNT && s.elapsedSeconds >= -1;
}

// A puzzle's givens never empty; the legend has no cell to fill.
bool boardAgrees(const GameRecord& s) {
    if (s.puzzle == 0) return std::ranges::none_of(s.filled, [](bool filled) { return filled; });
    const Puzzle& puzzle = puzzleCatalogue()[static_cast<std::size_t>(s.puzzle - 1)];
    for (std::size_t i = 0; i < CELL_COUNT; ++i) {
        if (puzzle.givens[i] != 0 && !s.filled[i]) return false;
    }
    return true;
}

// Only a set-puzzle leaves the design's status, starts the clock and shows
// the count for good; the tenth miss and the success stop the clock, and a
// success needs a full board.
bool statusAgrees(const GameRecord& s) {
    const bool full = s.puzzle != 0 && std::ranges::all_of(s.filled, [](bool filled) { return filled; });
    switch (s.status) {
        // Every click on the legend is a miss, and the tenth ends the game.
        case StatusMessage::Design:
            return s.puzzle == 0 && s.elapsedSeconds == -1 && s.missCount < MISS_LIMIT &&
                   s.missCountShown == (s.missCount > 0);
        case StatusMessage::NewGame: return s.elapsedSeconds >= 0 && s.missCount < MISS_LIMIT && s.missCountShown;
        // A tenth miss on a full board is followed by the success.
        case StatusMessage::TooManyMisses: return s.missCount == MISS_LIMIT && !full && s.missCountShown;
        case StatusMessage::Solved:
            return full && s.elapsedSeconds >= 0 && s.emptyCellCount == 0 && s.missCountShown;
    }
    return false;
}

}  // namespace

bool isReachable(const GameRecord& record) {
    return inRanges(record) && boardAgrees(record) && statusAgrees(record) &&
           (record.puzzle == 0 || record.status != StatusMessage::Design);
}

}  // namespace kuorina
