// The ten puzzles against the board rule, worked out here from the rule
// itself: the regions by formula, and a solver that counts every filling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "board.h"
#include "colour.h"
#include "game_fixture.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "puzzle_game.h"
#include "reference_board.h"

namespace kuorina {
namespace {

using fixtures::CellList;
using fixtures::referenceRegions;

using Grid = CellGrid<int>;

std::vector<CellList> sortedRegions(std::vector<CellList> regions) {
    for (CellList& region : regions) std::ranges::sort(region);
    std::ranges::sort(regions);
    return regions;
}

TEST(CatalogueRegions, AreTheThirteenRowsColumnsDiagonalsAndPlus) {
    const std::vector<CellList> regions = referenceRegions();
    ASSERT_EQ(regions.size(), 13u);
    const std::vector<CellList> core(REGIONS.begin(), REGIONS.end());
    EXPECT_EQ(sortedRegions(core), sortedRegions(regions));
}

TEST(CataloguePalette, HoldsTheFiveColoursNoneOfThemEmpty) {
    const std::array<ColourValue, 5> expected{{{0x000000FF}, {0x00FF0000}, {0x0000FFFF}, {0x0000C000}, {0x00FFFF00}}};
    EXPECT_EQ(PALETTE, expected);
    for (ColourValue colour : PALETTE) EXPECT_NE(colour, EMPTY_COLOUR);
    for (int number = 1; number <= 5; ++number) EXPECT_EQ(colourOfNumber(number), expected[number - 1u]);
}

// Every filling of the board that keeps the given cells and obeys the rule,
// up to `limit` of them, found by trying each colour in each empty cell.
class Solver {
public:
    explicit Solver(const Grid& givens) : grid_(givens) {
        for (const CellList& region : referenceRegions()) {
            for (int cell : region) regionsOf_[static_cast<std::size_t>(cell)].push_back(region);
        }
    }

    std::vector<Grid> solve(std::size_t limit) {
        limit_ = limit;
        for (int cell = 0; cell < 25; ++cell) {
            const int given = at(cell);
            at(cell) = 0;
            if (given != 0 && !fits(cell, given)) return {};  // the givens break the rule already
            at(cell) = given;
        }
        fill(0);
        return solutions_;
    }

private:
    int& at(int cell) { return grid_[static_cast<std::size_t>(cell)]; }

    bool fits(int cell, int colour) {
        for (const CellList& region : regionsOf_[static_cast<std::size_t>(cell)]) {
            for (int other : region) {
                if (at(other) == colour) return false;
            }
        }
        return true;
    }

    void fill(int cell) {
        if (solutions_.size() >= limit_) return;
        if (cell == 25) {
            solutions_.push_back(grid_);
            return;
        }
        if (at(cell) != 0) return fill(cell + 1);
        for (int colour = 1; colour <= 5; ++colour) {
            if (!fits(cell, colour)) continue;
            at(cell) = colour;
            fill(cell + 1);
            at(cell) = 0;
        }
    }

    Grid grid_;
    std::array<std::vector<CellList>, 25> regionsOf_;
    std::vector<Grid> solutions_;
    std::size_t limit_ = 0;
};

Grid toGrid(const CellGrid<std::int16_t>& numbers) {
    Grid grid{};
    std::ranges::copy(numbers, grid.begin());
    return grid;
}

// The given cells of each puzzle as the player sees them: cell index to colour number.
const std::map<int, int>& givenCellsOf(int number) {
    static const std::array<std::map<int, int>, 10> GIVEN_CELLS{{
        {{1, 2}, {8, 5}, {12, 3}, {24, 1}},
        {{4, 4}, {6, 2}, {13, 1}, {21, 4}, {22, 5}},
        {{4, 2}, {11, 2}, {12, 1}, {13, 3}, {23, 4}},
        {{0, 2}, {9, 2}, {11, 5}, {12, 3}, {21, 4}},
        {{4, 3}, {6, 3}, {12, 5}, {17, 4}, {24, 1}},
        {{11, 5}, {12, 2}, {20, 1}, {21, 4}, {24, 5}},
        {{0, 1}, {2, 3}, {8, 4}, {13, 2}, {14, 1}},
        {{1, 4}, {12, 3}, {15, 1}, {23, 5}, {24, 4}},
        {{0, 1}, {4, 2}, {5, 3}, {12, 3}, {16, 4}},
        {{6, 3}, {9, 2}, {12, 1}, {17, 5}, {23, 4}},
    }};
    return GIVEN_CELLS[static_cast<std::size_t>(number - 1)];
}

class CataloguePuzzle : public testing::TestWithParam<int> {
protected:
    const Puzzle& puzzle() const { return puzzleCatalogue()[static_cast<std::size_t>(GetParam() - 1)]; }
};

TEST_P(CataloguePuzzle, SolutionHoldsEveryColourOnceInEveryRegion) {
    const Grid solution = toGrid(puzzle().solution);
    for (const CellList& region : referenceRegions()) {
        std::vector<int> colours;
        for (int cell : region) colours.push_back(solution[static_cast<std::size_t>(cell)]);
        std::ranges::sort(colours);
        EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5}))
            << "region " << testing::PrintToString(region);
    }
}

