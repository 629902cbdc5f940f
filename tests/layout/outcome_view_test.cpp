// The one walk over an outcome: which calls a window gets, in which order and
// with what, for the operations a player makes; a recording view stands in
// for the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "outcome_view.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// Each call as one line: what it was, of which element, with what.
class RecordingView final : public OutcomeView {
public:
    std::vector<std::string> calls;

    void showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) override {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colour.value));
        calls.push_back("colour " + element(box) + " " + hex + " " + description);
    }
    void showAnswerSquare(int cell, bool visible) override {
        calls.push_back("answer " + std::to_string(cell) + (visible ? " shown" : " hidden"));
    }
    void showBoxText(const ElementSpec& textBox, const std::string& text) override {
        calls.push_back("text " + element(textBox) + " [" + text + "]");
    }
    void showStatus(const std::string& message) override { calls.push_back("status [" + message + "]"); }
    void setClockPeriod(int periodMs) override { calls.push_back("period " + std::to_string(periodMs)); }
    void beep() override { calls.push_back("beep"); }

    // The calls from `first` on, and forgets them all.
    std::vector<std::string> take(std::size_t first = 0) {
        std::vector<std::string> taken(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end());
        calls.clear();
        return taken;
    }

private:
    static std::string element(const ElementSpec& element) {
        return std::string(element.name) + (element.index == NO_INDEX ? "" : "(" + std::to_string(element.index) + ")");
    }
};

class OutcomeWalk : public ::testing::Test {
protected:
    OutcomeWalk() { show(game.openClock()); }
    void show(const Outcome& outcome) { showOutcome(game, outcome, view); }

    PuzzleGame game{designOfGame()};
    RecordingView view;
};

TEST_F(OutcomeWalk, TheWindowsLoadShowsTheStoppedClock) {
    PuzzleGame fresh(designOfGame());
    RecordingView loaded;
    showOutcome(fresh, fresh.openClock(), loaded);
    EXPECT_EQ(loaded.calls, (std::vector<std::string>{"text Text3 [-1:-1:-1]", "period 0"}));
}

// Puzzle 1, row by row: solution 52134 14253 45312 31425 23541; givens
// cell 1 blue, cell 8 cyan, cell 12 yellow, cell 24 red.
TEST_F(OutcomeWalk, SettingAPuzzleWritesTheBoardThenItsMessageBoxesAndClock) {
    view.take();
    show(game.setPuzzle(1));
    const std::vector<std::string> calls = view.take();
    ASSERT_EQ(calls.size(), 25u * 3 + 4);
    EXPECT_EQ(calls[0], "colour Picture1(0) C0C0C0 空き");
    EXPECT_EQ(calls[1], "colour Picture1(1) FF0000 青");
    EXPECT_EQ(calls[8], "colour Picture1(8) FFFF00 水色");
    EXPECT_EQ(calls[24], "colour Picture1(24) 0000FF 赤");
    EXPECT_EQ(calls[25], "colour Picture3(0) FFFF00 水色");
    EXPECT_EQ(calls[26], "colour Picture3(1) FF0000 青");
    EXPECT_EQ(calls[49], "colour Picture3(24) 0000FF 赤");
    for (int cell = 0; cell < 25; ++cell) EXPECT_EQ(calls[50 + cell], "answer " + std::to_string(cell) + " hidden");
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"status [お手つきは１０回までです。]", "text Text2 [0]", "text Text3 [ 0: 0: 0]",
                                        "period 1000"}));
}

TEST_F(OutcomeWalk, AMissWritesTheCountAndTimeAndBeeps) {
    show(game.setPuzzle(1));
    show(game.pressPalette(0));
    show(game.clickPalette());
    EXPECT_EQ(view.take(view.calls.size() - 1), (std::vector<std::string>{"colour Picture2(9) 0000FF 赤"}));
    show(game.clickCell(0));  // cell 0's answer is cyan
    EXPECT_EQ(view.take(), (std::vector<std::string>{"text Text2 [1]", "text Text3 [ 0: 0: 0]", "beep"}));
}

TEST_F(OutcomeWalk, ACorrectPlacementRewritesTheBoardWithTheNewColour) {
    show(game.setPuzzle(1));
    show(game.pressPalette(4));
    show(game.clickPalette());
    view.take();
    show(game.clickCell(0));
    const std::vector<std::string> calls = view.take();
    ASSERT_EQ(calls.size(), 25u + 2);
    EXPECT_EQ(calls[0], "colour Picture1(0) FFFF00 水色");
    EXPECT_EQ(calls[2], "colour Picture1(2) C0C0C0 空き");
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"text Text2 [0]", "text Text3 [ 0: 0: 0]"}));
}

TEST_F(OutcomeWalk, TheAnswerButtonShowsEverySquareAndNothingElse) {
    show(game.setPuzzle(1));
    view.take();
    show(game.toggleAnswers());
    const std::vector<std::string> calls = view.take();
    ASSERT_EQ(calls.size(), 25u);
    EXPECT_EQ(calls.front(), "answer 0 shown");
    EXPECT_EQ(calls.back(), "answer 24 shown");
}

TEST_F(OutcomeWalk, AMissOnTheSolvedBoardBeepsTwiceAfterTheSuccessIsToldAgain) {
    // Puzzle 1 solved by its solution, written row by row, around its givens.
    constexpr std::string_view SOLUTION = "52134" "14253" "45312" "31425" "23541";
    show(game.setPuzzle(1));
    for (int cell = 0; cell < 25; ++cell) {
        if (cell == 1 || cell == 8 || cell == 12 || cell == 24) continue;
        show(game.pressPalette(SOLUTION[static_cast<std::size_t>(cell)] - '1'));
        show(game.clickPalette());
        show(game.clickCell(cell));
    }
    view.take();
    show(game.clickCell(0));  // full: a miss, and the success reported again
    EXPECT_EQ(view.take(), (std::vector<std::string>{"status [正解です。時間は 0: 0: 0でした。]", "text Text2 [1]",
                                                     "text Text3 []", "period 0", "beep", "beep"}));
}

}  // namespace
}  // namespace kuorina
