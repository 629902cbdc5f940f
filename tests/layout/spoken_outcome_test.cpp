// What a screen reader is told of each action, and the board read at a
// glance, over a game of puzzle 1 whose answers are written out here.
#include <gtest/gtest.h>

#include <string>

#include "spoken_outcome.h"
#include "window_layout.h"

namespace kuorina {
namespace {

constexpr int RED = 0;
constexpr int YELLOW = 2;
constexpr int CYAN = 4;

class SpokenOutcome : public ::testing::Test {
protected:
    PuzzleGame game{designOfGame()};

    void choose(int slot) {
        (void)game.pressPalette(slot);
        (void)game.clickPalette();
    }
    // The click and what is told of it.
    std::string click(int cell) {
        const int before = game.missCount();
        const Outcome outcome = game.clickCell(cell);
        return toldOfCellClick(game, cell, before, outcome);
    }
    void start() { (void)game.setPuzzle(1); }
};

TEST_F(SpokenOutcome, APlacementSaysItsColourAndAMissItsNewCount) {
    start();
    choose(CYAN);
    EXPECT_EQ(click(0), "水色");  // puzzle 1's top left is cyan
    EXPECT_EQ(click(0), "お手つき1回");  // filled already
    EXPECT_EQ(click(2), "お手つき2回");  // red, not cyan
    choose(RED);
    EXPECT_EQ(click(2), "赤");
}

TEST_F(SpokenOutcome, TheTenthMissLeavesTheWordsToTheStatusAndLaterClicksSayNothing) {
    start();
    choose(YELLOW);
    for (int miss = 1; miss < MISS_LIMIT; ++miss) EXPECT_EQ(click(1), "お手つき" + std::to_string(miss) + "回");
    EXPECT_EQ(click(1), "");
    EXPECT_EQ(game.statusText(), "お手つきを１０回したのでやり直しです。");
    EXPECT_EQ(click(3), "");  // yellow would be right here, but the game is over
}

TEST_F(SpokenOutcome, ThePaletteTheAnswersAndTheStepButtonsSayWhatTheyNowShow) {
    EXPECT_EQ(toldOfPaletteClick(game), "未選択");
    choose(RED);
    EXPECT_EQ(toldOfPaletteClick(game), "赤を選択");
    choose(CYAN);
    EXPECT_EQ(toldOfPaletteClick(game), "水色を選択");

    EXPECT_EQ(toldOfAnswerToggle(game), "解答を表示");  // shown from the start
    start();
    EXPECT_EQ(toldOfAnswerToggle(game), "解答を非表示");
    (void)game.toggleAnswers();
    EXPECT_EQ(toldOfAnswerToggle(game), "解答を表示");

    EXPECT_EQ(toldOfNumberStep("3"), "第3問");
    EXPECT_EQ(toldOfNumberStep("1.5"), "第1.5問");
}

TEST_F(SpokenOutcome, TheRowsAndTheEmptyCellsReadAtAGlance) {
    // The legend: diagonals and the plus say what they mark, the rest is plain.
    EXPECT_EQ(rowOverview(game, 0), "1行：対角線の色、無地、無地、無地、対角線の色");
    EXPECT_EQ(rowOverview(game, 2), "3行：無地、中央の＋の色、中央の＋の色、中央の＋の色、無地");
    EXPECT_EQ(emptyCellsText(game), "空きなし");

    start();  // givens: 1 blue, 8 cyan, 12 yellow, 24 red
    EXPECT_EQ(rowOverview(game, 0), "1行：空き、青、空き、空き、空き");
    EXPECT_EQ(rowOverview(game, 1), "2行：空き、空き、空き、水色、空き");
    EXPECT_EQ(rowOverview(game, 4), "5行：空き、空き、空き、空き、赤");
    EXPECT_EQ(emptyCellsText(game), "空き21マス");

    choose(CYAN);
    (void)click(0);
    EXPECT_EQ(rowOverview(game, 0), "1行：水色、青、空き、空き、空き");
    EXPECT_EQ(emptyCellsText(game), "空き20マス");
    // A cell gives its own row with the count; cell 8 is in row 2.
    EXPECT_EQ(boardAtAGlance(game, 8), "2行：空き、空き、空き、水色、空き。空き20マス");
    EXPECT_EQ(boardAtAGlance(game, 25), "");
}

}  // namespace
}  // namespace kuorina
