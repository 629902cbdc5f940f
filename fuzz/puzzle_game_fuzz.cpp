// Fuzzes sequences of player operations and clock events on PuzzleGame and
// checks the game's rules after every single step; a broken rule aborts.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board.h"
#include "colour.h"
#include "game_clock.h"
#include "outcome.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "puzzle_game.h"
#include "time_text.h"

namespace kuorina {
namespace {

// The input, read as a stream of operations; reads past its end give zeros,
// so every input decodes to something.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return offset_ >= size_; }
    std::uint8_t byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    double anyDouble() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
        double number;
        std::memcpy(&number, &bits, sizeof number);
        return number;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// The window's opening board: the legend of the diagonals and the plus, the
// other cells in the system colour of a box.
GameDesign legendDesign() {
    constexpr ColourValue LIGHT_GREEN{0x00C0FFC0}, LIGHT_CYAN{0x00FFFFC0};
    constexpr ColourValue PINK{0x00FF80FF}, LIGHT_PINK{0x00FFC0FF};
    GameDesign design;
    design.cellColour.fill(SYSTEM_WINDOW_BACKGROUND);
    design.answerColour.fill(SYSTEM_WINDOW_BACKGROUND);
    for (int cell : {0, 4, 6, 8, 16, 18, 20, 24}) {
        design.cellColour[static_cast<std::size_t>(cell)] = LIGHT_GREEN;
        design.answerColour[static_cast<std::size_t>(cell)] = LIGHT_CYAN;
    }
    for (int cell : {7, 11, 13, 17}) {
        design.cellColour[static_cast<std::size_t>(cell)] = PINK;
        design.answerColour[static_cast<std::size_t>(cell)] = LIGHT_PINK;
    }
    design.cellColour[12] = PINK;
    design.answerColour[12] = LIGHT_CYAN;
    design.timeBoxText = "design text";
    return design;
}

bool isPaletteColour(ColourValue colour) {
    for (ColourValue entry : PALETTE) {
        if (entry == colour) return true;
    }
    return false;
}

// Everything the game shows or keeps, compared before and after each step.
struct Snapshot {
    CellGrid<ColourValue> cellColour;
    CellGrid<ColourValue> answerColour;
    CellGrid<bool> answerVisible;
    ColourValue swatchColour;
    std::int16_t selectedSlot;
    std::int16_t missCount;
    std::string statusText;
    std::string missBoxText;
    std::string timeBoxText;
    int clockPeriod;
    std::int16_t elapsedSeconds;

    explicit Snapshot(const PuzzleGame& game)
        : swatchColour(game.swatchColour()),
          selectedSlot(game.selectedSlot()),
          missCount(game.missCount()),
          statusText(game.statusText()),
          missBoxText(game.missBoxText()),
          timeBoxText(game.timeBoxText()),
          clockPeriod(game.clock().clockPeriod()),
          elapsedSeconds(game.clock().elapsedSeconds()) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            const auto cell = static_cast<std::size_t>(i);
            cellColour[cell] = game.cellColour(i);
            answerColour[cell] = game.answerColour(i);
            answerVisible[cell] = game.answerVisible(i);
        }
    }
};

[[noreturn]] void fail(const char* rule, const std::string& step) {
    std::fprintf(stderr, "rule broken after %s: %s\n", step.c_str(), rule);
    std::abort();
}

