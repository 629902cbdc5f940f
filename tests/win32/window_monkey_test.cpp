// A monkey on the real window: thousands of random mouse presses, releases,
// clicks and double clicks anywhere, keys to the focused element, text typed
// into the three boxes, and timer ticks. After every event the game's rules
// hold and every board cell, answer square, palette box, the swatch, the
// status label and the timer show exactly what the game holds; now and then
// the window's pixels are compared too.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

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


// Texts for the boxes: plain numbers and words, and what a Japanese input
// method commits (full-width digits, signs and points, kana, odd Unicode).
const std::vector<std::wstring> TEXTS{
    L"1",  L"7",   L"10",  L"11",   L"0",    L"-1",       L"2.5",  L" 5 ",   L"1e1",     L"abc",   L"99",
    L"100", L"1e999", L".", L"nan", L"0x10", L"1,5",      L"+3",   L"１",    L"１０",    L"３",    L"－５",
    L"２．５", L"\u2212７", L"\u3000８\u3000", L"くおりな", L"①", L"²", L"\u202e12", L"e\u0301", L"\U0001F600",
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
    // number it reads then.
    bool setUpThisEvent_ = false;
    double setUpNumber_ = 0;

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
        click(point, button);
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
        const std::wstring number =
            chance(85) ? std::to_wstring(1 + below(chance(90) ? 10 : 12)) : TEXTS[static_cast<std::size_t>(below(static_cast<int>(TEXTS.size())))];
        pending_.push_back([this, number] {
            note("Text1 set to \"" + utf8Text(number) + "\"");
            SetWindowTextW(element(NUMBER_BOX), number.c_str());
        });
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
            const std::wstring& text = TEXTS[static_cast<std::size_t>(below(static_cast<int>(TEXTS.size())))];
            note("\"" + utf8Text(text) + "\" in " + std::string(elementOfId(GetDlgCtrlID(box))->name));
            SetWindowTextW(box, text.c_str());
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
        return {};
    }

    // Sees the set-puzzle button's click before the window handles it.
    static LRESULT CALLBACK watchSetPuzzle(HWND form, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
        auto* self = reinterpret_cast<WindowMonkeyTest*>(data);
        if (message == WM_COMMAND && LOWORD(wParam) == elementId(*findElement(SET_PUZZLE_BUTTON)) &&
            (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            self->setUpThisEvent_ = true;
            self->setUpNumber_ = numberFromBoxText(textOf(self->element(NUMBER_BOX)))
                                     .value_or(std::numeric_limits<double>::quiet_NaN());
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
    std::printf("%d puzzles set up, %d won, %d lost, %d beeps\n", setUps, wins, losses, beeper.count);
    // A run that never set up, won or lost a puzzle would check little.
    EXPECT_GT(setUps, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

}  // namespace
