// Whole games on the real window, driven by mouse messages at window points
// and read back through the window's texts, visibility and pixels. A twin
// game driven by the same operations says what the window must show.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game_texts.h"
#include "number_text.h"
#include "palette.h"
#include "system_colour.h"
#include "time_text.h"
#include "typed_number_cases.h"
#include "box_window.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

class WindowPlayTest : public WindowTest {
protected:
    COLORREF cellPixel(int cell) { return pixelAt(form(), cellPoint(cell)); }
    int wrongSlot(int cell) const { return (rightSlot(cell) + 1) % PALETTE_SIZE; }
    void fill(int cell) {
        choose(rightSlot(cell));
        clickCell(cell);
    }
    void tick(int count) {
        for (int n = 0; n < count; ++n) SendMessageW(form(), WM_TIMER, ClockTimer::ID, 0);
    }
    // A tick already queued when the timer stopped: KillTimer leaves it there.
    void lateTick() {
        PostMessageW(form(), WM_TIMER, ClockTimer::ID, 0);
        pump();
    }
    // The ticks the system's timer delivers over a little more than its period.
    int realTicksOverAPeriod() {
        MessageCounter ticks(form(), WM_TIMER, ClockTimer::ID);
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < CLOCK_PERIOD_MS + 300) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            pump();
        }
        return ticks.count;
    }

    std::string text(std::string_view name) { return utf8TextOf(element(name)); }
};

TEST_F(WindowPlayTest, SettingAPuzzleShowsTheNewGame) {
    setPuzzle(L"1");
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
    EXPECT_EQ(text(TIME_BOX), " 0: 0: 0");
    PuzzleGame twin(designOfGame());
    (void)twin.openClock();
    (void)twin.setPuzzle(1);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(IsWindowVisible(element(ANSWER_SQUARE, cell)));
        EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), twin.cellColour(cell));
        EXPECT_EQ(cellPixel(cell), colourRef(twin.cellColour(cell)));
    }
}

TEST_F(WindowPlayTest, APaletteClickTurnsTheSwatch) {
    HWND swatch = element(PALETTE_BOX, SWATCH_SLOT);
    choose(1);
    EXPECT_EQ(boxColour(swatch), PALETTE[1]);
    EXPECT_EQ(pixelAt(form(), centreOf(swatch, form())), colourRef(PALETTE[1]));
    // The swatch is a palette box too: pressing it chooses its own colour.
    clickElement(PALETTE_BOX, SWATCH_SLOT);
    EXPECT_EQ(boxColour(swatch), PALETTE[1]);
    choose(4);
    EXPECT_EQ(pixelAt(form(), centreOf(swatch, form())), colourRef(PALETTE[4]));
}

TEST_F(WindowPlayTest, AClickWithTheAnswersColourPaintsTheCellAndAnyOtherIsAMiss) {
    setPuzzle(L"2");
    const std::vector<int> empty = emptyCells();
    const int answered = empty[0];
    fill(answered);
    EXPECT_EQ(cellPixel(answered), colourRef(game().answerColour(answered)));
    EXPECT_EQ(boxColour(element(BOARD_CELL, answered)), game().answerColour(answered));
    EXPECT_EQ(beeper.count, 0);
    EXPECT_EQ(text(MISS_BOX), "0");

    const int wrong = empty[1];
    choose(wrongSlot(wrong));
    clickCell(wrong);
    EXPECT_EQ(cellPixel(wrong), colourRef(EMPTY_COLOUR));
    EXPECT_EQ(beeper.count, 1);
    EXPECT_EQ(text(MISS_BOX), "1");
}

TEST_F(WindowPlayTest, SolvingThePuzzleReportsTheTimeAndStopsTheClock) {
    setPuzzle(L"1");
    tick(65);
    EXPECT_EQ(text(TIME_BOX), " 0: 1: 5");
    for (int cell : emptyCells()) fill(cell);
    // The system's own timer may tick too while the mouse fills the board.
    const std::int16_t seconds = game().clock().elapsedSeconds();
    EXPECT_GE(seconds, 65);
    EXPECT_LE(seconds, 65 + 30);
    EXPECT_EQ(text(STATUS_LABEL),
              std::string(STATUS_SOLVED_PREFIX) + formatElapsed(seconds) + std::string(STATUS_SOLVED_SUFFIX));
    EXPECT_EQ(text(TIME_BOX), "");
    EXPECT_EQ(window.timer().period(), 0);
    EXPECT_EQ(beeper.count, 1);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        EXPECT_EQ(cellPixel(cell), colourRef(game().answerColour(cell))) << cell;
    }
    // The clock's timer is stopped, and a tick it had queued counts nothing.
    lateTick();
    EXPECT_EQ(text(TIME_BOX), "");
    EXPECT_EQ(game().clock().elapsedSeconds(), seconds);
    EXPECT_EQ(realTicksOverAPeriod(), 0);
}

