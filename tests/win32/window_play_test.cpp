// Whole games on the real window, driven by mouse messages at window points
// and read back through the window's texts, visibility and pixels. A twin
// game driven by the same operations says what the window must show.
#include <cstdint>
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

int slotOf(ColourValue colour) {
    for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
        if (PALETTE[static_cast<std::size_t>(slot)] == colour) return slot;
    }
    return -1;
}

class WindowPlayTest : public WindowTest {
protected:
    void setPuzzle(const wchar_t* number) {
        SetWindowTextW(element(NUMBER_BOX), number);
        clickElement(SET_PUZZLE_BUTTON);
    }
    void choose(int slot) { clickElement(PALETTE_BOX, slot); }

    // Just inside the cell's border, where its answer square does not reach.
    POINT cellPoint(int cell) { return pointOf(element(BOARD_CELL, cell), form(), 4, 4); }
    void clickCell(int cell) { click(cellPoint(cell)); }
    COLORREF cellPixel(int cell) { return pixelAt(form(), cellPoint(cell)); }

    std::vector<int> emptyCells() const {
        std::vector<int> cells;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (game().cellColour(cell) == EMPTY_COLOUR) cells.push_back(cell);
        }
        return cells;
    }
    int rightSlot(int cell) const { return slotOf(game().answerColour(cell)); }
    int wrongSlot(int cell) const { return (rightSlot(cell) + 1) % PALETTE_SIZE; }
    void fill(int cell) {
        choose(rightSlot(cell));
        clickCell(cell);
    }
    void tick(int count) {
        for (int n = 0; n < count; ++n) SendMessageW(form(), WM_TIMER, ClockTimer::ID, 0);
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

TEST_F(WindowPlayTest, OtherButtonsPressButNeverClick) {
    setPuzzle(L"1");
    click(centreOf(element(PALETTE_BOX, 1), form()), MouseButton::Right);
    EXPECT_EQ(game().selectedSlot(), 1);
    click(centreOf(element(PALETTE_BOX, 3), form()), MouseButton::Middle);
    EXPECT_EQ(game().selectedSlot(), 3);
    EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), EMPTY_COLOUR);
    const int cell = emptyCells().front();
    click(cellPoint(cell), MouseButton::Right);
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(beeper.count, 0);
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

TEST_F(WindowPlayTest, ClosingTheWindowEndsTheProgram) {
    setPuzzle(L"1");  // closes while the clock runs
    SendMessageW(form(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form(), nullptr);
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
