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
    static constexpr std::array<int, 1> SINGLE_ELEMENT{NO_INDEX};
    if (shown.index == NO_INDEX) {
        const bool wholeBoard = shown.element == BOARD_CELL || shown.element == ANSWER_SQUARE;
        return wholeBoard ? std::span<const int>(EVERY_CELL) : std::span<const int>(SINGLE_ELEMENT);
    }
    // The swatch's slot, 9, is a number of the same range as the cells'.
    return std::span<const int>(EVERY_CELL).subspan(static_cast<std::size_t>(shown.index), 1);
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
