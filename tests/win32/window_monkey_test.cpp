// A monkey on the real window: thousands of random mouse presses, releases,
// clicks and double clicks anywhere, keys to the focused element, text typed
// into the three boxes, and timer ticks. After every event the game's rules
// hold and every board cell, answer square, palette box, the swatch, the
// status label and the timer show exactly what the game holds; now and then
// the window's pixels are compared too. The events also do what they should,
// by the puzzles written out by hand: a click on an empty cell paints it
// with the chosen colour where that is the cell's answer and is a miss
// otherwise, and the set-puzzle button sets up the puzzle the number names.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "box_window.h"
#include "game_invariants.h"
#include "number_box.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "system_colour.h"
#include "window_layout.h"
#include "monkey_settings.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

#ifndef MONKEY_EVENTS
#define MONKEY_EVENTS 3000
#endif

constexpr std::uint32_t DEFAULT_SEED = 0x6d6f6e6b;


struct TypedText {
    std::wstring text;
    int puzzle;  // the puzzle it names in the number box, or 0 for none
};

// Texts for the boxes: plain numbers and words, and what a Japanese input
// method commits (full-width digits, signs and points, kana, odd Unicode).
const std::vector<TypedText> TEXTS{
    {L"1", 1},         {L"7", 7},          {L"10", 10},     {L"11", 0},         {L"0", 0},
    {L"-1", 0},        {L"2.5", 0},        {L" 5 ", 5},     {L"1e1", 10},       {L"abc", 0},
    {L"99", 0},        {L"100", 0},        {L"1e999", 0},   {L".", 0},          {L"nan", 0},
    {L"0x10", 0},      {L"1,5", 0},        {L"+3", 3},      {L"１", 1},         {L"１０", 10},
    {L"３", 3},        {L"－５", 0},       {L"２．５", 0},  {L"\u2212７", 0},   {L"\u3000８\u3000", 8},
    {L"くおりな", 0},  {L"①", 1},          {L"²", 2},       {L"\u202e12", 0},   {L"e\u0301", 0},
    {L"\U0001F600", 0},
};

// A click on an empty cell, and what the window showed just before it.
struct CellClick {
    int cell;
    ColourValue chosen;  // the swatch's colour
    int missesBefore;
};

constexpr wchar_t TYPED_CHARACTERS[] = L"0159-.e a１２０－．\u3000く\b";
constexpr UINT FOCUS_KEYS[] = {VK_TAB, VK_TAB, VK_SPACE, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT,
                               VK_BACK, VK_DELETE, VK_HOME, VK_END};

const char* buttonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return "left";
        case MouseButton::Right: return "right";
        case MouseButton::Middle: return "middle";
        case MouseButton::X1: return "first side";
        case MouseButton::X2: return "second side";
    }
    return "";
}

class WindowMonkeyTest : public WindowTest {
protected:
    std::mt19937 random_;
    std::vector<HWND> targets_;
    std::deque<std::function<void()>> pending_;
    std::deque<std::string> recent_;
    std::vector<MouseButton> held_;
    std::optional<invariants::GameWatcher> watcher_;

    // Set when the window handles the set-puzzle button's click, with the
    // number it reads then and the box's text.
    bool setUpThisEvent_ = false;
    double setUpNumber_ = 0;
    std::wstring setUpText_;

    // The text the monkey last wrote into the number box, with its puzzle.
    std::optional<TypedText> numberText_;
    // The puzzle on the board, as the monkey's own set-ups say: 0 for the
    // opening legend, none once a set-up's text was not the monkey's.
    std::optional<int> boardPuzzle_ = 0;
    std::optional<CellClick> cellClick_;
    std::array<ColourValue, CELL_COUNT> cellsBefore_{};
    // How many of each effect were checked.
    int paintsChecked_ = 0, missesChecked_ = 0, setUpsChecked_ = 0;

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void note(std::string what) {
        recent_.push_back(std::move(what));
        if (recent_.size() > 12) recent_.pop_front();
    }

