// The keyboard as the player uses it: real keys (SendInput) handled by the
// program's own message loop. Tab and Shift+Tab walk the focus order,
// Enter and Space press a focused button once a stroke, and Enter and
// Escape never reach a text box.
#include <string>
#include <string_view>
#include <vector>

#include "game_texts.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

struct Focusable {
    std::string_view name;
    int index;
};

// The focus order written out: each board cell with its answer square, the
// palette and the swatch, the buttons and text boxes, the cover picture,
// then the grid bars from the back of the stack to the front.
std::vector<Focusable> writtenFocusOrder() {
    std::vector<Focusable> order;
    for (int cell = 0; cell < 25; ++cell) {
        order.push_back({"Picture1", cell});
        order.push_back({"Picture3", cell});
    }
    for (int slot : {0, 1, 2, 3, 4, 9}) order.push_back({"Picture2", slot});
    for (std::string_view name : {"Command1", "Command2", "Command3", "Command4", "Text1", "Text2", "Text3", "Picture4"}) {
        order.push_back({name, NO_INDEX});
    }
    constexpr struct {
        std::string_view name;
        int first, last;
    } BARS[] = {{"Picture5", 0, 1},  {"Picture6", 0, 1},  {"Picture7", 0, 5},  {"Picture8", 0, 5}, {"Picture9", 0, 3},
                {"Picture10", 0, 3}, {"Picture12", 0, 1}, {"Picture14", 0, 5}, {"Picture12", 2, 5}};
    for (const auto& bars : BARS) {
        for (int index = bars.first; index <= bars.last; ++index) order.push_back({bars.name, index});
    }
    return order;
}

class WindowKeyboardTest : public WindowTest {
protected:
    WindowKeyboardTest() {
        // The keyboard's input goes to the foreground window.
        SetForegroundWindow(form());
        pump();
    }

    std::string text(std::string_view name) { return utf8TextOf(element(name)); }
};

TEST_F(WindowKeyboardTest, TabAndShiftTabWalkTheFocusOrder) {
    const std::vector<Focusable> order = writtenFocusOrder();
    ASSERT_EQ(order.size(), 100u);
    // Each step sees where the Tab before it went, then strikes the next:
    // once round, back to the first cell, then twice back.
    std::vector<Step> steps;
    const auto expectFocus = [this](std::size_t tabs, const Focusable& expected) {
        EXPECT_EQ(GetFocus(), element(expected.name, expected.index))
            << "after " << tabs << " tabs: not " << expected.name << " " << expected.index;
    };
    for (std::size_t tabs = 0; tabs < order.size(); ++tabs) {
        steps.push_back([&, tabs] {
            expectFocus(tabs, order[tabs]);
            realKey(VK_TAB);
        });
    }
    steps.push_back([&] {
        expectFocus(order.size(), order.front());
        realKey(VK_TAB, 0, VK_SHIFT);
    });
    steps.push_back([&] {
        EXPECT_EQ(GetFocus(), element("Picture12", 5));
        realKey(VK_TAB, 0, VK_SHIFT);
    });
    steps.push_back([&] { EXPECT_EQ(GetFocus(), element("Picture12", 4)); });
    runProgramLoop(std::move(steps));
}

TEST_F(WindowKeyboardTest, EnterAndSpacePressAFocusedButtonOnceAStroke) {
    enum class Squares { Kept, Toggled, Hidden };
    struct Press {
        std::string_view button;
        const wchar_t* numberBefore;
        const char* numberAfter;
        Squares squares;
        bool setsUp;  // the miss box's "x" becomes "0"
    };
    // A second press would show in the number, the squares or the count of clicks.
    constexpr Press PRESSES[] = {{STEP_UP_BUTTON, L"1", "2", Squares::Kept, false},
                                 {STEP_DOWN_BUTTON, L"5", "4", Squares::Kept, false},
                                 {ANSWER_BUTTON, L"1", "1", Squares::Toggled, false},
                                 {SET_PUZZLE_BUTTON, L"1", "1", Squares::Hidden, true}};
    for (const WORD key : {WORD{VK_RETURN}, WORD{VK_SPACE}}) {
        for (const Press& press : PRESSES) {
            SCOPED_TRACE(std::string(press.button) + (key == VK_RETURN ? " with Enter" : " with Space"));
            HWND button = element(press.button);
            MessageCounter clicks(form(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED));
            MessageCounter characters(element(NUMBER_BOX), WM_CHAR);
            const bool shownBefore = IsWindowVisible(element(ANSWER_SQUARE, 1)) != FALSE;
            SetWindowTextW(element(NUMBER_BOX), press.numberBefore);
            SetWindowTextW(element(MISS_BOX), L"x");
            SetFocus(button);
            // Held long enough for the keyboard to repeat it twice.
            runProgramLoop({[&] { realKey(key, 2); }});
            EXPECT_EQ(clicks.count, 1);
            EXPECT_EQ(text(NUMBER_BOX), press.numberAfter);
            const bool shownAfter = IsWindowVisible(element(ANSWER_SQUARE, 1)) != FALSE;
            EXPECT_EQ(shownAfter, press.squares == Squares::Kept      ? shownBefore
                                  : press.squares == Squares::Toggled ? !shownBefore
                                                                      : false);
            EXPECT_EQ(text(MISS_BOX), press.setsUp ? "0" : "x");
            if (press.setsUp) {
                EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
            }
            EXPECT_EQ(characters.count, 0);
            EXPECT_EQ(GetFocus(), button);
        }
    }
    EXPECT_TRUE(game().hasPuzzle());
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowKeyboardTest, EnterAndEscapeNeverReachATextBox) {
    for (std::string_view name : {NUMBER_BOX, MISS_BOX, TIME_BOX}) {
        SCOPED_TRACE(name);
        HWND box = element(name);
        // What the edit control would answer with the system's beep.
        MessageCounter enters(box, WM_CHAR, L'\r'), lineFeeds(box, WM_CHAR, L'\n'), escapes(box, WM_CHAR, 0x1B);
        runProgramLoop({
            [&] {
                SetWindowTextW(box, L"12");
                SetFocus(box);
                SendMessageW(box, EM_SETSEL, 2, 2);
                realKey(VK_RETURN);
            },
            [&] { realKey(VK_ESCAPE); },
            // Ctrl+Enter, whose character is a line feed.
            [&] { realKey(VK_RETURN, 0, VK_CONTROL); },
            // Other keys type as ever.
            [&] { realKey('3'); },
        });
        EXPECT_EQ(enters.count + lineFeeds.count + escapes.count, 0);
        EXPECT_EQ(textOf(box), L"123");
        EXPECT_EQ(GetFocus(), box);
    }
    // Nor does Enter in the number box set a puzzle.
    EXPECT_FALSE(game().hasPuzzle());
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowKeyboardTest, BoxesIgnoreEnterAndSpace) {
    setPuzzle(L"1");
    // Red: a click on cell 0, empty with a cyan answer in puzzle 1, would be a miss.
    choose(0);
    runProgramLoop({[&] {
                        SetFocus(element(BOARD_CELL, 0));
                        realKey(VK_RETURN);
                    },
                    [&] { realKey(VK_SPACE); },
                    [&] {
                        SetFocus(element(PALETTE_BOX, 2));
                        realKey(VK_RETURN);
                    },
                    [&] { realKey(VK_SPACE); }});
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(game().selectedSlot(), 0);
    EXPECT_EQ(beeper.count, 0);
}

}  // namespace
