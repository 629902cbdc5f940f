// The one game in the window: its state and the player's operations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board.h"
#include "colour.h"
#include "game_clock.h"
#include "game_record.h"
#include "outcome.h"

namespace kuorina {

inline constexpr int MISS_LIMIT = 10;
inline constexpr std::int16_t SWATCH_SLOT = 9;

// Palette slots 0..4 and the swatch, 9.
constexpr bool isPaletteSlot(int slot) { return (slot >= 0 && slot < 5) || slot == SWATCH_SLOT; }

// What the window shows before any puzzle is set; the game starts from it.
struct GameDesign {
    CellGrid<ColourValue> cellColour{};
    CellGrid<ColourValue> answerColour{};
    bool answersVisible = true;
    ColourValue swatchColour = EMPTY_COLOUR;
    std::string statusText;
    std::string missBoxText;
    std::string timeBoxText;
};

// Every operation runs to completion and reports the shown fields it
// assigned and the beeps it wants; the game itself sounds nothing and owns
// no timer.
class PuzzleGame {
public:
    explicit PuzzleGame(const GameDesign& design);

    // The game as it stands, and the game a record of one made from the
    // same design stands for: the same in every field, or nullopt for a
    // record no game could reach (isReachable). The game's clock is as the
    // window's load leaves it, or later.
    GameRecord record() const;
    static std::optional<PuzzleGame> fromRecord(const GameDesign& design, const GameRecord& record);

    // The player's operations.
    [[nodiscard]] Outcome setPuzzle(double number);
    [[nodiscard]] Outcome pressPalette(int slot);  // ignores anything but 0..4 and 9
    [[nodiscard]] Outcome clickPalette();
    [[nodiscard]] Outcome clickCell(int index);  // ignores anything but 0..24
    [[nodiscard]] Outcome toggleAnswers();

    // The window's load and its timer drive the clock.
    [[nodiscard]] Outcome openClock() { return clock_.openClock(); }
    [[nodiscard]] Outcome tickClock() { return clock_.tickClock(); }

    // Slots 0..4 give PALETTE, the swatch slot its current colour; any other
    // slot names no colour and gives EMPTY_COLOUR.
    ColourValue paletteColour(int slot) const;

    // 0 <= index < CELL_COUNT
    ColourValue cellColour(int index) const { return cellColour_[static_cast<std::size_t>(index)]; }
    ColourValue answerColour(int index) const { return answerColour_[static_cast<std::size_t>(index)]; }
    bool answerVisible(int index) const { return answerVisible_[static_cast<std::size_t>(index)]; }
    ColourValue swatchColour() const { return swatchColour_; }
    std::int16_t selectedSlot() const { return selectedSlot_; }
    std::int16_t missCount() const { return missCount_; }
    std::int16_t emptyCellCount() const { return emptyCellCount_; }
    const std::string& statusText() const { return statusText_; }
    const std::string& missBoxText() const { return missBoxText_; }
    const std::string& timeBoxText() const { return clock_.timeBoxText(); }
    const GameClock& clock() const { return clock_; }
    // False until a set-puzzle names a puzzle: the board is still the legend.
    bool hasPuzzle() const { return puzzleNumber_ != 0; }
    // The puzzle the last such set-puzzle named, 1..PUZZLE_COUNT; 0 before.
    int puzzleNumber() const { return puzzleNumber_; }

private:
    Outcome showMissCount();
    Outcome showStatus(StatusMessage status);
    Outcome reportSuccess();
    std::int16_t countEmptyCells() const;

    CellGrid<ColourValue> cellColour_;
    CellGrid<ColourValue> answerColour_;
    CellGrid<bool> answerVisible_;
    ColourValue swatchColour_;
    std::int16_t selectedSlot_ = 0;
    std::int16_t missCount_ = 0;
    std::int16_t emptyCellCount_ = 0;
    bool missCountShown_ = false;
    StatusMessage status_ = StatusMessage::Design;
    std::string statusText_;
    std::string missBoxText_;
    GameClock clock_;
    int puzzleNumber_ = 0;
};

}  // namespace kuorina
