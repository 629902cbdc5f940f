// Which arrangement a screen gets and at what scale, over the screens a
// player meets (phones under their bars, tablets, desktops, zoom, larger
// text, classic scrollbars), and which resizes are an on-screen keyboard;
// and the window's grid bars where the window's design puts them, now that
// the phone arrangements draw the board from the same formulas.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "arrangement_choice.h"
#include "arrangements.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct Screen {
    std::string_view name;
    Viewport viewport;
    Arrangement arrangement;
    double scale;
};

// The size the page draws the push buttons' default font at.
constexpr double PAGE_DEFAULT_FONT = 12;

// The portrait arrangement is 360 wide with a play area 560 tall, its
// smallest target 44 px and its smallest text 15 px; the landscape one 640
// wide with a play area 280 tall, 44 and 15 px; the window 545 × 644, its
// smallest target 25 px and its smallest text the buttons' 12 px. Phones are
// given with their browser's bars taken off (104 px upright, 80 on the side).
constexpr Screen SCREENS[] = {
    // A mouse keeps the window wherever it fits across, and scrolls.
    {"DesktopWide", {1280, 1024}, Arrangement::Window, 1},
    {"JustTheWindow", {545, 644}, Arrangement::Window, 1},
    {"DesktopShort", {1000, 500}, Arrangement::Window, 1},
    {"NarrowDesktop", {544, 900}, Arrangement::Portrait, 544.0 / 360},
    {"NarrowShortDesktop", {500, 400}, Arrangement::Portrait, 0.75},
    {"DesktopZoomed200", {640, 512}, Arrangement::Window, 1},
    {"DesktopZoomed400", {320, 256}, Arrangement::Portrait, 0.75},
    // A classic scrollbar takes its width where the page scrolls.
    {"ScrollbarNarrowDesktop", {400, 700, false, 15}, Arrangement::Portrait, 385.0 / 360},
    {"ScrollbarTakesTheWindowsRoom", {550, 600, false, 15}, Arrangement::Portrait, 600.0 / 560},
    {"ScrollbarNotNeeded", {1280, 1024, false, 15}, Arrangement::Window, 1},
    // Larger text: the arrangement grows as a whole.
    {"DesktopTextScale2", {1280, 1024, false, 0, 2}, Arrangement::Window, 2},
    {"NarrowDesktopTextScale2", {800, 600, false, 0, 2}, Arrangement::Portrait, 1.5},
    {"DesktopMinimumFont24", {1280, 1024, false, 0, 1, 24}, Arrangement::Window, 2},
    {"SmallerDesktopMinimumFont24", {1000, 800, false, 0, 1, 24}, Arrangement::Portrait, 1.6},
    {"DesktopSmallText", {1280, 1024, false, 0, 0.75}, Arrangement::Window, 1},
    // Phones under their bars: the width decides, or the height.
    {"Phone320x464", {320, 464, true}, Arrangement::Portrait, 464.0 / 560},
    {"Phone360x560", {360, 560, true}, Arrangement::Portrait, 1},
    {"Phone360x636", {360, 636, true}, Arrangement::Portrait, 1},
    {"Phone375x563", {375, 563, true}, Arrangement::Portrait, 563.0 / 560},
    {"Phone390x740", {390, 740, true}, Arrangement::Portrait, 390.0 / 360},
    {"Phone412x811", {412, 811, true}, Arrangement::Portrait, 412.0 / 360},
    {"Phone430x828", {430, 828, true}, Arrangement::Portrait, 430.0 / 360},
    {"Phone568x240", {568, 240, true}, Arrangement::Landscape, 240.0 / 280},
    {"Phone640x280", {640, 280, true}, Arrangement::Landscape, 1},
    {"Phone740x280", {740, 280, true}, Arrangement::Landscape, 1},
    {"Phone844x310", {844, 310, true}, Arrangement::Landscape, 310.0 / 280},
    {"Phone915x332", {915, 332, true}, Arrangement::Landscape, 332.0 / 280},
    // Tablets: the arrangement with the larger targets, scaled up.
    {"Tablet768x1024", {768, 1024, true}, Arrangement::Portrait, 1024.0 / 560},
    {"Tablet820x1180", {820, 1180, true}, Arrangement::Portrait, 1180.0 / 560},
    {"Tablet1024x768", {1024, 768, true}, Arrangement::Landscape, 1.6},
    {"Tablet1180x820", {1180, 820, true}, Arrangement::Landscape, 1180.0 / 640},
    {"SquareTablet", {600, 600, true}, Arrangement::Portrait, 600.0 / 560},
    // A touch screen as tall as the window is a tablet like any other.
    {"TouchScreenAsTallAsTheWindow", {1000, 644, true}, Arrangement::Landscape, 1000.0 / 640},
    {"TouchScreenTheWindowsSize", {545, 644, true}, Arrangement::Portrait, 644.0 / 560},
    // Zoomed phones: no smaller than three quarters, and sideways scrolling
    // only below the 270 px that is.
    {"NarrowestThatFits", {270, 500, true}, Arrangement::Portrait, 0.75},
    {"Under270", {269, 600, true}, Arrangement::Portrait, 0.75},
    {"PhoneZoomed200", {180, 320, true}, Arrangement::Portrait, 0.75},
    {"PhoneZoomed150", {240, 427, true}, Arrangement::Portrait, 0.75},
    {"PhoneOnItsSideZoomed200", {370, 180, true}, Arrangement::Portrait, 0.75},
    {"PhoneTextScale2", {412, 915, true, 0, 2}, Arrangement::Portrait, 1.5},
    {"PhoneMinimumFont24", {412, 915, true, 0, 1, 24}, Arrangement::Portrait, 1.6},
    {"NotLaidOut", {0, 0, true}, Arrangement::Window, 1},
};

