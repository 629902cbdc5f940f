// The play rules: setting a puzzle, choosing a colour, placing it, and the
// ends of a game (ten misses, or a full board).
#include "puzzle_game.h"

#include "game_texts.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "time_text.h"

namespace kuorina {

PuzzleGame::PuzzleGame(const GameDesign& design)
    : cellColour_(design.cellColour),
      answerColour_(design.answerColour),
      swatchColour_(design.swatchColour),
      statusText_(design.statusText),
      missBoxText_(design.missBoxText),
      clock_(design.timeBoxText) {
    answerVisible_.fill(design.answersVisible);
}

ColourValue PuzzleGame::paletteColour(int slot) const {
    if (slot == SWATCH_SLOT) return swatchColour_;
    if (!isPaletteSlot(slot)) return EMPTY_COLOUR;
    return PALETTE[static_cast<std::size_t>(slot)];
}

Outcome PuzzleGame::showMissCount() {
    missBoxText_ = std::to_string(missCount_);
    missCountShown_ = true;
    return {Field::MissBoxText};
}

Outcome PuzzleGame::showStatus(StatusMessage status) {
    status_ = status;
    switch (status) {
        case StatusMessage::NewGame: statusText_ = STATUS_NEW_GAME; break;
        case StatusMessage::TooManyMisses: statusText_ = STATUS_TOO_MANY_MISSES; break;
        case StatusMessage::Solved:
            statusText_ = std::string(STATUS_SOLVED_PREFIX) + clock_.timeText() + std::string(STATUS_SOLVED_SUFFIX);
            break;
        case StatusMessage::Design: break;  // never shown again once left
    }
    return {Field::StatusText};
}

GameRecord PuzzleGame::record() const {
    GameRecord s;
    s.puzzle = puzzleNumber_;
    for (std::size_t i = 0; i < CELL_COUNT; ++i) s.filled[i] = hasPuzzle() && cellColour_[i] != EMPTY_COLOUR;
    s.answersVisible = answerVisible_[0];  // all 25 are alike
    s.swatchColour = swatchColour_;
    s.selectedSlot = selectedSlot_;
    s.missCount = missCount_;
    s.emptyCellCount = emptyCellCount_;
    s.missCountShown = missCountShown_;
    s.status = status_;
    s.elapsedSeconds = clock_.elapsedSeconds();
    return s;
}

std::optional<PuzzleGame> PuzzleGame::fromRecord(const GameDesign& design, const GameRecord& s) {
    if (!isReachable(s)) return std::nullopt;
    PuzzleGame game(design);
    game.puzzleNumber_ = s.puzzle;
    if (s.puzzle != 0) {
        // Every cell that is not empty holds its answer's colour.
        const Puzzle& puzzle = puzzleCatalogue()[static_cast<std::size_t>(s.puzzle - 1)];
        for (std::size_t i = 0; i < CELL_COUNT; ++i) {
            game.answerColour_[i] = colourOfNumber(puzzle.solution[i]);
            game.cellColour_[i] = s.filled[i] ? game.answerColour_[i] : EMPTY_COLOUR;
        }
    }
    game.answerVisible_.fill(s.answersVisible);
    game.swatchColour_ = s.swatchColour;
    game.selectedSlot_ = s.selectedSlot;
    game.missCount_ = s.missCount;
    game.emptyCellCount_ = s.emptyCellCount;
    if (s.missCountShown) (void)game.showMissCount();
    // Only a running game shows its new game's message, and only a solved
    // one has emptied its time box.
    game.clock_ = GameClock::restored(s.elapsedSeconds, s.status == StatusMessage::NewGame,
                                      s.status == StatusMessage::Solved);
    if (s.status != StatusMessage::Design) (void)game.showStatus(s.status);
    return game;
}

Outcome PuzzleGame::setPuzzle(double number) {
    missCount_ = 0;
    Outcome outcome = showMissCount();
    outcome |= showStatus(StatusMessage::NewGame);
    outcome |= clock_.restartClock();

    // A number naming no puzzle still restarts the count and the clock, and
    // play goes on on the board as it is.
    const Puzzle* puzzle = findPuzzle(number);
    if (puzzle == nullptr) return outcome;

    answerVisible_.fill(false);
    for (int i = 0; i < CELL_COUNT; ++i) {
        answerColour_[static_cast<std::size_t>(i)] = colourOfNumber(puzzle->solution[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < CELL_COUNT; ++i) {
        const int given = puzzle->givens[static_cast<std::size_t>(i)];
        cellColour_[static_cast<std::size_t>(i)] = given == 0 ? EMPTY_COLOUR : colourOfNumber(given);
    }
    puzzleNumber_ = static_cast<int>(puzzle - puzzleCatalogue().data()) + 1;
    // The chosen colour (swatch and selected slot) carries over.
    outcome.assigned |= Field::AnswerVisible | Field::AnswerColour;
    outcome.assigned |= Field::CellColour;
    return outcome;
}

Outcome PuzzleGame::pressPalette(int slot) {
    if (isPaletteSlot(slot)) selectedSlot_ = static_cast<std::int16_t>(slot);
    return {};
}

Outcome PuzzleGame::clickPalette() {
    swatchColour_ = paletteColour(selectedSlot_);
    return {Field::SwatchColour};
}

Outcome PuzzleGame::clickCell(int index) {
    if (!isCellIndex(index)) return {};
    const auto cell = static_cast<std::size_t>(index);

    Outcome outcome = showMissCount();
    outcome |= clock_.showTimeText();

    if (missCount_ < MISS_LIMIT) {
        if (answerColour_[cell] == swatchColour_ && cellColour_[cell] == EMPTY_COLOUR) {
            // The colour the test just matched. The element last pressed can
            // differ when its press was released elsewhere, and must not
            // paint a wrong colour onto the board.
            cellColour_[cell] = swatchColour_;
            outcome.assigned |= Field::CellColour;
        } else {
            ++outcome.beeps;
            ++missCount_;
            outcome |= showMissCount();
        }
        if (missCount_ >= MISS_LIMIT) {
            outcome |= showStatus(StatusMessage::TooManyMisses);
            outcome |= clock_.stopClock();
            outcome |= clock_.showTimeText();
        }
    }

    emptyCellCount_ = countEmptyCells();
    // The opening legend has no empty cell, but nothing has been solved.
    if (emptyCellCount_ == 0 && hasPuzzle()) outcome |= reportSuccess();
    return outcome;
}

Outcome PuzzleGame::reportSuccess() {
    Outcome outcome = clock_.rebuildTimeText();
    outcome |= showStatus(StatusMessage::Solved);
    outcome |= clock_.stopClock();
    outcome |= clock_.clearTimeBox();
    ++outcome.beeps;
    return outcome;
}

std::int16_t PuzzleGame::countEmptyCells() const {
    std::int16_t count = 0;
    for (ColourValue colour : cellColour_) {
        if (colour == EMPTY_COLOUR) ++count;
    }
    return count;
}

Outcome PuzzleGame::toggleAnswers() {
    // Only the second square of the top row is asked; all 25 follow it.
    answerVisible_.fill(!answerVisible_[1]);
    return {Field::AnswerVisible};
}

}  // namespace kuorina
