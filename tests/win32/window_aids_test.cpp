// The player's aids on the real window: the two switches in the system menu
// and where they are remembered, the colours' marks read back from the
// drawn pixels, and keyboard play with real keys through the program's own
// message loop, its focus ring read back from the pixels too.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "box_window.h"
#include "fonts.h"
#include "game_texts.h"
#include "time_text.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

// Where the switches are remembered, written out: the user's own key.
constexpr wchar_t SETTINGS_KEY[] = L"Software\\Kuorina";
constexpr wchar_t MARKS_SWITCH[] = L"色に字を添える";
constexpr wchar_t KEYBOARD_SWITCH[] = L"キーボードで遊ぶ";

void forgetSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, SETTINGS_KEY); }

bool settingsKeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A remembered switch as the registry holds it: a DWORD, or nothing.
std::optional<DWORD> rememberedValue(const wchar_t* name) {
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, SETTINGS_KEY, name, RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << "the type of " << utf8Text(name);
    return value;
}

// Each test starts, and leaves, with nothing remembered: made before the window is.
struct NothingRemembered {
    NothingRemembered() { forgetSettings(); }
    ~NothingRemembered() { forgetSettings(); }
};

struct MenuItem {
    bool separator = false;
    bool checked = false;
    std::wstring text;
    UINT id = 0;
};

std::vector<MenuItem> systemMenuOf(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    std::vector<MenuItem> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t text[64]{};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
        info.dwTypeData = text;
        info.cch = 63;
        GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        items.push_back({(info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_CHECKED) != 0, text, info.wID});
    }
    return items;
}

class WindowAidsTest : private NothingRemembered, public WindowTest {
protected:
    WindowAidsTest() {
        // The keyboard's input goes to the foreground window.
        SetForegroundWindow(form());
        pump();
    }

    // The switch's item chosen in the system menu, as the mouse would.
    void chooseSwitch(HWND on, const wchar_t* label) {
        for (const MenuItem& item : systemMenuOf(on)) {
            if (item.text == label) {
                SendMessageW(on, WM_SYSCOMMAND, item.id, 0);
                pump();
                return;
            }
        }
        ADD_FAILURE() << "no switch " << utf8Text(label);
    }
    void chooseSwitch(const wchar_t* label) { chooseSwitch(form(), label); }

    std::string text(std::string_view name) { return utf8TextOf(element(name)); }
};

// The last three items of a system menu.
void expectSwitches(HWND window, bool marks, bool keyboard) {
    const std::vector<MenuItem> items = systemMenuOf(window);
    ASSERT_GE(items.size(), 3u);
    const MenuItem* last = &items[items.size() - 3];
    EXPECT_TRUE(last[0].separator);
    EXPECT_EQ(last[1].text, MARKS_SWITCH);
    EXPECT_EQ(last[1].checked, marks);
    EXPECT_EQ(last[2].text, KEYBOARD_SWITCH);
    EXPECT_EQ(last[2].checked, keyboard);
}

TEST_F(WindowAidsTest, TheSwitchesAreOffInTheSystemMenuAndAGameLeavesNothingBehind) {
    expectSwitches(form(), false, false);
    EXPECT_FALSE(window.aids().colourMarks);
    EXPECT_FALSE(window.aids().keyboardPlay);
    setPuzzle(L"1");
    choose(2);
    clickCell(emptyCells().front());
    clickElement(ANSWER_BUTTON);
    SendMessageW(form(), WM_CLOSE, 0, 0);
    ASSERT_EQ(form(), nullptr);
    EXPECT_FALSE(settingsKeyExists());
}

