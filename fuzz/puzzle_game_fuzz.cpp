// Fuzzes sequences of player operations and clock events on PuzzleGame and
// checks the game's rules (the shared checker's) after every single step; a
// broken rule aborts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "board.h"
#include "colour.h"
#include "game_invariants.h"
#include "outcome.h"
#include "puzzle_game.h"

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

// The step the shared checker is told of.
invariants::Step stepOf(Op op, double number, int argument) {
    using invariants::Operation;
    switch (op) {
    case Op::SetPuzzleAnyNumber:
    case Op::SetPuzzleSmallNumber: return {Operation::SetPuzzle, number};
    case Op::PressPalette: return {Operation::PressPalette, 0, argument};
    case Op::ClickPalette: return {Operation::ClickPalette};
    case Op::ClickCell: return {Operation::ClickCell, 0, argument};
    case Op::ToggleAnswers: return {Operation::ToggleAnswers};
    case Op::Tick: return {Operation::TickClock};
    case Op::ManyTicks: return {Operation::TickClock, 0, 0, argument};
    case Op::OpenClock: return {Operation::OpenClock};
    }
    return {Operation::OpenClock};
}

[[noreturn]] void fail(const std::string& rule, int step, Op op, const invariants::GameWatcher& watcher) {
    std::fprintf(stderr, "rule broken at step %d (%s): %s\n%s\n", step, opName(op), rule.c_str(),
                 watcher.describeLastStep().c_str());
    std::abort();
}

void run(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const GameDesign design = legendDesign();
    PuzzleGame game(design);
    (void)game.openClock();
    invariants::GameWatcher watcher(game, design);

    for (int step = 0; !input.done(); ++step) {
        const Op op = OP_OF_CODE[input.byte() % OP_OF_CODE.size()];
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

        switch (op) {
        case Op::SetPuzzleAnyNumber:
        case Op::SetPuzzleSmallNumber: outcome = game.setPuzzle(number); break;
        case Op::PressPalette: outcome = game.pressPalette(argument); break;
        case Op::ClickPalette: outcome = game.clickPalette(); break;
        case Op::ClickCell: outcome = game.clickCell(argument); break;
        case Op::ToggleAnswers: outcome = game.toggleAnswers(); break;
        case Op::Tick: outcome = game.tickClock(); break;
        case Op::ManyTicks:
            // Ticks arrive only while the clock runs; the harness also sends
            // them to a stopped clock, which must cope all the same.
            for (int i = 0; i < argument; ++i) outcome |= game.tickClock();
            break;
        case Op::OpenClock: outcome = game.openClock(); break;
        }
        if (const std::optional<std::string> broken = watcher.afterStep(stepOf(op, number, argument), outcome)) {
            fail(*broken, step, op, watcher);
        }
    }
}

}  // namespace
}  // namespace kuorina

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kuorina::run(data, size);
    return 0;
}