TEST_P(CataloguePuzzle, GivensAreTheListedCellsAndAgreeWithTheSolution) {
    std::map<int, int> given;
    for (int cell = 0; cell < 25; ++cell) {
        const int number = puzzle().givens[static_cast<std::size_t>(cell)];
        if (number == 0) continue;
        given[cell] = number;
        EXPECT_EQ(number, puzzle().solution[static_cast<std::size_t>(cell)]) << "cell " << cell;
    }
    EXPECT_EQ(given, givenCellsOf(GetParam()));
    EXPECT_EQ(given.size(), GetParam() == 1 ? 4u : 5u);
}

TEST_P(CataloguePuzzle, GivensAllowExactlyOneFillingWhichIsTheSolution) {
    const std::vector<Grid> fillings = Solver(toGrid(puzzle().givens)).solve(2);
    ASSERT_EQ(fillings.size(), 1u);
    EXPECT_EQ(fillings[0], toGrid(puzzle().solution));
}

TEST_P(CataloguePuzzle, IsFoundByItsNumberAndSetsUpItsBoard) {
    const int number = GetParam();
    EXPECT_EQ(findPuzzle(number), &puzzle());

    PuzzleGame game(fixtures::legendDesign());
    (void)game.setPuzzle(number);
    int emptyCount = 0;
    for (int cell = 0; cell < 25; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        EXPECT_EQ(game.answerColour(cell), PALETTE[puzzle().solution[i] - 1u]) << "cell " << cell;
        EXPECT_FALSE(game.answerVisible(cell));
        const auto given = givenCellsOf(number).find(cell);
        if (given == givenCellsOf(number).end()) {
            EXPECT_EQ(game.cellColour(cell), EMPTY_COLOUR) << "cell " << cell;
            ++emptyCount;
        } else {
            EXPECT_EQ(game.cellColour(cell), PALETTE[given->second - 1u]) << "cell " << cell;
        }
    }
    EXPECT_EQ(emptyCount, number == 1 ? 21 : 20);
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, CataloguePuzzle, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return "Puzzle" + std::to_string(info.param); });

TEST(CatalogueSetUp, PuzzleOneStartsWithItsFourColouredCells) {
    PuzzleGame game(fixtures::legendDesign());
    (void)game.setPuzzle(1);
    const std::map<int, ColourValue> coloured{
        {1, {0x00FF0000}}, {8, {0x00FFFF00}}, {12, {0x0000FFFF}}, {24, {0x000000FF}}};
    for (int cell = 0; cell < 25; ++cell) {
        const auto found = coloured.find(cell);
        EXPECT_EQ(game.cellColour(cell), found == coloured.end() ? EMPTY_COLOUR : found->second) << "cell " << cell;
    }
    EXPECT_EQ(game.answerColour(0), ColourValue{0x00FFFF00});  // cyan
    EXPECT_EQ(game.answerColour(2), ColourValue{0x000000FF});  // red
}

TEST(CatalogueSetUp, PuzzleTenGivesCells6_9_12_17_23) {
    std::vector<int> given;
    for (int cell = 0; cell < 25; ++cell) {
        if (findPuzzle(10)->givens[static_cast<std::size_t>(cell)] != 0) given.push_back(cell);
    }
    EXPECT_EQ(given, (std::vector<int>{6, 9, 12, 17, 23}));
}

TEST(CatalogueLookup, FindsAPuzzleOnlyForAnExactNumberFromOneToTen) {
    EXPECT_EQ(findPuzzle(7.0), &puzzleCatalogue()[6]);
    const double infinity = std::numeric_limits<double>::infinity();
    for (double number : {0.0, -0.0, 11.0, 100.0, -1.0, 2.5, 0.5, 10.5, 1 + 1e-15, 10 - 1e-14,
                          std::nextafter(1.0, 0.0), std::numeric_limits<double>::quiet_NaN(), infinity, -infinity,
                          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        EXPECT_EQ(findPuzzle(number), nullptr) << testing::PrintToString(number);
    }
}

}  // namespace
}  // namespace kuorina