TEST_F(WindowPlayTest, TheTenthMissEndsTheGame) {
    setPuzzle(L"3");
    const int cell = emptyCells().front();
    choose(wrongSlot(cell));
    for (int miss = 1; miss <= MISS_LIMIT - 1; ++miss) clickCell(cell);
    EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
    EXPECT_EQ(window.timer().period(), CLOCK_PERIOD_MS);
    clickCell(cell);
    EXPECT_EQ(text(STATUS_LABEL), STATUS_TOO_MANY_MISSES);
    EXPECT_EQ(text(MISS_BOX), "10");
    EXPECT_EQ(window.timer().period(), 0);
    EXPECT_EQ(beeper.count, MISS_LIMIT);
    // The clock's timer is stopped, and a tick it had queued counts nothing.
    const std::string timeAtTheEnd = text(TIME_BOX);
    lateTick();
    EXPECT_EQ(text(TIME_BOX), timeAtTheEnd);
    EXPECT_EQ(realTicksOverAPeriod(), 0);
    // Further clicks change nothing and sound nothing.
    fill(cell);
    EXPECT_EQ(cellPixel(cell), colourRef(EMPTY_COLOUR));
    EXPECT_EQ(beeper.count, MISS_LIMIT);
}

TEST_F(WindowPlayTest, TheAnswerButtonShowsAndHidesTheSquares) {
    setPuzzle(L"4");
    clickElement(ANSWER_BUTTON);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        SCOPED_TRACE(cell);
        HWND square = element(ANSWER_SQUARE, cell);
        EXPECT_TRUE(IsWindowVisible(square));
        EXPECT_EQ(pixelAt(form(), centreOf(square, form())), colourRef(game().answerColour(cell)));
    }
    // From the keyboard too: Space on the focused button.
    SetFocus(element(ANSWER_BUTTON));
    key(VK_SPACE);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(IsWindowVisible(element(ANSWER_SQUARE, cell)));
        EXPECT_EQ(pixelAt(form(), centreOf(element(BOARD_CELL, cell), form())), colourRef(game().cellColour(cell)));
    }
}

TEST_F(WindowPlayTest, AClickInsideAShownAnswerSquareOrOnABarDoesNothing) {
    setPuzzle(L"1");
    clickElement(ANSWER_BUTTON);
    const int cell = emptyCells().front();
    choose(rightSlot(cell));
    click(centreOf(element(ANSWER_SQUARE, cell), form()));
    // The cell's outermost pixel lies under a bar.
    click(pointOf(element(BOARD_CELL, cell), form(), 0, 20));
    EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), EMPTY_COLOUR);
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(beeper.count, 0);
    // Around the square the cell takes the click.
    clickCell(cell);
    EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), game().answerColour(cell));
}

