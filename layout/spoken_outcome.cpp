// The words assistive technology is told of an action, and the board's overview.
#include "spoken_outcome.h"

#include "accessible_names.h"
#include "board.h"

namespace kuorina {

std::string toldOfCellClick(const PuzzleGame& game, int cell, int missesBefore, const Outcome& outcome) {
    if (!isCellIndex(cell)) return {};
    if (outcome.assigned.contains(Field::CellColour)) return std::string(colourName(game.cellColour(cell)));
    if (game.missCount() > missesBefore && game.missCount() < MISS_LIMIT) {
        return "お手つき" + game.missBoxText() + "回";
    }
    return {};
}

std::string toldOfPaletteClick(const PuzzleGame& game) {
    const std::string_view name = colourName(game.swatchColour());
    return name.empty() ? "未選択" : std::string(name) + "を選択";
}

std::string toldOfAnswerToggle(const PuzzleGame& game) {
    // All 25 squares are shown or hidden together.
    return game.answerVisible(0) ? "解答を表示" : "解答を非表示";
}

std::string toldOfNumberStep(std::string_view boxText) { return "第" + std::string(boxText) + "問"; }

std::string rowOverview(const PuzzleGame& game, int row) {
    std::string text = std::to_string(row + 1) + "行：";
    for (int column = 0; column < BOARD_SIDE; ++column) {
        if (column > 0) text += "、";
        const std::string shown = cellColourDescription(game.cellColour(cellAt(row, column)));
        text += shown.empty() ? "無地" : shown;
    }
    return text;
}

std::string emptyCellsText(const PuzzleGame& game) {
    int empty = 0;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (game.cellColour(cell) == EMPTY_COLOUR) ++empty;
    }
    return empty == 0 ? "空きなし" : "空き" + std::to_string(empty) + "マス";
}

std::string boardAtAGlance(const PuzzleGame& game, int cell) {
    if (!isCellIndex(cell)) return {};
    return rowOverview(game, rowOf(cell)) + "。" + emptyCellsText(game);
}

}  // namespace kuorina