TEST_F(WindowAidsTest, ASwitchTakesEffectAtOnceChangesNoGameAndSurvivesARestart) {
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    choose(rightSlot(cell));
    clickCell(cell);
    choose(3);
    SetWindowTextW(element(MISS_BOX), L"x");  // typed there: stays until the game writes it
    const std::vector<std::string> texts = {text(MISS_BOX), text(STATUS_LABEL), text(TIME_BOX), text(NUMBER_BOX)};
    std::vector<ColourValue> cells;
    for (int i = 0; i < CELL_COUNT; ++i) cells.push_back(game().cellColour(i));
    const int period = window.timer().period();

    chooseSwitch(MARKS_SWITCH);
    expectSwitches(form(), true, false);
    EXPECT_TRUE(window.aids().colourMarks);
    EXPECT_EQ(rememberedValue(L"colourMarks"), DWORD{1});
    EXPECT_EQ(rememberedValue(L"keyboardPlay"), std::nullopt);
    // At once: the swatch, now green, shows its mark in black.
    const RECT swatch = interiorOf(element(PALETTE_BOX, SWATCH_SLOT), form());
    const ShownPixels shown(form());
    int black = 0;
    for (int y = swatch.top; y < swatch.bottom; ++y) {
        for (int x = swatch.left; x < swatch.right; ++x) black += shown.at(x, y) == RGB(0, 0, 0);
    }
    EXPECT_GT(black, 10);
    // And the game is as it was.
    EXPECT_EQ((std::vector<std::string>{text(MISS_BOX), text(STATUS_LABEL), text(TIME_BOX), text(NUMBER_BOX)}), texts);
    for (int i = 0; i < CELL_COUNT; ++i) EXPECT_EQ(game().cellColour(i), cells[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(game().selectedSlot(), 3);
    EXPECT_EQ(window.timer().period(), period);
    EXPECT_EQ(beeper.count, 0);

    chooseSwitch(KEYBOARD_SWITCH);
    EXPECT_EQ(rememberedValue(L"keyboardPlay"), DWORD{1});
    {
        // The program started again.
        MainWindow again(GetModuleHandleW(nullptr), beeper);
        EXPECT_TRUE(again.aids().colourMarks);
        EXPECT_TRUE(again.aids().keyboardPlay);
        expectSwitches(again.handle(), true, true);
        chooseSwitch(again.handle(), MARKS_SWITCH);
        EXPECT_EQ(rememberedValue(L"colourMarks"), DWORD{0});
    }
    MainWindow third(GetModuleHandleW(nullptr), beeper);
    EXPECT_FALSE(third.aids().colourMarks);
    EXPECT_TRUE(third.aids().keyboardPlay);
    expectSwitches(third.handle(), false, true);
}

// A value that is no number reads as off.
TEST_F(WindowAidsTest, ARememberedValueOfAnotherTypeReadsAsOff) {
    const wchar_t on[] = L"1";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SETTINGS_KEY, L"colourMarks", REG_SZ, on, sizeof on), ERROR_SUCCESS);
    MainWindow again(GetModuleHandleW(nullptr), beeper);
    EXPECT_FALSE(again.aids().colourMarks);
    expectSwitches(again.handle(), false, false);
}

// ---- The colours' marks ----

// Each colour's mark and ink, written out (0xRRGGBB).
struct WrittenMark {
    std::uint32_t colour;
    const wchar_t* mark;
    std::uint32_t ink;
};
constexpr WrittenMark WRITTEN_MARKS[] = {
    {0xFF0000, L"赤", 0x000000}, {0x0000FF, L"青", 0xFFFFFF}, {0xFFFF00, L"黄", 0x000000},
    {0x00C000, L"緑", 0x000000}, {0x00FFFF, L"水", 0x000000},
    // The opening legend: the diagonals' cells and squares, the plus's.
    {0xC0FFC0, L"対", 0x000000}, {0xC0FFFF, L"対", 0x000000}, {0xFF80FF, L"＋", 0x000000},
    {0xFFC0FF, L"＋", 0x000000},
};
// The marks' sizes at 96 DPI: 23 pixels in the 41-pixel cells and swatch,
// 14 in the 25-pixel palette boxes and answer squares.
constexpr int CELL_MARK_PIXELS = 23;
constexpr int SMALL_MARK_PIXELS = 14;

COLORREF rgb(std::uint32_t value) { return RGB(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF); }

const WrittenMark* writtenMarkOf(COLORREF colour) {
    for (const WrittenMark& written : WRITTEN_MARKS) {
        if (rgb(written.colour) == colour) return &written;
    }
    return nullptr;
}

// The pixels of an area that differ from its background.
struct InkShape {
    int width = 0, height = 0;
    std::vector<bool> ink;
    int count = 0;
    RECT bounds{LONG_MAX, LONG_MAX, -1, -1};

    template <typename PixelAt>
    InkShape(int w, int h, COLORREF background, PixelAt pixelAt) : width(w), height(h), ink(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (pixelAt(x, y) == background) continue;
                ink[static_cast<std::size_t>(y * w + x)] = true;
                ++count;
                bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
            }
        }
    }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y * width + x)];
    }
};

