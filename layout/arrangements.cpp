// The phone arrangements as tables: the board and the palette by their
// formulas, every other element as placed. Each arrangement is drawn at one
// size (a phone's screen under its browser's bars, upright and on its side)
// and shown scaled to the screen it meets (arrangement_choice.h).
#include "arrangements.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "accessible_names.h"
#include "board_geometry.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// The palette boxes in one row, the swatch apart from them.
struct PaletteRow {
    int left;
    int top;
    int pitch;
    int size;
    BoardRect swatch;
};

struct Single {
    std::string_view name;
    Placement place;
};

// Every element that neither the board's nor the palette's formula places.
constexpr std::size_t SINGLE_COUNT = 21;

struct PhoneArrangement {
    ArrangementSize size;
    BoardGeometry board;
    PaletteRow palette;
    std::array<Single, SINGLE_COUNT> singles;
};

// Text sizes: the status message and the time read at 16 px or more at any
// scale from 0.95; a button's caption at 17 px is as large as a phone's own.
constexpr double TITLE = 20;
constexpr double CAPTION = 17;
constexpr double NUMBER = 22;

// A 360 × 560 screen: a 360 × 664 phone under its browser's address and
// navigation bars, every target 44 px or more. From the top: the title, the
// board (cells 50 px), the palette with the swatch, the number row, the
// answer button with the miss count, the status and the time, all within
// 560 px; the texts below, where the player scrolls. The number and miss
// boxes stand over the ideographic spaces of their labels, as in the window.
constexpr PhoneArrangement PORTRAIT{
    {360, 1124, 560, 1.5},
    {43, 37, 56, 50, 8, 7, {8, 8, 30, 30}},
    {15, 340, 52, 44, {297, 338, 48, 48}},
    {{
        {COVER_PICTURE, {15, 740, 145.5, 205.5}},
        {TIME_BOX, {65, 524, 280, 32, 24}},
        {MISS_BOX, {276, 447, 44, 34, 18}},
        {NUMBER_BOX, {41, 392, 62, 44, NUMBER}},
        {STEP_DOWN_BUTTON, {189, 392, 44, 44, CAPTION}},
        {STEP_UP_BUTTON, {139, 392, 44, 44, CAPTION}},
        {ANSWER_BUTTON, {15, 442, 116, 44, CAPTION}},
        {SET_PUZZLE_BUTTON, {241, 392, 104, 44, CAPTION}},
        {"Label13", {15, 1036, 330, 72, 15, 24}},
        {"Label12", {15, 958, 330, 24, 16, 24}},
        {"Label11", {15, 984, 330, 44, 15, 22}},
        {"Label10", {172, 740, 173, 144, 16, 24}},
        {"Label9", {0, 0, 360, 26, TITLE, 26}},
        {"Label8", {0, 568, 360, 36, 22, 36}},
        {"Label7", {15, 524, 50, 32, 21, 32}},
        {"Label6", {15, 616, 330, 106, 17, 26}},
        {"Label5", {285, 322, 60, 16, 15, 16}},
        {"Label2", {15, 322, 252, 16, 15, 16}},
        {"Label4", {170, 442, 175, 44, 18, 44}},
        {STATUS_LABEL, {15, 492, 330, 28, 17, 28}},
        {"Label1", {15, 392, 118, 44, 24, 44}},
    }},
};

