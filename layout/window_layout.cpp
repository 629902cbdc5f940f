// The layout tables of the main window. Board cells, answer squares, palette
// and grid bars are placed by their formulas; the rest is listed as drawn.
#include "window_layout.h"

#include <array>

#include "board.h"
#include "board_geometry.h"
#include "palette.h"
#include "table_check.h"

namespace kuorina {
namespace {

// Colours of the layout (0x00BBGGRR).
constexpr ColourValue OLIVE{0x00008080};
constexpr ColourValue PINK{0x00FF80FF};
constexpr ColourValue LIGHT_GREEN{0x00C0FFC0};
constexpr ColourValue LIGHT_GREY{0x00C0C0C0};
constexpr ColourValue LIGHT_BLUE{0x00FFC0C0};
constexpr ColourValue DARK_YELLOW{0x0000C0C0};
constexpr ColourValue RED{0x000000FF};
constexpr ColourValue DARK_RED{0x000000C0};
constexpr ColourValue ORANGE{0x000080FF};
constexpr ColourValue GREEN{0x0000C000};
constexpr ColourValue DARK_GREEN{0x00008000};
constexpr ColourValue MEDIUM_BLUE{0x00FF8080};

// The board: cells 720 twips apart from (480, 360), 615 square, so 105-twip
// gaps lie between them; bars 135 thick cover each gap and the outermost 15
// of the cells beside it, and reach 120 past their cells where they overhang;
// each answer square sits 120 inside its cell's interior.
constexpr BoardGeometry BOARD{480, 360, 720, 615, 135, 120, {120, 120, 375, 375}};

constexpr TwipsRect twips(const BoardRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// The design colours draw a legend of the two special regions: the
// diagonals in green and the central plus in pink.
constexpr bool onDiagonal(int cell) { return rowOf(cell) == columnOf(cell) || rowOf(cell) + columnOf(cell) == BOARD_SIDE - 1; }
constexpr bool inCentralPlus(int cell) {
    const int dr = rowOf(cell) - 2;
    const int dc = columnOf(cell) - 2;
    return (dr == 0 && dc >= -1 && dc <= 1) || (dc == 0 && dr >= -1 && dr <= 1);
}
constexpr ColourValue designCellColour(int cell) {
    if (inCentralPlus(cell)) return PLUS_CELL_COLOUR;
    if (onDiagonal(cell)) return DIAGONAL_CELL_COLOUR;
    return SYSTEM_WINDOW_BACKGROUND;
}
constexpr ColourValue designAnswerColour(int cell) {
    if (onDiagonal(cell)) return DIAGONAL_ANSWER_COLOUR;
    if (inCentralPlus(cell)) return PLUS_ANSWER_COLOUR;
    return SYSTEM_WINDOW_BACKGROUND;
}

// One grid bar of the window: its element, where it runs and its colour.
struct BarSpec {
    std::string_view name;
    int index;
    BarRun run;
    ColourValue colour;
};

constexpr auto H = Orientation::Horizontal;
constexpr auto V = Orientation::Vertical;

// Front first. The grey bars mark the centre cell's sides and the middle
// cells of the edges; green crosses split the corner blocks; pink outlines
// the central plus (its horizontal bars reach into the corners where four
// cells meet); olive is the frame.
constexpr std::array<BarSpec, 36> BARS{{
    {"Picture12", 5, {H, 2, 0, 1, false}, LIGHT_GREY}, {"Picture12", 4, {H, 1, 0, 1, false}, LIGHT_GREY},
    {"Picture12", 3, {H, 2, 4, 1, false}, LIGHT_GREY}, {"Picture12", 2, {H, 1, 4, 1, false}, LIGHT_GREY},
    {"Picture14", 5, {V, 2, 4, 1, false}, LIGHT_GREY}, {"Picture14", 4, {V, 1, 4, 1, false}, LIGHT_GREY},
    {"Picture14", 3, {V, 2, 0, 1, false}, LIGHT_GREY}, {"Picture14", 2, {V, 1, 0, 1, false}, LIGHT_GREY},
    {"Picture14", 1, {V, 2, 2, 1, false}, LIGHT_GREY}, {"Picture14", 0, {V, 1, 2, 1, false}, LIGHT_GREY},
    {"Picture12", 1, {H, 2, 2, 1, false}, LIGHT_GREY}, {"Picture12", 0, {H, 1, 2, 1, false}, LIGHT_GREY},
    {"Picture10", 3, {V, 3, 3, 2, false}, LIGHT_GREEN}, {"Picture10", 2, {V, 0, 3, 2, false}, LIGHT_GREEN},
    {"Picture10", 1, {V, 3, 0, 2, false}, LIGHT_GREEN}, {"Picture10", 0, {V, 0, 0, 2, false}, LIGHT_GREEN},
    {"Picture9", 3, {H, 3, 3, 2, false}, LIGHT_GREEN}, {"Picture9", 2, {H, 3, 0, 2, false}, LIGHT_GREEN},
    {"Picture9", 1, {H, 0, 3, 2, false}, LIGHT_GREEN}, {"Picture9", 0, {H, 0, 0, 2, false}, LIGHT_GREEN},
    {"Picture8", 5, {V, 2, 3, 1, false}, PINK},       {"Picture8", 4, {V, 1, 3, 1, false}, PINK},
    {"Picture8", 3, {V, 3, 2, 1, false}, PINK},       {"Picture8", 2, {V, 0, 2, 1, false}, PINK},
    {"Picture8", 1, {V, 2, 1, 1, false}, PINK},       {"Picture8", 0, {V, 1, 1, 1, false}, PINK},
    {"Picture7", 5, {H, 3, 2, 1, true}, PINK},        {"Picture7", 4, {H, 2, 3, 1, true}, PINK},
    {"Picture7", 3, {H, 2, 1, 1, true}, PINK},        {"Picture7", 2, {H, 1, 3, 1, true}, PINK},
    {"Picture7", 1, {H, 1, 1, 1, true}, PINK},        {"Picture7", 0, {H, 0, 2, 1, true}, PINK},
    {"Picture6", 1, {V, -1, 0, 5, false}, OLIVE},     {"Picture6", 0, {V, 4, 0, 5, false}, OLIVE},
    {"Picture5", 1, {H, 4, 0, 5, true}, OLIVE},       {"Picture5", 0, {H, -1, 0, 5, true}, OLIVE},
}};

// The palette boxes stand 480 apart under the board.
constexpr TwipsRect paletteBoxPlace(int slot) { return {480 + 480 * slot, 4680, 375, 375}; }

constexpr ElementSpec box(std::string_view name, int index, TwipsRect place, ColourValue background) {
    return {ElementKind::Box, name, index, place, background, SYSTEM_WINDOW_TEXT, {}, TextAlignment::Left, {}};
}
constexpr ElementSpec paletteBox(int slot) {
    return box(PALETTE_BOX, slot, paletteBoxPlace(slot), PALETTE[static_cast<std::size_t>(slot)]);
}
constexpr ElementSpec boardCell(int cell) {
    return box(BOARD_CELL, cell, twips(cellPlace(BOARD, cell)), designCellColour(cell));
}
constexpr ElementSpec answerSquare(int cell) {
    return box(ANSWER_SQUARE, cell, twips(BOARD.answerPlace), designAnswerColour(cell));
}

constexpr ElementSpec textBox(std::string_view name, TwipsRect place, FontSpec font, std::string_view text) {
    return {ElementKind::TextBox, name, NO_INDEX, place, SYSTEM_WINDOW_BACKGROUND, SYSTEM_WINDOW_TEXT,
            font, TextAlignment::Centre, text};
}
constexpr ElementSpec button(std::string_view name, TwipsRect place, std::string_view caption,
                             ColourValue background = SYSTEM_BUTTON_FACE) {
    return {ElementKind::Button, name, NO_INDEX, place, background, SYSTEM_BUTTON_TEXT, {}, TextAlignment::Centre, caption};
}
constexpr ElementSpec label(std::string_view name, TwipsRect place, ColourValue background, ColourValue foreground,
                            FontSpec font, TextAlignment alignment, std::string_view caption) {
    return {ElementKind::Label, name, NO_INDEX, place, background, foreground, font, alignment, caption};
}

constexpr FontSpec SMALL{15};
constexpr FontSpec SMALL_BOLD{15, true};
constexpr FontSpec MEDIUM{19};
constexpr FontSpec MEDIUM_BOLD{19, true};
constexpr FontSpec MEDIUM_ITALIC{19, false, true};
constexpr FontSpec LARGE{21};
constexpr FontSpec LARGEST{24};
constexpr FontSpec LARGEST_BOLD{24, true};

constexpr auto LEFT = TextAlignment::Left;
constexpr auto CENTRE = TextAlignment::Centre;
constexpr ColourValue FACE = SYSTEM_BUTTON_FACE;
constexpr ColourValue FACE_TEXT = SYSTEM_BUTTON_TEXT;

// The rules as the player reads them; the runs of wide and narrow spaces
// push "ルール" towards the right of the label's first line.
constexpr std::string_view RULES_TEXT =
    "　クオリナ(全10問）    　　　　　　　　　　　     　ルール　　"
    "5X5の枠に5色の色が縦・横・対角線および中央の＋の５個のマスに重複しないように１色ずつ入ります。";

constexpr std::string_view TERMS_TEXT =
    "このゲームはフリーソフトです。個人で楽しむ範囲でご自由にお使いください。"
    "無断での転載・再配布はご遠慮ください。　2026年12月作成　velmoギャラリー";
constexpr std::string_view CONTACT_TEXT = "https://www.example.com/velmo/　　メール：velmo@example.com";
constexpr std::string_view PROMOTION_TEXT =
    "velmoギャラリーのパズル本「パズル集　第２集」好評発売中！"
    "色並べや数字並べなど、じっくり楽しめるパズルを全３０問収録しています。";

constexpr std::size_t ELEMENT_COUNT = BARS.size() + 2 + 2 * 24 + 1 + 3 + 3 + 4 + 1 + 2 + 13;

consteval std::array<ElementSpec, ELEMENT_COUNT> buildElements() {
    std::array<ElementSpec, ELEMENT_COUNT> elements{};
    std::size_t n = 0;
    for (const BarSpec& bar : BARS) elements[n++] = box(bar.name, bar.index, twips(barPlace(BOARD, bar.run)), bar.colour);

    elements[n++] = box(PALETTE_BOX, SWATCH_SLOT, {3360, 4560, 615, 615}, EMPTY_COLOUR);
    elements[n++] = paletteBox(4);
    for (int cell = CELL_COUNT - 1; cell >= 1; --cell) {
        elements[n++] = boardCell(cell);
        elements[n++] = answerSquare(cell);
    }
    elements[n++] = {ElementKind::Picture, COVER_PICTURE, NO_INDEX, {5520, 3600, 1455, 2055},
                     SYSTEM_WINDOW_BACKGROUND, SYSTEM_WINDOW_TEXT, {}, LEFT, {}};
    elements[n++] = textBox(TIME_BOX, {5160, 3000, 2415, 495}, LARGEST_BOLD, "");
    elements[n++] = textBox(MISS_BOX, {5760, 1560, 375, 375}, SMALL, "");
    elements[n++] = textBox(NUMBER_BOX, {4800, 720, 735, 420}, MEDIUM, "1");
    elements[n++] = button(STEP_DOWN_BUTTON, {6000, 960, 375, 375}, "▼");
    elements[n++] = button(STEP_UP_BUTTON, {6000, 600, 375, 375}, "▲");
    elements[n++] = button(ANSWER_BUTTON, {6480, 1320, 1095, 615}, "解答を見る");
    for (int slot = 3; slot >= 0; --slot) elements[n++] = paletteBox(slot);
    elements[n++] = button(SET_PUZZLE_BUTTON, {6480, 600, 1095, 615}, "問題セット", RED);
    elements[n++] = boardCell(0);
    elements[n++] = answerSquare(0);

    elements[n++] = label("Label13", {0, 8760, 7935, 735}, FACE, OLIVE, SMALL, LEFT, TERMS_TEXT);
    elements[n++] = label("Label12", {240, 8040, 2655, 375}, FACE, ORANGE, SMALL, LEFT, "ご意見ご感想はこちらまで");
    elements[n++] = label("Label11", {480, 8400, 7095, 375}, FACE, DARK_GREEN, SMALL, LEFT, CONTACT_TEXT);
    elements[n++] = label("Label10", {120, 5760, 7575, 735}, FACE, GREEN, SMALL, LEFT, PROMOTION_TEXT);
    elements[n++] = label("Label9", {4440, 120, 3255, 375}, DARK_YELLOW, RED, MEDIUM_ITALIC, CENTRE, "クオリナ");
    elements[n++] = label("Label8", {480, 6480, 6975, 375}, DARK_YELLOW, GREEN, LARGEST, CENTRE,
                          "velmoギャラリー　パズルコーナー");
    elements[n++] = label("Label7", {4320, 3120, 855, 495}, FACE, FACE_TEXT, LARGE, CENTRE, "時間");
    elements[n++] = label("Label6", {240, 6960, 7455, 975}, LIGHT_GREEN, MEDIUM_BLUE, MEDIUM_BOLD, LEFT, RULES_TEXT);
    elements[n++] = label("Label5", {3240, 4200, 975, 375}, FACE, FACE_TEXT, SMALL, LEFT, "　選択色");
    elements[n++] = label("Label2", {600, 4320, 2295, 255}, FACE, FACE_TEXT, SMALL, CENTRE, "使用する色（５色）");
    elements[n++] = label("Label4", {4320, 1680, 2295, 495}, FACE, FACE_TEXT, SMALL, LEFT, "お手つき回数　　　　回");
    elements[n++] = label(STATUS_LABEL, {4320, 2160, 3255, 735}, LIGHT_BLUE, DARK_RED, SMALL_BOLD, CENTRE, "");
    elements[n++] = label("Label1", {4440, 750, 1695, 495}, FACE, FACE_TEXT, LARGE, LEFT, "第　　　　問");

    if (n != ELEMENT_COUNT) tableIsWrong("the element count is off");
    return elements;
}

constexpr auto ELEMENTS = buildElements();

}  // namespace

std::span<const ElementSpec> windowElements() { return ELEMENTS; }

const ElementSpec* findElement(std::string_view name, int index) {
    for (const ElementSpec& element : ELEMENTS) {
        if (element.name == name && element.index == index) return &element;
    }
    return nullptr;
}

std::optional<BarRun> gridBarRun(std::string_view name, int index) {
    for (const BarSpec& bar : BARS) {
        if (bar.name == name && bar.index == index) return bar.run;
    }
    return std::nullopt;
}

std::size_t elementPosition(const ElementSpec& element) {
    return static_cast<std::size_t>(&element - ELEMENTS.data());
}

GameDesign designOfGame() {
    GameDesign design;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        design.cellColour[static_cast<std::size_t>(cell)] = findElement(BOARD_CELL, cell)->background;
        design.answerColour[static_cast<std::size_t>(cell)] = findElement(ANSWER_SQUARE, cell)->background;
    }
    design.answersVisible = true;  // no element starts hidden
    design.swatchColour = findElement(PALETTE_BOX, SWATCH_SLOT)->background;
    design.statusText = std::string(findElement(STATUS_LABEL)->text);
    design.missBoxText = std::string(findElement(MISS_BOX)->text);
    design.timeBoxText = std::string(findElement(TIME_BOX)->text);
    return design;
}

}  // namespace kuorina