// The written mark as the design face (or its stand-in) draws it alone, on its colour.
InkShape referenceShape(const WrittenMark& written, int pixels) {
    const int side = 2 * pixels;
    const MemoryBitmap drawn(side, side, rgb(written.colour));
    HFONT font = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                             designFaceOfSystem().c_str());
    const HGDIOBJ previousFont = SelectObject(drawn.dc(), font);
    SetBkMode(drawn.dc(), TRANSPARENT);
    SetTextColor(drawn.dc(), rgb(written.ink));
    TextOutW(drawn.dc(), pixels / 2, pixels / 2, written.mark, 1);
    InkShape shape(side, side, rgb(written.colour), [&](int x, int y) { return drawn.at(x, y); });
    SelectObject(drawn.dc(), previousFont);
    DeleteObject(font);
    return shape;
}

// The pixels where the two shapes differ, once their top-left ink corners meet.
int differingPixels(const InkShape& a, const InkShape& b) {
    int differing = 0;
    const int width = std::max(a.bounds.right - a.bounds.left, b.bounds.right - b.bounds.left);
    const int height = std::max(a.bounds.bottom - a.bounds.top, b.bounds.bottom - b.bounds.top);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            differing += a.at(a.bounds.left + x, a.bounds.top + y) != b.at(b.bounds.left + x, b.bounds.top + y);
        }
    }
    return differing;
}

class ColourMarksTest : public WindowAidsTest {
protected:
    ColourMarksTest() { chooseSwitch(MARKS_SWITCH); }

    // The box shows the written mark of the colour it shows, in its written
    // ink, at `pixels`, centred in its interior; or, for a colour with no
    // mark, nothing but its colour.
    void expectMark(HWND box, int pixels, const char* what) {
        SCOPED_TRACE(what);
        const RECT interior = interiorOf(box, form());
        const ShownPixels shown(form());
        const COLORREF colour = shown.at(interior.left, interior.top);
        const InkShape drawn(interior.right - interior.left, interior.bottom - interior.top, colour,
                             [&](int x, int y) { return shown.at(interior.left + x, interior.top + y); });
        const WrittenMark* written = writtenMarkOf(colour);
        if (written == nullptr) {
            EXPECT_EQ(drawn.count, 0) << "a mark on a colour that has none";
            return;
        }
        SCOPED_TRACE(utf8Text(written->mark));
        ASSERT_GT(drawn.count, 0) << "no mark";
        // Its ink: darker than the colour for black, lighter for white, and
        // mostly nearer the ink than the colour (the rest the edges' blend).
        const auto lightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        const auto distance = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        const COLORREF ink = rgb(written->ink);
        const bool darker = lightness(ink) < lightness(colour);
        int nearerInk = 0, wrongSide = 0;
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                if (!drawn.at(x, y)) continue;
                const COLORREF pixel = shown.at(interior.left + x, interior.top + y);
                nearerInk += distance(pixel, ink) < distance(pixel, colour);
                wrongSide += darker ? lightness(pixel) > lightness(colour) : lightness(pixel) < lightness(colour);
            }
        }
        EXPECT_GE(5 * nearerInk, drawn.count) << "too little of the mark in its ink";
        EXPECT_EQ(wrongSide, 0) << "pixels of the other ink";
        const InkShape reference = referenceShape(*written, pixels);
        EXPECT_NEAR(drawn.bounds.right - drawn.bounds.left, reference.bounds.right - reference.bounds.left, 1);
        EXPECT_NEAR(drawn.bounds.bottom - drawn.bounds.top, reference.bounds.bottom - reference.bounds.top, 1);
        EXPECT_LE(differingPixels(drawn, reference), reference.count / 10) << "another shape than the mark's";
        // Centred: the mark's middle within a pixel or two of the interior's.
        EXPECT_NEAR(drawn.bounds.left + drawn.bounds.right, drawn.width, 3);
        EXPECT_NEAR(drawn.bounds.top + drawn.bounds.bottom, drawn.height, 5);
    }
};