    std::string where(POINT point) {
        HWND front = frontAt(form(), point);
        const ElementSpec* element = elementOfId(GetDlgCtrlID(front));
        std::string name = element != nullptr ? std::string(element->name) : "window";
        if (element != nullptr && element->index != NO_INDEX) name += ' ' + std::to_string(element->index);
        return std::to_string(point.x) + "," + std::to_string(point.y) + " (" + name + ")";
    }

    POINT anyPoint() { return {below(545), below(644)}; }
    POINT inside(HWND target) {
        RECT outer;
        GetWindowRect(target, &outer);
        return pointOf(target, form(), below(std::max(1L, outer.right - outer.left)),
                       below(std::max(1L, outer.bottom - outer.top)));
    }
    POINT somewhere() { return chance(60) ? anyPoint() : inside(targets_[static_cast<std::size_t>(below(static_cast<int>(targets_.size())))]); }
    MouseButton anyButton() {
        const int roll = below(20);
        if (roll < 14) return MouseButton::Left;
        if (roll < 17) return MouseButton::Right;
        if (roll < 18) return MouseButton::Middle;
        return roll < 19 ? MouseButton::X1 : MouseButton::X2;
    }

    // A right button coming up over a text box opens its context menu,
    // which waits for the player; the middle button stands in there.
    MouseButton releasable(POINT point, MouseButton button) {
        HWND target = GetCapture() != nullptr ? GetCapture() : frontAt(form(), point);
        wchar_t className[8]{};
        GetClassNameW(target, className, 8);
        const bool textBox = lstrcmpiW(className, L"Edit") == 0;
        return button == MouseButton::Right && textBox ? MouseButton::Middle : button;
    }

    void clickAt(POINT point, MouseButton button = MouseButton::Left) {
        button = releasable(point, button);
        note(std::string("click ") + buttonName(button) + " at " + where(point));
        // A left click that the cell under the mouse takes, with no press
        // of another element holding the mouse.
        HWND target = frontAt(form(), point);
        const ElementSpec* element = elementOfId(GetDlgCtrlID(target));
        if (button == MouseButton::Left && GetCapture() == nullptr && element != nullptr &&
            element->name == BOARD_CELL && boxColour(target) == WRITTEN_EMPTY) {
            cellClick_ = CellClick{element->index, boxColour(this->element(PALETTE_BOX, SWATCH_SLOT)), game().missCount()};
        }
        click(point, button);
    }

    void writeNumberText(const TypedText& typed) {
        note("Text1 set to \"" + utf8Text(typed.text) + "\"");
        SetWindowTextW(element(NUMBER_BOX), typed.text.c_str());
        numberText_ = typed;
    }

