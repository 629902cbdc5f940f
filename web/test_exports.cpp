// The tests' entry points, in the test build of the module only: the shared
// checker of the game's rules after every event of the page, and the game's
// state, the puzzles and the typed-number table read out as JSON. What the
// page must show of its elements the tests have written down themselves.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "board.h"
#include "json_writer.h"
#include "game_invariants.h"
#include "number_text.h"
#include "page_style.h"
#include "typed_number_cases.h"
#include "web_window.h"
#include "window_layout.h"

#define KUORINA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace kuorina {
WebWindow& theWindow();
std::string_view scratchText(int length);
}

namespace {

using namespace kuorina;

// Checks the game's rules after every event of the page.
class WatchingObserver final : public WindowObserver {
public:
    void afterEvent(const EventReport& report) override {
        ++events_;
        if (!watcher_) {
            // The first event is the window's load: the game as the watcher starts from it.
            watcher_.emplace(theWindow().game(), designOfGame());
            return;
        }
        std::optional<std::string> broken;
        if (report.setPuzzle) {
            lastNumber_ = report.number;
            ++setPuzzles_;
            broken = watcher_->afterStep({invariants::Operation::SetPuzzle, report.number}, report.outcome);
        } else if (report.ticks > 0) {
            broken = watcher_->afterStep({invariants::Operation::TickClock, 0, 0, report.ticks}, report.outcome);
        } else {
            broken = watcher_->afterStep({invariants::Operation::WindowEvent},
                                         invariants::StepReport::beepsOnly(report.outcome.beeps));
        }
        ++checked_;
        if (broken && !firstBroken_) firstBroken_ = *broken + "\n" + watcher_->describeLastStep();
        beeps_ += report.outcome.beeps;
        lastBeeps_ = report.outcome.beeps;
    }

    int events_ = 0;
    int checked_ = 0;
    int beeps_ = 0;
    int lastBeeps_ = 0;
    int setPuzzles_ = 0;
    double lastNumber_ = 0;  // the number the last set-puzzle read, NaN for none
    std::optional<std::string> firstBroken_;
    std::optional<invariants::GameWatcher> watcher_;
};

WatchingObserver observer;
struct InstallObserver {
    InstallObserver() { theWindow().setObserver(&observer); }
} installObserver;

std::string output;

void stateJson(Json& json) {
    const PuzzleGame& game = theWindow().game();
    json.begin('{');
    json.key("cellColour").begin('[');
    for (int cell = 0; cell < CELL_COUNT; ++cell) json.value(cssColour(game.cellColour(cell)));
    json.end(']');
    json.key("answerColour").begin('[');
    for (int cell = 0; cell < CELL_COUNT; ++cell) json.value(cssColour(game.answerColour(cell)));
    json.end(']');
    json.key("answerVisible").begin('[');
    for (int cell = 0; cell < CELL_COUNT; ++cell) json.value(game.answerVisible(cell));
    json.end(']');
    json.field("swatchColour", cssColour(game.swatchColour()));
    json.field("selectedSlot", static_cast<int>(game.selectedSlot()));
    json.field("missCount", static_cast<int>(game.missCount()));
    json.field("emptyCellCount", static_cast<int>(game.emptyCellCount()));
    json.field("statusText", game.statusText()).field("missBoxText", game.missBoxText());
    json.field("timeBoxText", game.timeBoxText()).field("timeText", game.clock().timeText());
    json.field("elapsedSeconds", static_cast<int>(game.clock().elapsedSeconds()));
    json.field("clockPeriod", game.clock().clockPeriod()).field("hasPuzzle", game.hasPuzzle());
    json.field("events", observer.events_).field("checked", observer.checked_).field("beeps", observer.beeps_);
    json.field("lastBeeps", observer.lastBeeps_).field("setPuzzles", observer.setPuzzles_);
    json.field("lastNumber", observer.lastNumber_);
    if (observer.firstBroken_) json.field("broken", *observer.firstBroken_);
    json.end('}');
}

void typedNumbersJson(Json& json) {
    using namespace kuorina::testing;
    json.begin('{');
    json.key("numbers").begin('[');
    for (const TypedNumber& typed : TYPED_NUMBERS) {
        json.begin('{').field("typed", typed.typed).field("value", typed.value).end('}');
    }
    json.end(']');
    json.key("noNumbers").begin('[');
    for (const char* typed : TYPED_NO_NUMBERS) json.value(typed);
    json.end(']');
    json.key("steps").begin('[');
    for (const TypedStep& step : TYPED_STEPS) {
        json.begin('{').field("typed", step.typed).field("up", step.up).field("down", step.down).end('}');
    }
    json.end(']');
    json.end('}');
}

// The solutions of the ten puzzles and their givens, as colour slots, so
// that a test can play a whole game.
void puzzlesJson(Json& json);

}  // namespace

#include "puzzle_catalogue.h"

namespace {

void puzzlesJson(Json& json) {
    json.begin('[');
    for (const Puzzle& puzzle : puzzleCatalogue()) {
        json.begin('{');
        json.key("solution").begin('[');
        for (int cell = 0; cell < CELL_COUNT; ++cell) json.value(static_cast<int>(puzzle.solution[static_cast<std::size_t>(cell)]) - 1);
        json.end(']');
        json.key("givens").begin('[');
        for (int cell = 0; cell < CELL_COUNT; ++cell) json.value(static_cast<int>(puzzle.givens[static_cast<std::size_t>(cell)]) - 1);
        json.end(']');
        json.end('}');
    }
    json.end(']');
}

}  // namespace

// 1: the game's state and the checker's verdict, 2: the typed-number table,
// 3: the puzzles. Returns the text's address; its length comes from
// kuorina_test_json_length.
KUORINA_EXPORT(kuorina_test_json) const char* kuorinaTestJson(int what) {
    Json json;
    switch (what) {
        case 1: stateJson(json); break;
        case 2: typedNumbersJson(json); break;
        case 3: puzzlesJson(json); break;
        default: json.raw("null"); break;
    }
    output = std::move(json.text());
    return output.data();
}

KUORINA_EXPORT(kuorina_test_json_length) int kuorinaTestJsonLength() { return static_cast<int>(output.size()); }

// The shared reader on a folded text the test wrote into the scratch buffer
// (kuorina_scratch): its number, or NaN for none.
KUORINA_EXPORT(kuorina_test_read_number) double kuorinaTestReadNumber(int length) {
    return numberFromText(kuorina::scratchText(length)).value_or(std::nan(""));
}

// The step buttons' rule on such a text: the new text, as JSON.
KUORINA_EXPORT(kuorina_test_step_number) const char* kuorinaTestStepNumber(int length, int up) {
    const std::string_view text = kuorina::scratchText(length);
    Json json;
    json.value(up != 0 ? stepNumberUp(text) : stepNumberDown(text));
    output = std::move(json.text());
    return output.data();
}

// The number box's writing of a double: its plain text, as JSON.
KUORINA_EXPORT(kuorina_test_write_number) const char* kuorinaTestWriteNumber(double value) {
    Json json;
    json.value(plainNumberText(value));
    output = std::move(json.text());
    return output.data();
}