TEST_F(ColourMarksTest, EveryBoxShowingAColourShowsItsMarkAndAnEmptyCellNone) {
    // The opening legend: its squares in front of its cells.
    for (int cell : {0, 7, 12, 1}) {
        expectMark(element(ANSWER_SQUARE, cell), SMALL_MARK_PIXELS, ("opening square " + std::to_string(cell)).c_str());
    }
    for (int slot = 0; slot < 5; ++slot) {
        expectMark(element(PALETTE_BOX, slot), SMALL_MARK_PIXELS, ("palette " + std::to_string(slot)).c_str());
    }
    expectMark(element(PALETTE_BOX, SWATCH_SLOT), CELL_MARK_PIXELS, "the swatch before a colour is chosen");
    clickElement(ANSWER_BUTTON);  // hides the squares: the legend's cells show
    for (int cell : {0, 7, 1}) {
        expectMark(element(BOARD_CELL, cell), CELL_MARK_PIXELS, ("opening cell " + std::to_string(cell)).c_str());
    }

    setPuzzle(L"1");
    choose(1);
    expectMark(element(PALETTE_BOX, SWATCH_SLOT), CELL_MARK_PIXELS, "the swatch, blue");
    for (int cell : emptyCells()) {
        if (cell % 3 == 0) {
            choose(rightSlot(cell));
            clickCell(cell);
        }
    }
    ASSERT_FALSE(emptyCells().empty());
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        expectMark(element(BOARD_CELL, cell), CELL_MARK_PIXELS, ("cell " + std::to_string(cell)).c_str());
    }
    clickElement(ANSWER_BUTTON);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        expectMark(element(ANSWER_SQUARE, cell), SMALL_MARK_PIXELS, ("answer " + std::to_string(cell)).c_str());
    }
}

// ---- Keyboard play ----

// The arrows from one cell to another, by row then by column.
std::vector<WORD> arrowsBetween(int from, int to) {
    std::vector<WORD> keys;
    for (int row = from / 5; row < to / 5; ++row) keys.push_back(VK_DOWN);
    for (int row = from / 5; row > to / 5; --row) keys.push_back(VK_UP);
    for (int column = from % 5; column < to % 5; ++column) keys.push_back(VK_RIGHT);
    for (int column = from % 5; column > to % 5; --column) keys.push_back(VK_LEFT);
    return keys;
}

// The main key of colour number 1 to 5.
WORD colourKey(int number) { return static_cast<WORD>('0' + number); }

// Keyboard cues as a Windows player has them unless asked otherwise: shown
// while the keyboard is in use (Wine's own default is to show them always).
struct CuesWhileKeysAreInUse {
    CuesWhileKeysAreInUse() { SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &before, 0), setAlways(FALSE); }
    ~CuesWhileKeysAreInUse() { setAlways(before); }
    static void setAlways(BOOL always) {
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(always)), 0);
    }
    BOOL before = FALSE;
};

class KeyboardPlayTest : protected CuesWhileKeysAreInUse, public WindowAidsTest {
protected:
    void keys(WORD key, int strokes, WORD modifier = 0) {
        for (int stroke = 0; stroke < strokes; ++stroke) realKey(key, 0, modifier);
    }
    void expectFocus(std::string_view name, int index = NO_INDEX) {
        EXPECT_EQ(GetFocus(), element(name, index)) << "the focus is not on " << name << " " << index;
    }
};

