// Which arrangement a screen gets and at what scale, over the screens a
// player meets, and which resizes are an on-screen keyboard; and the window's grid bars where the window's design puts
// them, now that the phone arrangements draw the board from the same formulas.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arrangement_choice.h"
#include "window_layout.h"

namespace kuorina {
namespace {

struct Screen {
    std::string_view name;
    Viewport viewport;
    Arrangement arrangement;
    double scale;
};

// The portrait arrangement is 360 wide with a play area 636 tall; the
// landscape one 640 wide and 360 tall; the window 545 × 644.
constexpr Screen SCREENS[] = {
    {"DesktopWide", {1280, 1024, false}, Arrangement::Window, 1},
    {"TabletPortrait", {768, 1024, true}, Arrangement::Window, 1},
    {"JustTheWindow", {545, 644, false}, Arrangement::Window, 1},
    {"DesktopShort", {1000, 500, false}, Arrangement::Window, 1},       // a mouse keeps the window, and scrolls
    {"SquareTablet", {600, 600, true}, Arrangement::Window, 1},          // not wider than tall
    {"Phone360x640", {360, 640, true}, Arrangement::Portrait, 1},
    {"Phone390x844", {390, 844, true}, Arrangement::Portrait, 390.0 / 360},
    {"Phone320x568", {320, 568, true}, Arrangement::Portrait, 320.0 / 360},  // the width decides
    {"Phone360x560", {360, 560, true}, Arrangement::Portrait, 560.0 / 636},  // the height decides
    {"Phone320x400", {320, 400, true}, Arrangement::Portrait, 0.75},         // no smaller: it scrolls
    {"NarrowDesktop", {544, 900, false}, Arrangement::Portrait, 900.0 / 636},
    {"NarrowTallDesktop", {544, 1200, false}, Arrangement::Portrait, 544.0 / 360},
    {"Phone740x360", {740, 360, true}, Arrangement::Landscape, 1},
    {"Phone844x390", {844, 390, true}, Arrangement::Landscape, 390.0 / 360},
    {"Phone568x320", {568, 320, true}, Arrangement::Landscape, 568.0 / 640},
    {"Phone480x320", {480, 320, true}, Arrangement::Landscape, 0.75},
    {"Tablet1024x600", {1024, 600, true}, Arrangement::Landscape, 1024.0 / 640},
    {"NotLaidOut", {0, 0, true}, Arrangement::Window, 1},
};

class ScreenArrangement : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenArrangement, IsChosenAndScaledToFit) {
    const Screen& screen = GetParam();
    const ArrangementChoice choice = chooseArrangement(screen.viewport);
    EXPECT_EQ(choice.arrangement, screen.arrangement);
    EXPECT_DOUBLE_EQ(choice.scale, screen.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenArrangement, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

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