#define REQUIRE(condition)                           \
    do {                                             \
        if (!(condition)) fail(#condition, stepName); \
    } while (false)

enum class Op : std::uint8_t {
    SetPuzzleAnyNumber,
    SetPuzzleSmallNumber,
    PressPalette,
    ClickPalette,
    ClickCell,
    ToggleAnswers,
    Tick,
    ManyTicks,
    OpenClock,
};

// The operation a byte names: clicks and presses weigh most. Runs of ticks
// stay short (the count's limit, 32767 ticks away, is the clock tests' job),
// since each tick costs microseconds under the sanitizers.
constexpr std::array<Op, 32> OP_OF_CODE{
    Op::SetPuzzleAnyNumber, Op::SetPuzzleAnyNumber, Op::SetPuzzleSmallNumber, Op::SetPuzzleSmallNumber,
    Op::SetPuzzleSmallNumber, Op::SetPuzzleSmallNumber, Op::PressPalette, Op::PressPalette,
    Op::PressPalette, Op::PressPalette, Op::ClickPalette, Op::ClickPalette,
    Op::ClickPalette, Op::ClickPalette, Op::ClickCell, Op::ClickCell,
    Op::ClickCell, Op::ClickCell, Op::ClickCell, Op::ClickCell,
    Op::ClickCell, Op::ClickCell, Op::ToggleAnswers, Op::ToggleAnswers,
    Op::Tick, Op::Tick, Op::Tick, Op::ManyTicks,
    Op::ManyTicks, Op::OpenClock, Op::ClickCell, Op::ManyTicks,
};

// What the harness has seen so far, for the rules that depend on history.
struct History {
    bool boardSetUp = false;        // a set-puzzle named a puzzle
    bool clockRestarted = false;    // a set-puzzle since the last openClock
    bool missCountShown = false;    // a set-puzzle or a cell click has run
    std::string designMissBoxText;
};

void checkStep(const PuzzleGame& game, const Snapshot& before, const Outcome& outcome, Op op, int argument,
               bool namedPuzzle, History& history, const std::string& stepName) {
    const Snapshot after(game);

    REQUIRE(game.missCount() >= 0 && game.missCount() <= MISS_LIMIT);
    REQUIRE(outcome.beeps >= 0 && outcome.beeps <= 2);
    for (int i = 1; i < CELL_COUNT; ++i) REQUIRE(game.answerVisible(i) == game.answerVisible(0));
    REQUIRE(isPaletteSlot(game.selectedSlot()));
    REQUIRE(game.emptyCellCount() >= 0 && game.emptyCellCount() <= CELL_COUNT);

    const GameClock& clock = game.clock();
    REQUIRE(clock.clockPeriod() == 0 || clock.clockPeriod() == CLOCK_PERIOD_MS);
    REQUIRE(clock.timeText() == formatElapsed(clock.elapsedSeconds()));
    REQUIRE(game.timeBoxText() == clock.timeText() || game.timeBoxText().empty());
    if (history.clockRestarted) REQUIRE(clock.elapsedSeconds() >= 0);
    // Only a set-puzzle starts the clock, and it also clears the misses.
    if (game.missCount() >= MISS_LIMIT) REQUIRE(clock.clockPeriod() == 0);

    if (history.missCountShown) REQUIRE(game.missBoxText() == std::to_string(game.missCount()));
    else REQUIRE(game.missBoxText() == history.designMissBoxText);

    // The window shows only what an operation reports, so every change of a
    // shown field must be reported.
    const FieldSet assigned = outcome.assigned;
    if (after.cellColour != before.cellColour) REQUIRE(assigned.contains(Field::CellColour));
    if (after.answerColour != before.answerColour) REQUIRE(assigned.contains(Field::AnswerColour));
    if (after.answerVisible != before.answerVisible) REQUIRE(assigned.contains(Field::AnswerVisible));
    if (after.swatchColour != before.swatchColour) REQUIRE(assigned.contains(Field::SwatchColour));
    if (after.statusText != before.statusText) REQUIRE(assigned.contains(Field::StatusText));
    if (after.missBoxText != before.missBoxText) REQUIRE(assigned.contains(Field::MissBoxText));
    if (after.timeBoxText != before.timeBoxText) REQUIRE(assigned.contains(Field::TimeBoxText));
    if (after.clockPeriod != before.clockPeriod) REQUIRE(assigned.contains(Field::ClockPeriod));

    // Only a set-puzzle changes the answers' colours, only a toggle or a
    // set-up their visibility, and only the palette the swatch.
    if (!namedPuzzle) REQUIRE(after.answerColour == before.answerColour);
    if (!namedPuzzle && op != Op::ToggleAnswers) REQUIRE(after.answerVisible == before.answerVisible);
    if (op != Op::ClickPalette) REQUIRE(after.swatchColour == before.swatchColour);
    if (op != Op::PressPalette) REQUIRE(after.selectedSlot == before.selectedSlot);
    if (op != Op::ClickCell && !(op == Op::SetPuzzleAnyNumber || op == Op::SetPuzzleSmallNumber)) {
        REQUIRE(after.missCount == before.missCount);
    }

    if (namedPuzzle) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            REQUIRE(isPaletteColour(game.answerColour(i)));
            REQUIRE(game.cellColour(i) == EMPTY_COLOUR || game.cellColour(i) == game.answerColour(i));
            REQUIRE(!game.answerVisible(i));
        }
        return;
    }

    // Between set-ups only a correct placement changes a cell: the clicked
    // one, from empty to its answer colour.
    for (int i = 0; i < CELL_COUNT; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        if (after.cellColour[cell] == before.cellColour[cell]) continue;
        REQUIRE(op == Op::ClickCell && argument == i);
        REQUIRE(before.cellColour[cell] == EMPTY_COLOUR);
        REQUIRE(after.cellColour[cell] == game.answerColour(i));
        REQUIRE(outcome.beeps <= 1);
        REQUIRE(after.missCount == before.missCount);
    }
    if (history.boardSetUp) {
        for (int i = 0; i < CELL_COUNT; ++i) {
            REQUIRE(game.cellColour(i) == EMPTY_COLOUR || game.cellColour(i) == game.answerColour(i));
        }
    }
    if (op == Op::ClickCell && !isCellIndex(argument)) {
        REQUIRE(outcome == Outcome{});
    }
    if (op == Op::PressPalette && !isPaletteSlot(argument)) REQUIRE(after.selectedSlot == before.selectedSlot);
}