    // The moves of a player who knows the answer: the palette box of an
    // empty cell's answer colour, then the cell just inside its border.
    void queueRightMove() {
        std::vector<int> empty;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (game().cellColour(cell) == EMPTY_COLOUR) empty.push_back(cell);
        }
        if (empty.empty()) return;
        const int cell = empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            if (PALETTE[static_cast<std::size_t>(slot)] == game().answerColour(cell) &&
                game().swatchColour() != PALETTE[static_cast<std::size_t>(slot)]) {
                pending_.push_back([this, slot] { clickAt(centreOf(element(PALETTE_BOX, slot), form())); });
            }
        }
        pending_.push_back([this, cell] { clickAt(pointOf(element(BOARD_CELL, cell), form(), 4, 4)); });
    }

    void queueSetPuzzle() {
        TypedText typed = TEXTS[static_cast<std::size_t>(below(static_cast<int>(TEXTS.size())))];
        if (chance(85)) {
            const int number = 1 + below(chance(90) ? 10 : 12);
            typed = {std::to_wstring(number), number <= 10 ? number : 0};
        }
        pending_.push_back([this, typed] { writeNumberText(typed); });
        pending_.push_back([this] { clickAt(inside(element(SET_PUZZLE_BUTTON))); });
    }

    HWND anyTextBox() {
        static constexpr std::string_view BOXES[] = {NUMBER_BOX, MISS_BOX, TIME_BOX};
        return element(BOXES[below(3)]);
    }

    void sendOneEvent() {
        if (!pending_.empty()) {
            const auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
            return;
        }
        const int roll = below(1000);
        if (roll < 300) {
            clickAt(somewhere(), chance(85) ? MouseButton::Left : anyButton());
        } else if (roll < 400) {
            const MouseButton button = anyButton();
            const POINT point = somewhere();
            note(std::string("press ") + buttonName(button) + " at " + where(point));
            held_.push_back(button);
            press(point, button);
        } else if (roll < 480) {
            // Mostly a button that is down; now and then one that is not.
            MouseButton button = anyButton();
            if (!held_.empty() && chance(90)) {
                button = held_.back();
                held_.pop_back();
            }
            const POINT point = somewhere();
            button = releasable(point, button);
            note(std::string("release ") + buttonName(button) + " at " + where(point));
            release(point, button);
        } else if (roll < 510) {
            const POINT point = somewhere();
            note("double click at " + where(point));
            click(point);
            doublePress(point);
            release(point);
        } else if (roll < 580) {
            HWND box = anyTextBox();
            const wchar_t typed = TYPED_CHARACTERS[below(static_cast<int>(std::size(TYPED_CHARACTERS)) - 1)];
            note("type U+" + std::to_string(static_cast<int>(typed)) + " in " + std::string(elementOfId(GetDlgCtrlID(box))->name));
            SendMessageW(box, WM_CHAR, typed, 1);
        } else if (roll < 620) {
            HWND box = anyTextBox();
            const TypedText& typed = TEXTS[static_cast<std::size_t>(below(static_cast<int>(TEXTS.size())))];
            if (box == element(NUMBER_BOX)) return writeNumberText(typed);
            note("\"" + utf8Text(typed.text) + "\" in " + std::string(elementOfId(GetDlgCtrlID(box))->name));
            SetWindowTextW(box, typed.text.c_str());
        } else if (roll < 700) {
            const UINT virtualKey = FOCUS_KEYS[below(static_cast<int>(std::size(FOCUS_KEYS)))];
            note("key " + std::to_string(virtualKey) + " to the focus");
            key(virtualKey);
        } else if (roll < 800) {
            // The timer fires only while it runs.
            if (window.timer().period() != 0) {
                note("tick");
                SendMessageW(form(), WM_TIMER, ClockTimer::ID, 0);
            }
        } else if (roll < 900) {
            for (int move = 0; move < 3; ++move) queueRightMove();
        } else if (roll < 907) {
            queueSetPuzzle();
        } else if (roll < 940) {
            static constexpr std::string_view BUTTONS[] = {SET_PUZZLE_BUTTON, ANSWER_BUTTON, STEP_UP_BUTTON,
                                                           STEP_DOWN_BUTTON};
            clickAt(inside(element(BUTTONS[below(4)])));
        } else {
            clickAt(inside(element(PALETTE_BOX, PALETTE_BOX_SLOTS[static_cast<std::size_t>(below(6))])));
        }
    }

    // What is wrong after the event, or an empty text: first the game's
    // rules, then what only the window can get wrong.
    std::string problem(int beeps, bool comparePixels) {
        const invariants::Step step = setUpThisEvent_ ? invariants::Step{invariants::Operation::SetPuzzle, setUpNumber_}
                                                      : invariants::Step{invariants::Operation::WindowEvent};
        if (const auto broken = watcher_->afterStep(step, invariants::StepReport::beepsOnly(beeps))) {
            return *broken + "\n" + watcher_->describeLastStep();
        }
        const PuzzleGame& held = game();
        if (window.timer().period() != held.clock().clockPeriod()) {
            return "the timer's period is " + std::to_string(window.timer().period()) + ", the clock's " +
                   std::to_string(held.clock().clockPeriod());
        }
        const auto shows = [&](std::string_view name, int index, ColourValue colour) -> std::string {
            HWND box = element(name, index);
            if (boxColour(box) != colour) return std::string(name) + " " + std::to_string(index) + " shows another colour";
            if (comparePixels && IsWindowVisible(box) &&
                pixelAt(form(), pointOf(box, form(), 4, 4)) != colourRef(colour)) {
                return std::string(name) + " " + std::to_string(index) + " paints another colour";
            }
            return {};
        };
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (std::string wrong = shows(BOARD_CELL, cell, held.cellColour(cell)); !wrong.empty()) return wrong;
            if (std::string wrong = shows(ANSWER_SQUARE, cell, held.answerColour(cell)); !wrong.empty()) return wrong;
            if ((IsWindowVisible(element(ANSWER_SQUARE, cell)) != FALSE) != held.answerVisible(cell)) {
                return "answer square " + std::to_string(cell) + " is shown otherwise than the game has it";
            }
        }
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            if (std::string wrong = shows(PALETTE_BOX, slot, PALETTE[static_cast<std::size_t>(slot)]); !wrong.empty()) return wrong;
        }
        if (std::string wrong = shows(PALETTE_BOX, SWATCH_SLOT, held.swatchColour()); !wrong.empty()) return wrong;
        if (utf8TextOf(element(STATUS_LABEL)) != held.statusText()) return "Label3 shows \"" + utf8TextOf(element(STATUS_LABEL)) + "\"";
        if (setUpThisEvent_) return setUpProblem();
        if (cellClick_) return cellClickProblem(*cellClick_);
        return {};
    }

    // What the set-puzzle button's click should have shown, when the
    // number box held the monkey's own text.
    std::string setUpProblem() {
        if (!numberText_ || setUpText_ != numberText_->text) {
            boardPuzzle_.reset();
            return {};
        }
        if (utf8TextOf(element(MISS_BOX)) != "0") return "a set-up left the miss box at " + utf8TextOf(element(MISS_BOX));
        const int puzzle = numberText_->puzzle;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const ColourValue shown = boxColour(element(BOARD_CELL, cell));
            if (puzzle == 0) {
                if (shown != cellsBefore_[static_cast<std::size_t>(cell)]) {
                    return "\"" + utf8Text(setUpText_) + "\" names no puzzle, but cell " + std::to_string(cell) + " changed";
                }
                continue;
            }
            const std::string which = "puzzle " + std::to_string(puzzle) + ", cell " + std::to_string(cell);
            if (shown != writtenStart(puzzle, cell)) return which + " does not start as written";
            if (boxColour(element(ANSWER_SQUARE, cell)) != writtenAnswer(puzzle, cell)) return which + ": another answer";
            if (IsWindowVisible(element(ANSWER_SQUARE, cell))) return which + ": its answer shows";
        }
        if (puzzle != 0) boardPuzzle_ = puzzle;
        ++setUpsChecked_;
        return {};
    }

    // A click on an empty cell paints it with the chosen colour where that
    // is its answer, and is a miss otherwise, until the tenth miss.
    std::string cellClickProblem(const CellClick& click) {
        const std::string which = "a click on empty cell " + std::to_string(click.cell);
        const ColourValue shown = boxColour(element(BOARD_CELL, click.cell));
        const std::string misses = utf8TextOf(element(MISS_BOX));
        if (click.missesBefore >= MISS_LIMIT) {
            return shown == WRITTEN_EMPTY ? std::string() : which + " after the last miss painted it";
        }
        if (!boardPuzzle_ || *boardPuzzle_ == 0) return {};
        if (click.chosen == writtenAnswer(*boardPuzzle_, click.cell)) {
            if (shown != click.chosen) return which + " with its answer's colour did not paint it";
            if (misses != std::to_string(click.missesBefore)) return which + " that painted it counted " + misses + " misses";
            ++paintsChecked_;
        } else {
            if (shown != WRITTEN_EMPTY) return which + " with another colour than its answer's painted it";
            if (misses != std::to_string(click.missesBefore + 1)) return which + " missed, but the miss box shows " + misses;
            ++missesChecked_;
        }
        return {};
    }

    // Sees the set-puzzle button's click before the window handles it.
    static LRESULT CALLBACK watchSetPuzzle(HWND form, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
        auto* self = reinterpret_cast<WindowMonkeyTest*>(data);
        if (message == WM_COMMAND && LOWORD(wParam) == elementId(*findElement(SET_PUZZLE_BUTTON)) &&
            (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            self->setUpThisEvent_ = true;
            self->setUpText_ = textOf(self->element(NUMBER_BOX));
            self->setUpNumber_ = numberFromBoxText(self->setUpText_).value_or(std::numeric_limits<double>::quiet_NaN());
        }
        return DefSubclassProc(form, message, wParam, lParam);
    }
};