TEST_F(KeyboardPlayTest, AWholeGameByKeysAloneFromTheOpeningFocus) {
    constexpr int PUZZLE = 2;
    const WrittenPuzzle& puzzle = WRITTEN_PUZZLES[PUZZLE - 1];
    std::vector<int> empty;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (puzzle.givenAt(cell) == 0) empty.push_back(cell);
    }
    int at = 24;  // the cell the focus reaches the board at
    std::vector<Step> steps{
        // The system menu by the keyboard, its last item: keyboard play.
        [&] {
            expectFocus(BOARD_CELL, 0);
            realKey(VK_SPACE, 0, VK_MENU);
            realKey(VK_UP);
            realKey(VK_RETURN);
        },
        // The number box, sixty Tabs on with the answer squares shown, its text selected.
        [&] {
            ASSERT_TRUE(window.aids().keyboardPlay) << "keyboard play not switched on from the system menu";
            expectFocus(BOARD_CELL, 0);
            keys(VK_TAB, 60);
        },
        [&] {
            expectFocus(NUMBER_BOX);
            realKey(colourKey(PUZZLE));  // a digit the box keeps
        },
        [&] {
            EXPECT_EQ(text(NUMBER_BOX), std::to_string(PUZZLE));
            EXPECT_EQ(game().selectedSlot(), 0);
            keys(VK_TAB, 4, VK_SHIFT);
        },
        [&] {
            expectFocus(SET_PUZZLE_BUTTON);
            realKey(VK_RETURN);
        },
        [&] {
            EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
            EXPECT_EQ(text(MISS_BOX), "0");
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), writtenStart(PUZZLE, cell)) << cell;
            }
            realKey(VK_TAB);
        },
        // The answers shown and hidden again.
        [&] {
            expectFocus(ANSWER_BUTTON);
            realKey(VK_SPACE);
        },
        [&] {
            EXPECT_TRUE(IsWindowVisible(element(ANSWER_SQUARE, 3)));
            realKey(VK_SPACE);
        },
        [&] {
            EXPECT_FALSE(IsWindowVisible(element(ANSWER_SQUARE, 3)));
            keys(VK_TAB, 2, VK_SHIFT);
        },
        // Along the palette to blue, chosen with Space.
        [&] {
            expectFocus(PALETTE_BOX, SWATCH_SLOT);
            keys(VK_LEFT, 4);
        },
        [&] {
            expectFocus(PALETTE_BOX, 1);
            realKey(VK_SPACE);
        },
        [&] {
            EXPECT_EQ(game().selectedSlot(), 1);
            EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(2));
            keys(VK_LEFT, 2);  // the second at the palette's left end
        },
        [&] {
            expectFocus(PALETTE_BOX, 0);
            realKey(VK_TAB, 0, VK_SHIFT);
        },
        // On the board: the first empty cell a miss by Enter, then placed.
        [&] {
            expectFocus(BOARD_CELL, 24);
            for (WORD arrow : arrowsBetween(at, empty.front())) realKey(arrow);
            at = empty.front();
            realKey(colourKey(puzzle.solutionAt(at) % 5 + 1));
            realKey(VK_RETURN);
        },
        [&] {
            expectFocus(BOARD_CELL, at);
            EXPECT_EQ(text(MISS_BOX), "1");
            EXPECT_EQ(beeper.count, 1);
            EXPECT_EQ(boxColour(element(BOARD_CELL, at)), WRITTEN_EMPTY);
            realKey(colourKey(puzzle.solutionAt(at)));
            realKey(VK_SPACE);
        },
        [&] { EXPECT_EQ(boxColour(element(BOARD_CELL, at)), writtenAnswer(PUZZLE, at)); },
    };
    for (std::size_t i = 1; i < empty.size(); ++i) {
        steps.push_back([&, i] {
            for (WORD arrow : arrowsBetween(at, empty[i])) realKey(arrow);
            at = empty[i];
            realKey(colourKey(puzzle.solutionAt(at)));
            realKey(VK_SPACE);
        });
    }
    runProgramLoop(std::move(steps));
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), writtenAnswer(PUZZLE, cell)) << cell;
    }
    const std::int16_t seconds = game().clock().elapsedSeconds();
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 30);
    EXPECT_EQ(text(STATUS_LABEL),
              std::string(STATUS_SOLVED_PREFIX) + formatElapsed(seconds) + std::string(STATUS_SOLVED_SUFFIX));
    EXPECT_EQ(text(TIME_BOX), "");
    EXPECT_EQ(window.timer().period(), 0);
    EXPECT_EQ(text(MISS_BOX), "1");
    EXPECT_EQ(beeper.count, 2);  // the miss, and the success
}

