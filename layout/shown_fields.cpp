// Reads the game's text fields by the field that names them.
#include "shown_fields.h"

#include "board.h"

namespace kuorina {
namespace {

constexpr std::array<int, CELL_COUNT> EVERY_CELL = [] {
    std::array<int, CELL_COUNT> cells{};
    for (int cell = 0; cell < CELL_COUNT; ++cell) cells[static_cast<std::size_t>(cell)] = cell;
    return cells;
}();

}  // namespace

std::span<const int> shownIndices(const ShownField& shown) {
    const bool wholeBoard = shown.index == NO_INDEX && (shown.element == BOARD_CELL || shown.element == ANSWER_SQUARE);
    if (wholeBoard) return EVERY_CELL;
    return {&shown.index, 1};
}

const std::string& shownText(const PuzzleGame& game, Field field) {
    static const std::string none;
    switch (field) {
        case Field::StatusText: return game.statusText();
        case Field::MissBoxText: return game.missBoxText();
        case Field::TimeBoxText: return game.timeBoxText();
        default: return none;
    }
}

ColourValue shownColour(const PuzzleGame& game, Field field, int index) {
    switch (field) {
        case Field::CellColour: return game.cellColour(index);
        case Field::AnswerColour: return game.answerColour(index);
        case Field::SwatchColour: return game.swatchColour();
        default: return SYSTEM_WINDOW_BACKGROUND;
    }
}

}  // namespace kuorina
