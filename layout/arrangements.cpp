// The phone arrangements as tables: the board and the palette by their
// formulas, every other element as placed. Each arrangement is drawn at one
// size (a 360 × 640 portrait screen, a 640 × 360 landscape one) and shown
// scaled to the screen it meets (arrangement_choice.h).
#include "arrangements.h"

#include <array>
#include <optional>
#include <string_view>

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

// A 360 × 640 screen, every target 44 px or more. From the top: the title,
// the board across the width (cells 56 px), the palette with the swatch,
// the number row, the answer button with the miss count, the status and
// the time, all within 636 px; the texts below, where the player scrolls.
// The number and miss boxes stand over the ideographic spaces of their
// labels, as in the window.
constexpr PhoneArrangement PORTRAIT{
    {360, 1204, 636, 1.5},
    {24, 41, 64, 56, 10, 9, {9, 9, 34, 34}},
    {15, 388, 54, 46, {291, 384, 54, 54}},
    {{
        {COVER_PICTURE, {15, 820, 145.5, 205.5}},
        {TIME_BOX, {65, 596, 280, 36, 24}},
        {MISS_BOX, {276, 508, 44, 34, 18}},
        {NUMBER_BOX, {41, 448, 62, 46, NUMBER}},
        {STEP_DOWN_BUTTON, {189, 448, 46, 46, CAPTION}},
        {STEP_UP_BUTTON, {139, 448, 46, 46, CAPTION}},
        {ANSWER_BUTTON, {15, 502, 110, 46, CAPTION}},
        {SET_PUZZLE_BUTTON, {245, 448, 100, 46, CAPTION}},
        {"Label13", {15, 1116, 330, 72, 15, 24}},
        {"Label12", {15, 1038, 330, 24, 16, 24}},
        {"Label11", {15, 1064, 330, 44, 15, 22}},
        {"Label10", {172, 820, 173, 144, 16, 24}},
        {"Label9", {0, 0, 360, 28, TITLE, 28}},
        {"Label8", {0, 648, 360, 36, 22, 36}},
        {"Label7", {15, 596, 50, 36, 21, 36}},
        {"Label6", {15, 696, 330, 106, 17, 26}},
        {"Label5", {285, 366, 60, 18, 15, 18}},
        {"Label2", {15, 366, 262, 18, 15, 18}},
        {"Label4", {170, 502, 175, 46, 18, 46}},
        {STATUS_LABEL, {15, 556, 330, 34, 17, 34}},
        {"Label1", {15, 448, 118, 46, 24, 46}},
    }},
};

// A 640 × 360 screen: the board at its height on the left (cells 50 px),
// on the right from the top the title, the number row with the set-puzzle
// button (so that both stay in view above an on-screen keyboard), the
// answer button with the miss count, the status, the time and the palette;
// the texts below.
constexpr PhoneArrangement LANDSCAPE{
    {640, 710, 360, 1.5},
    {21, 39, 58, 50, 10, 9, {8, 8, 30, 30}},
    {324, 284, 52, 44, {584, 282, 48, 48}},
    {{
        {COVER_PICTURE, {486.5, 420, 145.5, 205.5}},
        {TIME_BOX, {374, 216, 258, 36, 24}},
        {MISS_BOX, {562, 122, 44, 34, 18}},
        {NUMBER_BOX, {350, 64, 62, 46, NUMBER}},
        {STEP_DOWN_BUTTON, {494, 64, 44, 46, CAPTION}},
        {STEP_UP_BUTTON, {446, 64, 44, 46, CAPTION}},
        {ANSWER_BUTTON, {324, 116, 110, 46, CAPTION}},
        {SET_PUZZLE_BUTTON, {546, 64, 86, 46, 16}},
        {"Label13", {12, 650, 616, 48, 15, 24}},
        {"Label12", {12, 594, 460, 24, 16, 24}},
        {"Label11", {12, 620, 460, 24, 15, 24}},
        {"Label10", {12, 510, 460, 72, 16, 24}},
        {"Label9", {324, 30, 308, 28, TITLE, 28}},
        {"Label8", {0, 372, 640, 36, 22, 36}},
        {"Label7", {324, 216, 50, 36, 21, 36}},
        {"Label6", {12, 420, 460, 80, 17, 26}},
        {"Label5", {578, 262, 58, 18, 15, 18}},
        {"Label2", {324, 262, 252, 18, 15, 18}},
        {"Label4", {456, 116, 176, 46, 18, 46}},
        {STATUS_LABEL, {324, 170, 308, 40, 17, 40}},
        {"Label1", {324, 64, 118, 46, 24, 46}},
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

}  // namespace kuorina