TEST_F(WindowPlayTest, APalettePressReleasedElsewhereIsNoClick) {
    setPuzzle(L"1");
    HWND palette = element(PALETTE_BOX, 2);
    press(centreOf(palette, form()));
    EXPECT_EQ(GetCapture(), palette);
    EXPECT_EQ(game().selectedSlot(), 2);  // the press alone chooses
    const int cell = emptyCells().front();
    release(cellPoint(cell));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), EMPTY_COLOUR);
    // Nor does the release click the cell it came up over.
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowPlayTest, APressWhoseCaptureIsTakenAwayIsNoClick) {
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    choose(wrongSlot(cell));
    const int otherSlot = (wrongSlot(cell) + 1) % PALETTE_SIZE;
    HWND palette = element(PALETTE_BOX, otherSlot);
    // A menu or another program takes the mouse in the middle of the press.
    const struct {
        const char* how;
        void (*takeAway)(HWND other);
    } TAKERS[] = {{"to another window", [](HWND other) { SetCapture(other); }},
                  {"released", [](HWND) { ReleaseCapture(); }}};
    for (const auto& taker : TAKERS) {
        SCOPED_TRACE(taker.how);
        press(cellPoint(cell));
        taker.takeAway(element(STATUS_LABEL));
        ReleaseCapture();
        release(cellPoint(cell));
        EXPECT_EQ(text(MISS_BOX), "0");
        press(centreOf(palette, form()));
        taker.takeAway(element(STATUS_LABEL));
        ReleaseCapture();
        release(centreOf(palette, form()));
        EXPECT_NE(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), PALETTE[static_cast<std::size_t>(otherSlot)]);
    }
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowPlayTest, OtherButtonsPressButNeverClick) {
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    struct OtherButton {
        const char* name;
        MouseButton button;
        int slot;
    };
    constexpr OtherButton OTHERS[] = {{"right", MouseButton::Right, 1},
                                      {"middle", MouseButton::Middle, 3},
                                      {"first side", MouseButton::X1, 4},
                                      {"second side", MouseButton::X2, 2}};
    for (const OtherButton& other : OTHERS) {
        SCOPED_TRACE(other.name);
        const POINT box = centreOf(element(PALETTE_BOX, other.slot), form());
        press(box, other.button);
        EXPECT_EQ(game().selectedSlot(), other.slot);
        release(box, other.button);
        if (other.button == MouseButton::X1 || other.button == MouseButton::X2) {
            EXPECT_EQ(lastMouseResult(), TRUE);  // handled, as a side button's message asks
        }
        EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), EMPTY_COLOUR);
        click(cellPoint(cell), other.button);
        EXPECT_EQ(text(MISS_BOX), "0");
        EXPECT_EQ(beeper.count, 0);
    }
    // A left press released by another button is no click either.
    press(cellPoint(cell));
    release(cellPoint(cell), MouseButton::Right);
    release(cellPoint(cell));
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowPlayTest, TheSecondPressOfADoubleClickIsIgnored) {
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    choose(wrongSlot(cell));
    click(cellPoint(cell));
    doublePress(cellPoint(cell));
    release(cellPoint(cell));
    EXPECT_EQ(text(MISS_BOX), "1");
    EXPECT_EQ(beeper.count, 1);
    // And on the palette: the double click's second press chooses nothing.
    choose(0);
    doublePress(centreOf(element(PALETTE_BOX, 4), form()));
    release(centreOf(element(PALETTE_BOX, 4), form()));
    EXPECT_EQ(game().selectedSlot(), 0);
}

// With the real mouse the system itself makes the second of two quick
// clicks a double click, for the cells as for the set-puzzle button.
TEST_F(WindowPlayTest, AQuickSecondClickOnACellIsNoSecondMiss) {
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    choose(wrongSlot(cell));
    MessageCounter secondPresses(element(BOARD_CELL, cell), WM_LBUTTONDBLCLK);
    realClick(cellPoint(cell));
    realClick(cellPoint(cell));
    ASSERT_EQ(secondPresses.count, 1) << "the system saw no double click";
    EXPECT_EQ(text(MISS_BOX), "1");
    EXPECT_EQ(beeper.count, 1);
}

// Two quick clicks a pixel apart on two elements are no double click: the
// second is a press and a click of its own. By real input, through the
// program's message loop.
TEST_F(WindowPlayTest, AQuickClickAfterAClickOnAnotherElementIsAClick) {
    // The window's background beside the red palette box, and the box's border.
    const POINT background{31, 320}, redBox{32, 320};
    // The frame bar over cell 0's left edge, and the cell's border beside it.
    const POINT bar{32, 40}, cell0{33, 40};
    ASSERT_EQ(frontAt(form(), background), form());
    ASSERT_EQ(frontAt(form(), redBox), element(PALETTE_BOX, 0));
    ASSERT_EQ(frontAt(form(), bar), element("Picture6", 1));
    ASSERT_EQ(frontAt(form(), cell0), element(BOARD_CELL, 0));
    MessageCounter secondPresses(element(PALETTE_BOX, 0), WM_LBUTTONDBLCLK);
    runProgramLoop({[&] { realClick(background); }, [&] { realClick(redBox); }});
    EXPECT_EQ(secondPresses.count, 0);
    EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(1));

    setPuzzle(L"1");
    // Red, where puzzle 1 has cell 0 cyan: a click there is a miss.
    ASSERT_EQ(writtenAnswer(1, 0), writtenColour(5));
    ASSERT_EQ(writtenStart(1, 0), WRITTEN_EMPTY);
    realPause(GetDoubleClickTime());
    runProgramLoop({[&] { realClick(bar); }, [&] { realClick(cell0); }});
    EXPECT_EQ(text(MISS_BOX), "1");
    EXPECT_EQ(beeper.count, 1);
}