class ScreenArrangement : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenArrangement, IsChosenAndScaledToFit) {
    const Screen& screen = GetParam();
    const ArrangementChoice choice = chooseArrangement(screen.viewport, PAGE_DEFAULT_FONT);
    EXPECT_EQ(choice.arrangement, screen.arrangement);
    EXPECT_DOUBLE_EQ(choice.scale, screen.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenArrangement, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

// The conditions a page's first frame states in media queries, as written
// down from the arrangements' sizes: landscape from 480 × 210 (three
// quarters of 640 × 280) under a finger on a screen wider than 640 : 560
// (where landscape's targets fitted across outgrow portrait's fitted to its
// play area), portrait under any other finger, and under a mouse below the
// window's 545 px.
TEST(ScreenRules, AreTheArrangementsMediaQueries) {
    const std::array<ScreenRule, 3> rules = screenRules();
    EXPECT_EQ(rules[0].arrangement, Arrangement::Landscape);
    EXPECT_TRUE(rules[0].coarsePointer);
    EXPECT_DOUBLE_EQ(rules[0].minWidth, 480);
    EXPECT_DOUBLE_EQ(rules[0].minHeight, 210);
    EXPECT_DOUBLE_EQ(rules[0].aspectAbove, 640.0 / 560);
    EXPECT_EQ(rules[0].widthBelow, 0);
    EXPECT_EQ(rules[1].arrangement, Arrangement::Portrait);
    EXPECT_TRUE(rules[1].coarsePointer);
    EXPECT_EQ(rules[1].minWidth + rules[1].minHeight + rules[1].aspectAbove + rules[1].widthBelow, 0);
    EXPECT_EQ(rules[2].arrangement, Arrangement::Portrait);
    EXPECT_FALSE(rules[2].coarsePointer);
    EXPECT_DOUBLE_EQ(rules[2].widthBelow, 545);
}

// The arrangement the first rule a screen meets names, or the window.
Arrangement byRules(const Viewport& screen) {
    for (const ScreenRule& rule : screenRules()) {
        if (rule.coarsePointer && !screen.coarsePointer) continue;
        if (rule.widthBelow > 0 && !(screen.width < rule.widthBelow)) continue;
        if (screen.width < rule.minWidth || screen.height < rule.minHeight) continue;
        if (rule.aspectAbove > 0 && !(screen.width > rule.aspectAbove * screen.height)) continue;
        return rule.arrangement;
    }
    return Arrangement::Window;
}

TEST(ScreenRules, AgreeWithTheChoiceAtTheStandardTextSize) {
    for (const bool finger : {false, true}) {
        for (double width = 150; width <= 1600; width += 10) {
            for (double height = 150; height <= 1400; height += 10) {
                const Viewport screen{width, height, finger};
                // Exactly on the landscape rule's slope the two tie, and the
                // page may take either until the game runs.
                if (finger && width == 640.0 / 560 * height) continue;
                ASSERT_EQ(byRules(screen), chooseArrangement(screen, PAGE_DEFAULT_FONT).arrangement)
                    << width << " × " << height << (finger ? " under a finger" : " with a mouse");
            }
        }
    }
}

TEST(ArrangementMeasures, SmallestTargetAndText) {
    EXPECT_EQ(smallestTargetPixels(Arrangement::Window), 25);
    EXPECT_EQ(smallestTargetPixels(Arrangement::Portrait), 44);
    EXPECT_EQ(smallestTargetPixels(Arrangement::Landscape), 44);
    EXPECT_EQ(smallestTextPixels(Arrangement::Window, PAGE_DEFAULT_FONT), 12);
    EXPECT_EQ(smallestTextPixels(Arrangement::Window, 16), 15);
    EXPECT_EQ(smallestTextPixels(Arrangement::Portrait, PAGE_DEFAULT_FONT), 15);
    EXPECT_EQ(smallestTextPixels(Arrangement::Landscape, PAGE_DEFAULT_FONT), 15);
}

// Every element inside its arrangement, and everything the player plays
// with inside the play area.
TEST(PhoneArrangements, KeepEveryElementInsideAndTheTargetsInThePlayArea) {
    for (const Arrangement arrangement : {Arrangement::Portrait, Arrangement::Landscape}) {
        const ArrangementSize size = arrangementSize(arrangement);
        for (const ElementSpec& element : windowElements()) {
            if (element.name == ANSWER_SQUARE) continue;  // in its cell
            const Placement place = placementIn(arrangement, element);
            const std::string what = std::string(element.name) + " " + std::to_string(element.index);
            EXPECT_GT(place.width, 0) << what;
            EXPECT_GE(place.left, 0) << what;
            EXPECT_GE(place.top, 0) << what;
            EXPECT_LE(place.left + place.width, size.width) << what;
            EXPECT_LE(place.top + place.height, isPlayTarget(element) ? size.playHeight : size.height) << what;
        }
    }
}

TEST(KeyboardResize, IsOnlyLessHeightUnderAFinger) {
    const Viewport phone{360, 740, true};
    EXPECT_TRUE(isKeyboardResize(phone, {360, 420, true}));
    EXPECT_FALSE(isKeyboardResize(phone, {740, 360, true}));  // a rotation
    EXPECT_FALSE(isKeyboardResize(phone, {360, 800, true}));  // the keyboard going, the browser's bar hiding
    EXPECT_FALSE(isKeyboardResize({360, 740, false}, {360, 420, false}));  // a desktop window made shorter
}

struct PlacedBar {
    std::string_view name;
    int index;
    TwipsRect place;
};

// The window design's table of grid bars, in twips.
constexpr PlacedBar WINDOW_BARS[] = {
    {"Picture12", 5, {480, 2400, 615, 135}},  {"Picture12", 4, {480, 1680, 615, 135}},
    {"Picture12", 3, {3360, 2400, 615, 135}}, {"Picture12", 2, {3360, 1680, 615, 135}},
    {"Picture14", 5, {2520, 3240, 135, 615}}, {"Picture14", 4, {1800, 3240, 135, 615}},
    {"Picture14", 3, {2520, 360, 135, 615}},  {"Picture14", 2, {1800, 360, 135, 615}},
    {"Picture14", 1, {2520, 1800, 135, 615}}, {"Picture14", 0, {1800, 1800, 135, 615}},
    {"Picture12", 1, {1920, 2400, 615, 135}}, {"Picture12", 0, {1920, 1680, 615, 135}},
    {"Picture10", 3, {3240, 2520, 135, 1335}}, {"Picture10", 2, {1080, 2520, 135, 1335}},
    {"Picture10", 1, {3240, 360, 135, 1335}},  {"Picture10", 0, {1080, 360, 135, 1335}},
    {"Picture9", 3, {2640, 3120, 1335, 135}},  {"Picture9", 2, {480, 3120, 1335, 135}},
    {"Picture9", 1, {2640, 960, 1335, 135}},   {"Picture9", 0, {480, 960, 1335, 135}},
    {"Picture8", 5, {2520, 2520, 135, 615}},  {"Picture8", 4, {1800, 2520, 135, 615}},
    {"Picture8", 3, {3240, 1800, 135, 615}},  {"Picture8", 2, {1080, 1800, 135, 615}},
    {"Picture8", 1, {2520, 1080, 135, 615}},  {"Picture8", 0, {1800, 1080, 135, 615}},
    {"Picture7", 5, {1800, 3120, 855, 135}},  {"Picture7", 4, {2520, 2400, 855, 135}},
    {"Picture7", 3, {1080, 2400, 855, 135}},  {"Picture7", 2, {2520, 1680, 855, 135}},
    {"Picture7", 1, {1080, 1680, 855, 135}},  {"Picture7", 0, {1800, 960, 855, 135}},
    {"Picture6", 1, {360, 360, 135, 3495}},   {"Picture6", 0, {3960, 360, 135, 3495}},
    {"Picture5", 1, {360, 3840, 3735, 135}},  {"Picture5", 0, {360, 240, 3735, 135}},
};

TEST(WindowBoard, KeepsEveryGridBarAtItsDesignPlace) {
    int bars = 0;
    for (const ElementSpec& element : windowElements()) bars += gridBarRun(element.name, element.index) ? 1 : 0;
    EXPECT_EQ(bars, std::size(WINDOW_BARS));
    for (const PlacedBar& bar : WINDOW_BARS) {
        const ElementSpec* element = findElement(bar.name, bar.index);
        ASSERT_NE(element, nullptr) << bar.name << " " << bar.index;
        EXPECT_EQ(element->place, bar.place) << bar.name << " " << bar.index;
    }
    EXPECT_EQ(findElement(BOARD_CELL, 13)->place, (TwipsRect{2640, 1800, 615, 615}));
    EXPECT_EQ(findElement(ANSWER_SQUARE, 13)->place, (TwipsRect{120, 120, 375, 375}));
}

}  // namespace
}  // namespace kuorina