TEST_F(KeyboardPlayTest, TheTenthMissByKeys) {
    chooseSwitch(KEYBOARD_SWITCH);
    // Puzzle 1's cell 0 is empty with a cyan answer: red is wrong there.
    ASSERT_EQ(writtenStart(1, 0), WRITTEN_EMPTY);
    ASSERT_EQ(writtenAnswer(1, 0), writtenColour(5));
    runProgramLoop({
        [&] { keys(VK_TAB, 56); },
        [&] {
            expectFocus(SET_PUZZLE_BUTTON);
            realKey(VK_RETURN);
        },
        // Back over the palette to the board's last cell.
        [&] { keys(VK_TAB, 7, VK_SHIFT); },
        [&] {
            expectFocus(BOARD_CELL, 24);
            keys(VK_UP, 4);
            keys(VK_LEFT, 4);
            realKey(VK_NUMPAD1);  // red, from the number pad
        },
        [&] {
            expectFocus(BOARD_CELL, 0);
            EXPECT_EQ(game().selectedSlot(), 0);
            keys(VK_SPACE, MISS_LIMIT - 1);
        },
        [&] {
            EXPECT_EQ(text(MISS_BOX), "9");
            EXPECT_EQ(text(STATUS_LABEL), STATUS_NEW_GAME);
            realKey(VK_SPACE, 3);  // held: one stroke, one miss
        },
        [&] { realKey(colourKey(5)); realKey(VK_SPACE); },
    });
    EXPECT_EQ(text(STATUS_LABEL), STATUS_TOO_MANY_MISSES);
    EXPECT_EQ(text(MISS_BOX), "10");
    EXPECT_EQ(window.timer().period(), 0);
    EXPECT_EQ(beeper.count, MISS_LIMIT);
    // After the end the right colour places nothing.
    EXPECT_EQ(boxColour(element(BOARD_CELL, 0)), WRITTEN_EMPTY);
}

TEST_F(KeyboardPlayTest, DigitsChooseAColourEverywhereButInATextBox) {
    chooseSwitch(KEYBOARD_SWITCH);
    runProgramLoop({
        [&] {
            SetFocus(element(ANSWER_BUTTON));
            realKey('4');
        },
        [&] {
            EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(4));
            expectFocus(ANSWER_BUTTON);  // the focus stays where it was
            SetFocus(element("Picture9", 1));
            realKey(VK_NUMPAD2);
        },
        [&] {
            EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(2));
            // Arrows on a bar are no keyboard play's.
            realKey(VK_RIGHT);
        },
        [&] {
            expectFocus("Picture9", 1);
            SetWindowTextW(element(MISS_BOX), L"");
            SetFocus(element(MISS_BOX));
            realKey('3');
            realKey('6');  // no colour
        },
        [&] {
            EXPECT_EQ(text(MISS_BOX), "36");
            EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(2));
            // Ctrl+1 is not keyboard play's.
            SetFocus(element(BOARD_CELL, 3));
            realKey('1', 0, VK_CONTROL);
        },
    });
    EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), writtenColour(2));
    EXPECT_EQ(beeper.count, 0);
}

// The ring's place in an interior, written out: a pixel of the box's own
// colour, then two of the ring, at 96 DPI.
struct RingProbe {
    COLORREF gap, ring0, ring1, inside;
};
RingProbe ringAtLeftOf(const ShownPixels& shown, const RECT& interior) {
    const int y = (interior.top + interior.bottom) / 2;
    return {shown.at(interior.left, y), shown.at(interior.left + 1, y), shown.at(interior.left + 2, y),
            shown.at(interior.left + 3, y)};
}
void expectRing(HWND form, COLORREF ink, COLORREF colour, RECT edge, const char* what) {
    SCOPED_TRACE(what);
    const ShownPixels shown(form);
    const RingProbe probe = ringAtLeftOf(shown, edge);
    EXPECT_EQ(probe.gap, colour);
    EXPECT_EQ(probe.ring0, ink);
    EXPECT_EQ(probe.ring1, ink);
    EXPECT_EQ(probe.inside, colour);
    // Round the whole box: the top row of the ring too.
    const int x = (edge.left + edge.right) / 2;
    EXPECT_EQ(shown.at(x, edge.top + 1), ink);
    EXPECT_EQ(shown.at(x, edge.bottom - 2), ink);
}
void expectNoRing(HWND form, COLORREF colour, RECT edge, const char* what) {
    SCOPED_TRACE(what);
    const ShownPixels shown(form);
    const RingProbe probe = ringAtLeftOf(shown, edge);
    EXPECT_EQ(probe.ring0, colour);
    EXPECT_EQ(probe.ring1, colour);
}

// A button's edge: its outer rectangle less its raised edge of two pixels.
RECT buttonEdge(HWND button, HWND form) {
    RECT edge = interiorOf(button, form);
    InflateRect(&edge, -2, -2);
    return edge;
}