TEST_F(WindowPlayTest, TheSetPuzzleButtonActsOnTheReleaseOfADoubleClicksSecondPress) {
    HWND button = element(SET_PUZZLE_BUTTON);
    const POINT onButton = centreOf(button, form());
    MessageCounter secondPresses(button, WM_LBUTTONDBLCLK);
    // Text typed into the miss box stays until a set-up writes "0" there.
    const auto clickThenPressAgain = [&] {
        realClick(onButton);
        ASSERT_TRUE(game().hasPuzzle());
        SetWindowTextW(element(MISS_BOX), L"x");
        realButton(true);
        EXPECT_EQ(textOf(element(MISS_BOX)), L"x") << "set up at the press";
    };
    clickThenPressAgain();
    realButton(false);
    EXPECT_EQ(textOf(element(MISS_BOX)), L"0");
    // Dragged off before its release, the second press sets nothing up.
    realPause(GetDoubleClickTime());
    clickThenPressAgain();
    realMove(centreOf(element("Label8"), form()));
    realButton(false);
    EXPECT_EQ(textOf(element(MISS_BOX)), L"x");
    ASSERT_EQ(secondPresses.count, 2) << "the system saw no double click";
}

TEST_F(WindowPlayTest, OnlyTheClockStartsAndStopsTheTimer) {
    EXPECT_EQ(window.timer().period(), 0);
    EXPECT_EQ(window.timer().starts(), 0);
    choose(0);
    clickCell(0);
    clickElement(ANSWER_BUTTON);
    EXPECT_EQ(window.timer().starts(), 0);

    setPuzzle(L"1");
    EXPECT_EQ(window.timer().period(), CLOCK_PERIOD_MS);
    EXPECT_EQ(window.timer().starts(), 1);
    const int cell = emptyCells().front();
    fill(cell);
    choose(wrongSlot(emptyCells().front()));
    clickCell(emptyCells().front());
    clickElement(ANSWER_BUTTON);
    clickElement(STEP_UP_BUTTON);
    tick(2);
    EXPECT_EQ(window.timer().starts(), 1);
    EXPECT_EQ(text(TIME_BOX), " 0: 0: 2");

    // The system's timer itself delivers the next tick, a second on.
    const DWORD start = GetTickCount();
    while (text(TIME_BOX) == " 0: 0: 2" && GetTickCount() - start < 3000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        pump();
    }
    EXPECT_EQ(text(TIME_BOX), " 0: 0: 3");
}

TEST_F(WindowPlayTest, FullWidthTextInTheNumberBoxReadsAsNumbers) {
    HWND box = element(NUMBER_BOX);
    for (const TypedNumber& typed : TYPED_NUMBERS) {
        SCOPED_TRACE(typed.typed);
        SetWindowTextW(box, wideText(typed.typed).c_str());
        clickElement(STEP_UP_BUTTON);
        EXPECT_EQ(utf8TextOf(box), stepNumberUp(plainNumberText(typed.value)));
    }
    for (const char* typed : TYPED_NO_NUMBERS) {
        SCOPED_TRACE(typed);
        SetWindowTextW(box, wideText(typed).c_str());
        clickElement(SET_PUZZLE_BUTTON);
        EXPECT_FALSE(game().hasPuzzle());
        clickElement(STEP_DOWN_BUTTON);
        EXPECT_EQ(utf8TextOf(box), "1");
    }
    for (const TypedStep& step : TYPED_STEPS) {
        SCOPED_TRACE(step.typed);
        SetWindowTextW(box, wideText(step.typed).c_str());
        clickElement(STEP_UP_BUTTON);
        EXPECT_EQ(utf8TextOf(box), step.up);
        SetWindowTextW(box, wideText(step.typed).c_str());
        clickElement(STEP_DOWN_BUTTON);
        EXPECT_EQ(utf8TextOf(box), step.down);
    }
}