// Slots 0..4 and 9 most of the time, now and then a slot no element has.
int paletteSlot(std::uint8_t code) {
    if (code < 210) {
        const int slot = code % 6;
        return slot == 5 ? SWATCH_SLOT : slot;
    }
    static constexpr int INVALID[] = {5, 6, 7, 8, 10, 11, -1, -9, 19, 99, 32767, -32768, 65536 + 9, 2147483647};
    return INVALID[(code - 210) % std::size(INVALID)];
}

// Cells 0..24 most of the time, now and then an index outside the board.
int cellIndex(std::uint8_t code) {
    if (code < 225) return code % CELL_COUNT;
    static constexpr int OUTSIDE[] = {-1, 25, 26, 32767, -32768, 100, -25, 49, 255, 1000, 24 + 256, -1000000,
                                      1000000, 9, 0, 24, -2, 30, 50, 75, 99, 124, 125, -7, 2147483647, -2147483647 - 1,
                                      12, 13, 14, 15, 16};
    return OUTSIDE[(code - 225) % std::size(OUTSIDE)];
}

const char* opName(Op op) {
    switch (op) {
    case Op::SetPuzzleAnyNumber: return "setPuzzle(any)";
    case Op::SetPuzzleSmallNumber: return "setPuzzle(small)";
    case Op::PressPalette: return "pressPalette";
    case Op::ClickPalette: return "clickPalette";
    case Op::ClickCell: return "clickCell";
    case Op::ToggleAnswers: return "toggleAnswers";
    case Op::Tick: return "tickClock";
    case Op::ManyTicks: return "tickClock x n";
    case Op::OpenClock: return "openClock";
    }
    return "?";
}

void run(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const GameDesign design = legendDesign();
    PuzzleGame game(design);
    History history;
    history.designMissBoxText = design.missBoxText;
    std::string stepName = "the window's load";
    (void)game.openClock();

    for (int step = 0; !input.done(); ++step) {
        const Op op = OP_OF_CODE[input.byte() % OP_OF_CODE.size()];
        const Snapshot before(game);
        Outcome outcome;
        int argument = 0;
        double number = 0;
        switch (op) {
        case Op::SetPuzzleAnyNumber: number = input.anyDouble(); break;
        case Op::SetPuzzleSmallNumber: number = static_cast<double>(input.byte() % 12); break;
        case Op::PressPalette: argument = paletteSlot(input.byte()); break;
        case Op::ClickCell: argument = cellIndex(input.byte()); break;
        case Op::ManyTicks: argument = input.byte(); break;  // past a minute
        default: break;
        }
        stepName = "step " + std::to_string(step) + " " + opName(op) + "(" +
                   (op == Op::SetPuzzleAnyNumber || op == Op::SetPuzzleSmallNumber ? std::to_string(number)
                                                                                     : std::to_string(argument)) +
                   ")";

        bool namedPuzzle = false;
        switch (op) {
        case Op::SetPuzzleAnyNumber:
        case Op::SetPuzzleSmallNumber:
            namedPuzzle = findPuzzle(number) != nullptr;
            outcome = game.setPuzzle(number);
            history.boardSetUp |= namedPuzzle;
            history.clockRestarted = true;
            history.missCountShown = true;
            REQUIRE(game.clock().clockPeriod() == CLOCK_PERIOD_MS && game.clock().elapsedSeconds() == 0);
            REQUIRE(game.missCount() == 0);
            break;
        case Op::PressPalette: outcome = game.pressPalette(argument); break;
        case Op::ClickPalette: outcome = game.clickPalette(); break;
        case Op::ClickCell:
            outcome = game.clickCell(argument);
            history.missCountShown |= isCellIndex(argument);
            break;
        case Op::ToggleAnswers: outcome = game.toggleAnswers(); break;
        case Op::Tick: outcome = game.tickClock(); break;
        case Op::ManyTicks:
            // Ticks arrive only while the clock runs; the harness also sends
            // them to a stopped clock, which must cope all the same.
            for (int i = 0; i < argument; ++i) outcome |= game.tickClock();
            break;
        case Op::OpenClock:
            outcome = game.openClock();
            history.clockRestarted = false;
            break;
        }
        checkStep(game, before, outcome, op, argument, namedPuzzle, history, stepName);
        REQUIRE(game.hasPuzzle() == history.boardSetUp);
    }
}

}  // namespace
}  // namespace kuorina

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kuorina::run(data, size);
    return 0;
}