// A 640 × 280 screen: a 640 × 360 phone on its side under its browser's
// bars. The board at its height on the left (cells 46 px); on the right
// from the top the title, the number row with the set-puzzle button (so
// that both stay in view above an on-screen keyboard), the answer button
// with the miss count, the status, the time and the palette under the
// right thumb; the texts below.
constexpr PhoneArrangement LANDSCAPE{
    {640, 626, 280, 1.5},
    {15, 13, 52, 46, 8, 7, {7, 7, 28, 28}},
    {288, 224, 52, 44, {584, 222, 48, 48}},
    {{
        {COVER_PICTURE, {486.5, 336, 145.5, 205.5}},
        {TIME_BOX, {338, 168, 294, 32, 24}},
        {MISS_BOX, {562, 91, 44, 34, 18}},
        {NUMBER_BOX, {314, 36, 62, 44, NUMBER}},
        {STEP_DOWN_BUTTON, {462, 36, 44, 44, CAPTION}},
        {STEP_UP_BUTTON, {412, 36, 44, 44, CAPTION}},
        {ANSWER_BUTTON, {288, 86, 116, 44, CAPTION}},
        {SET_PUZZLE_BUTTON, {514, 36, 118, 44, CAPTION}},
        {"Label13", {12, 566, 616, 48, 15, 24}},
        {"Label12", {12, 510, 460, 24, 16, 24}},
        {"Label11", {12, 536, 460, 24, 15, 24}},
        {"Label10", {12, 426, 460, 72, 16, 24}},
        {"Label9", {288, 6, 344, 26, TITLE, 26}},
        {"Label8", {0, 288, 640, 36, 22, 36}},
        {"Label7", {288, 168, 50, 32, 21, 32}},
        {"Label6", {12, 336, 460, 80, 17, 26}},
        {"Label5", {572, 206, 60, 16, 15, 16}},
        {"Label2", {288, 206, 252, 16, 15, 16}},
        {"Label4", {456, 86, 176, 44, 18, 44}},
        {STATUS_LABEL, {288, 136, 344, 28, 17, 28}},
        {"Label1", {288, 36, 118, 44, 24, 44}},
    }},
};

constexpr Placement placed(const BoardRect& rect) { return {double(rect.left), double(rect.top), double(rect.width), double(rect.height)}; }

Placement phonePlacement(const PhoneArrangement& arrangement, const ElementSpec& element) {
    if (element.name == BOARD_CELL) return placed(cellPlace(arrangement.board, element.index));
    if (element.name == ANSWER_SQUARE) return placed(arrangement.board.answerPlace);
    if (const std::optional<BarRun> bar = gridBarRun(element.name, element.index)) {
        return placed(barPlace(arrangement.board, *bar));
    }
    const PaletteRow& palette = arrangement.palette;
    if (element.name == PALETTE_BOX) {
        if (element.index == SWATCH_SLOT) return placed(palette.swatch);
        return placed({palette.left + palette.pitch * element.index, palette.top, palette.size, palette.size});
    }
    for (const Single& single : arrangement.singles) {
        if (single.name == element.name) return single.place;
    }
    return {};  // not an element of the window
}

}  // namespace

ArrangementSize arrangementSize(Arrangement arrangement) {
    switch (arrangement) {
        case Arrangement::Portrait: return PORTRAIT.size;
        case Arrangement::Landscape: return LANDSCAPE.size;
        case Arrangement::Window: break;
    }
    const PixelRect client = toPixels({0, 0, CLIENT_AREA.width, CLIENT_AREA.height});
    return {double(client.width), double(client.height), double(client.height), 1};
}

Placement placementIn(Arrangement arrangement, const ElementSpec& element) {
    switch (arrangement) {
        case Arrangement::Portrait: return phonePlacement(PORTRAIT, element);
        case Arrangement::Landscape: return phonePlacement(LANDSCAPE, element);
        case Arrangement::Window: break;
    }
    const PixelRect rect = toPixels(element.place);
    return {double(rect.left), double(rect.top), double(rect.width), double(rect.height)};
}

bool isPlayTarget(const ElementSpec& element) {
    return offersClickAction(element) || element.kind == ElementKind::Button || element.name == NUMBER_BOX;
}

double smallestTargetPixels(Arrangement arrangement) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const ElementSpec& element : windowElements()) {
        if (!isPlayTarget(element)) continue;
        const Placement place = placementIn(arrangement, element);
        smallest = std::min({smallest, place.width, place.height});
    }
    return smallest;
}

double smallestTextPixels(Arrangement arrangement, double defaultFontPixels) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const ElementSpec& element : windowElements()) {
        if (element.kind != ElementKind::Label && element.kind != ElementKind::TextBox &&
            element.kind != ElementKind::Button) {
            continue;
        }
        const double own = element.font.pixelSize > 0 ? element.font.pixelSize : defaultFontPixels;
        const double placed = placementIn(arrangement, element).fontPixels;
        smallest = std::min(smallest, placed > 0 ? placed : own);
    }
    return smallest;
}

}  // namespace kuorina