// 100 × "㉑" folds to 200 digits, more than the normaliser's first estimate
// (Wine's is 112): the box asks again with the size the normaliser reports.
TEST_F(WindowPlayTest, ATextThatFoldsLongerThanTheFirstEstimateIsReadFolded) {
    HWND box = element(NUMBER_BOX);
    const std::wstring circled21s(100, L'\u3251');
    // Folded, a number far past the step buttons' top; as typed, no number at all, which steps to 1.
    SetWindowTextW(box, circled21s.c_str());
    clickElement(STEP_UP_BUTTON);
    EXPECT_EQ(textOf(box), L"100");
    SetWindowTextW(box, circled21s.c_str());
    clickElement(STEP_DOWN_BUTTON);
    EXPECT_EQ(GetWindowTextLengthW(box), 200);
    EXPECT_EQ(textOf(box).substr(0, 6), L"212121");
    SetWindowTextW(box, circled21s.c_str());
    clickElement(SET_PUZZLE_BUTTON);
    EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
    EXPECT_FALSE(game().hasPuzzle());
    // Short texts of such characters, whose folding names a puzzle.
    const struct {
        const wchar_t* typed;
        int puzzle;
    } NAMING[] = {{L"\u2460", 1}, {L"\u2469", 10}, {L"\u248E", 7}};  // ①, ⑩, ⒎ ("7.")
    for (const auto& naming : NAMING) {
        SCOPED_TRACE(naming.puzzle);
        SetWindowTextW(box, naming.typed);
        clickElement(SET_PUZZLE_BUTTON);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), writtenStart(naming.puzzle, cell)) << cell;
            EXPECT_EQ(boxColour(element(ANSWER_SQUARE, cell)), writtenAnswer(naming.puzzle, cell)) << cell;
        }
    }
}

// An unpaired surrogate makes the normaliser refuse the text: it is read
// as typed, and the buttons come back at once.
TEST_F(WindowPlayTest, ATextTheNormaliserRefusesIsReadAsTyped) {
    HWND box = element(NUMBER_BOX);
    for (const wchar_t* typed : {L"12\xD800", L"\xDC00", L"\xD800" L"１２", L"3\xDFFF\xD800"}) {
        SCOPED_TRACE(utf8Text(typed));
        SetWindowTextW(box, typed);
        clickElement(STEP_UP_BUTTON);
        EXPECT_EQ(textOf(box), L"1");
        SetWindowTextW(box, typed);
        clickElement(STEP_DOWN_BUTTON);
        EXPECT_EQ(textOf(box), L"1");
        SetWindowTextW(box, typed);
        clickElement(SET_PUZZLE_BUTTON);
        EXPECT_FALSE(game().hasPuzzle());
        EXPECT_EQ(text(MISS_BOX), "0");
    }
}

TEST_F(WindowPlayTest, SwitchingToAnotherWindowAndBackGivesTheFocusBack) {
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 100, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    const struct {
        const char* what;
        HWND focused;
    } PLACES[] = {{"a text box", element(MISS_BOX)}, {"a button", element(ANSWER_BUTTON)},
                  {"a bar", element("Picture9", 2)}};
    for (const auto& place : PLACES) {
        SCOPED_TRACE(place.what);
        SetFocus(place.focused);
        SetForegroundWindow(other);
        SetActiveWindow(other);
        pump();
        ASSERT_EQ(GetActiveWindow(), other);
        EXPECT_NE(GetFocus(), place.focused);
        SetForegroundWindow(form());
        SetActiveWindow(form());
        pump();
        EXPECT_EQ(GetFocus(), place.focused);
    }
    DestroyWindow(other);
}