TEST_F(WindowMonkeyTest, RandomEventsKeepTheWindowTrueToTheGame) {
    const std::uint32_t seed = kuorina::testing::monkeySeed(DEFAULT_SEED);
    const int events = kuorina::testing::monkeyEvents(MONKEY_EVENTS);
    std::printf("monkey seed 0x%x, %d events (KUORINA_MONKEY_SEED and KUORINA_MONKEY_EVENTS change them)\n",
                static_cast<unsigned>(seed), events);
    std::fflush(stdout);
    random_.seed(seed);
    for (const ElementSpec& laidOut : windowElements()) targets_.push_back(element(laidOut.name, laidOut.index));
    ASSERT_TRUE(SetWindowSubclass(form(), watchSetPuzzle, 1, reinterpret_cast<DWORD_PTR>(this)));
    watcher_.emplace(game(), designOfGame());
    ASSERT_EQ(invariants::brokenInvariant(game()), std::nullopt);

    int setUps = 0, wins = 0, losses = 0;
    for (int event = 0; event < events; ++event) {
        const int beepsBefore = beeper.count;
        setUpThisEvent_ = false;
        cellClick_.reset();
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            cellsBefore_[static_cast<std::size_t>(cell)] = boxColour(element(BOARD_CELL, cell));
        }
        const std::string statusBefore = game().statusText();
        sendOneEvent();
        setUps += setUpThisEvent_ && findPuzzle(setUpNumber_) != nullptr;
        if (game().statusText() != statusBefore) {
            wins += game().statusText().rfind("正解", 0) == 0;
            losses += game().missCount() >= MISS_LIMIT;
        }
        const std::string wrong = problem(beeper.count - beepsBefore, event % 32 == 0);
        if (!wrong.empty()) {
            std::string history;
            for (const std::string& line : recent_) history += "\n    " + line;
            char seedText[16];
            std::snprintf(seedText, sizeof seedText, "0x%x", static_cast<unsigned>(seed));
            FAIL() << "seed " << seedText << ", event " << event << ": " << wrong << "\n  last events:" << history
                   << "\n  replay with KUORINA_MONKEY_SEED=" << seedText;
        }
    }
    RemoveWindowSubclass(form(), watchSetPuzzle, 1);
    std::printf("%d puzzles set up, %d won, %d lost, %d beeps; effects checked: %d set-ups, %d paints, %d misses\n",
                setUps, wins, losses, beeper.count, setUpsChecked_, paintsChecked_, missesChecked_);
    // A run that never set up, won or lost a puzzle, or whose effects went
    // unchecked, would check little.
    EXPECT_GT(setUps, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(setUpsChecked_, 0);
    EXPECT_GT(paintsChecked_, 0);
    EXPECT_GT(missesChecked_, 0);
}

}  // namespace
