// Walks SHOWN_FIELDS for the fields an outcome assigned.
#include "outcome_view.h"

#include "accessible_names.h"
#include "shown_fields.h"
#include "window_layout.h"

namespace kuorina {
namespace {

void showField(const PuzzleGame& game, const ShownField& shown, OutcomeView& view) {
    switch (shown.property) {
        case ShownProperty::BackColour:
            for (int index : shownIndices(shown)) {
                const ElementSpec& box = *findElement(shown.element, index);
                const ColourValue colour = shownColour(game, shown.field, index);
                view.showBoxColour(box, colour, shownColourDescription(box, colour));
            }
            break;
        case ShownProperty::Visible:
            for (int cell : shownIndices(shown)) view.showAnswerSquare(cell, game.answerVisible(cell));
            break;
        case ShownProperty::Text:
            if (shown.element == STATUS_LABEL) {
                view.showStatus(shownText(game, shown.field));
            } else {
                view.showBoxText(*findElement(shown.element), shownText(game, shown.field));
            }
            break;
        case ShownProperty::TimerInterval: view.setClockPeriod(game.clock().clockPeriod()); break;
    }
}

}  // namespace

void showOutcome(const PuzzleGame& game, const Outcome& outcome, OutcomeView& view) {
    for (const ShownField& shown : SHOWN_FIELDS) {
        if (outcome.assigned.contains(shown.field)) showField(game, shown, view);
    }
    for (int beep = 0; beep < outcome.beeps; ++beep) view.beep();
}

}  // namespace kuorina