TEST_F(WindowPlayTest, DigitsFromTheInputMethodSetThatPuzzle) {
    HWND box = element(NUMBER_BOX);
    SetWindowTextW(box, L"");
    SetFocus(box);
    // What the Japanese IME sends for a committed "７".
    SendMessageW(box, WM_IME_CHAR, L'７', 1);
    pump();  // the default handling posts it on as WM_CHAR
    EXPECT_EQ(textOf(box), L"７");
    clickElement(SET_PUZZLE_BUTTON);
    PuzzleGame twin(designOfGame());
    (void)twin.openClock();
    (void)twin.setPuzzle(7);
    ASSERT_TRUE(game().hasPuzzle());
    for (int cell = 0; cell < CELL_COUNT; ++cell) EXPECT_EQ(game().answerColour(cell), twin.answerColour(cell)) << cell;
}

TEST_F(WindowPlayTest, TheTextBoxesTakeEnterAndEscapeSilently) {
    for (std::string_view name : {NUMBER_BOX, MISS_BOX, TIME_BOX}) {
        SCOPED_TRACE(name);
        HWND box = element(name);
        SetWindowTextW(box, L"12");
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 2, 2);
        // What the edit control's own handling would answer with a beep.
        MessageCounter enters(box, WM_CHAR, L'\r'), lineFeeds(box, WM_CHAR, L'\n'), escapes(box, WM_CHAR, 0x1B);
        key(VK_RETURN);
        key(VK_ESCAPE);
        // The characters themselves, as TranslateMessage makes them of the
        // keys; '\n' is Ctrl+Enter's.
        for (wchar_t character : {L'\r', L'\n', wchar_t{0x1B}}) PostMessageW(box, WM_CHAR, character, 1);
        pump();
        EXPECT_EQ(enters.count + lineFeeds.count + escapes.count, 0);
        // Other characters type as ever.
        PostMessageW(box, WM_CHAR, L'3', 1);
        pump();
        EXPECT_EQ(textOf(box), L"123");
        EXPECT_EQ(GetFocus(), box);
    }
    EXPECT_EQ(beeper.count, 0);
}

TEST_F(WindowPlayTest, TheStepButtonsStopAtOneAndAHundred) {
    HWND box = element(NUMBER_BOX);
    clickElement(STEP_DOWN_BUTTON);
    EXPECT_EQ(textOf(box), L"1");
    clickElement(STEP_UP_BUTTON);
    EXPECT_EQ(textOf(box), L"2");
    SetWindowTextW(box, L"99");
    clickElement(STEP_UP_BUTTON);
    clickElement(STEP_UP_BUTTON);
    EXPECT_EQ(textOf(box), L"100");
}

// The step buttons at the edges of their range, pressed on the buttons
// themselves: each press's text written down.
TEST_F(WindowPlayTest, TheStepButtonsAtTheEdgesOfTheirRange) {
    struct Steps {
        const wchar_t* typed;
        std::vector<std::pair<std::string_view, const wchar_t*>> presses;  // button, text after it
    };
    const Steps CASES[] = {
        {L"0", {{STEP_DOWN_BUTTON, L"1"}}},
        {L"0", {{STEP_UP_BUTTON, L"1"}}},
        {L"-5", {{STEP_DOWN_BUTTON, L"1"}}},
        {L"-5", {{STEP_UP_BUTTON, L"-4"}}},
        {L"0.5", {{STEP_DOWN_BUTTON, L"1"}}},
        {L"2.5", {{STEP_DOWN_BUTTON, L"1.5"}, {STEP_DOWN_BUTTON, L"0.5"}, {STEP_DOWN_BUTTON, L"1"}}},
        {L"99.5", {{STEP_UP_BUTTON, L"100.5"}, {STEP_UP_BUTTON, L"100"}, {STEP_UP_BUTTON, L"100"}}},
        {L"150", {{STEP_UP_BUTTON, L"100"}}},
        {L"150", {{STEP_DOWN_BUTTON, L"149"}}},
    };
    HWND box = element(NUMBER_BOX);
    for (const Steps& steps : CASES) {
        SCOPED_TRACE(utf8Text(steps.typed));
        SetWindowTextW(box, steps.typed);
        for (const auto& [button, after] : steps.presses) {
            clickElement(button);
            EXPECT_EQ(textOf(box), after) << "after " << button;
        }
    }
}

TEST_F(WindowPlayTest, ClosingTheWindowEndsTheProgram) {
    setPuzzle(L"1");  // closes while the clock runs
    SendMessageW(form(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form(), nullptr);
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