TEST_F(KeyboardPlayTest, TheFocusRingShowsWhereAKeyMovedTheFocusAndNotAfterAClick) {
    chooseSwitch(KEYBOARD_SWITCH);
    setPuzzle(L"1");
    const COLORREF grey = rgb(WRITTEN_EMPTY_RGB), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    const auto cell = [&](int index) { return interiorOf(element(BOARD_CELL, index), form()); };
    ASSERT_EQ(writtenStart(1, 1), writtenColour(2));  // blue, a given
    runProgramLoop({
        [&] {
            SetFocus(element(BOARD_CELL, 0));
            expectNoRing(form(), grey, cell(0), "the opening focus, before any key");
            realKey(VK_DOWN);
        },
        [&] {
            expectRing(form(), black, grey, cell(5), "an empty cell");
            expectNoRing(form(), grey, cell(0), "the cell the focus left");
            realKey(VK_UP);
            realKey(VK_RIGHT);
        },
        [&] { expectRing(form(), white, rgb(0x0000FF), cell(1), "a blue cell"); },
        [&] { realClick(cellPoint(2)); },
        [&] {
            expectFocus(BOARD_CELL, 2);
            expectNoRing(form(), grey, cell(2), "a cell clicked");
            expectNoRing(form(), rgb(0x0000FF), cell(1), "the cell before the click");
            realKey(VK_LEFT);
        },
        [&] {
            expectRing(form(), white, rgb(0x0000FF), cell(1), "a key after the click");
            SetFocus(element(PALETTE_BOX, 0));
            realKey(VK_RIGHT);
        },
        [&] {
            const RECT box = interiorOf(element(PALETTE_BOX, 1), form());
            expectRing(form(), white, rgb(0x0000FF), box, "the blue palette box");
            realKey(VK_RIGHT);
        },
        [&] {
            const RECT box = interiorOf(element(PALETTE_BOX, 2), form());
            expectRing(form(), black, rgb(0xFFFF00), box, "the yellow palette box");
            SetFocus(element(PALETTE_BOX, SWATCH_SLOT));
            realKey(VK_TAB);
        },
        [&] {
            expectFocus(SET_PUZZLE_BUTTON);
            expectRing(form(), black, rgb(0xFF0000),
                       buttonEdge(element(SET_PUZZLE_BUTTON), form()), "問題セット");
            realKey(VK_TAB);
        },
        [&] {
            expectFocus(ANSWER_BUTTON);
            expectRing(form(), black, GetSysColor(COLOR_BTNFACE),
                       buttonEdge(element(ANSWER_BUTTON), form()), "解答を見る");
            realClick(centreOf(element(SET_PUZZLE_BUTTON), form()));
        },
        [&] {
            expectFocus(SET_PUZZLE_BUTTON);
            expectNoRing(form(), rgb(0xFF0000), buttonEdge(element(SET_PUZZLE_BUTTON), form()), "問題セット clicked");
            // A player who asked for keyboard cues always sees the ring, the mouse in use or not.
            setAlways(TRUE);
            SendMessageW(form(), WM_SETTINGCHANGE, SPI_SETKEYBOARDCUES, 0);
        },
        [&] {
            expectRing(form(), black, rgb(0xFF0000), buttonEdge(element(SET_PUZZLE_BUTTON), form()),
                       "問題セット with cues always shown");
        },
    });
}

TEST_F(KeyboardPlayTest, WithKeyboardPlayOffTheBoxesIgnoreArrowsAndDigitsAndShowNoFocus) {
    setPuzzle(L"1");
    choose(3);
    const COLORREF grey = rgb(WRITTEN_EMPTY_RGB);
    runProgramLoop({
        [&] {
            SetFocus(element(BOARD_CELL, 0));
            realKey(VK_RIGHT);
            realKey(VK_DOWN);
            realKey('1');
            realKey(VK_NUMPAD2);
        },
        [&] {
            expectFocus(BOARD_CELL, 0);
            EXPECT_EQ(game().selectedSlot(), 3);
            expectNoRing(form(), grey, interiorOf(element(BOARD_CELL, 0), form()), "cell 0 after keys");
            SetFocus(element(PALETTE_BOX, 2));
            realKey(VK_LEFT);
        },
        [&] { expectFocus(PALETTE_BOX, 2); },
    });
    EXPECT_EQ(text(MISS_BOX), "0");
    EXPECT_EQ(beeper.count, 0);
    EXPECT_FALSE(settingsKeyExists());
}

}  // namespace
