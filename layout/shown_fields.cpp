// Reads the game's text fields by the field that names them.
#include "shown_fields.h"

namespace kuorina {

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
