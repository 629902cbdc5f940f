// The window as the system reports it against the layout table: caption,
// frame and client area, every element's place, kind and font, which
// element is in front where two overlap, the design values it opens with,
// the focus order, and the whole layout at twice the DPI.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design_face.h"
#include "expected_elements.h"
#include "box_window.h"
#include "focus_order.h"
#include "fonts.h"
#include "palette.h"
#include "system_colour.h"
#include "wide_text.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

std::string nameOf(const ElementSpec& element) {
    std::string name(element.name);
    if (element.index == NO_INDEX) return name;
    name += '_';
    name += std::to_string(element.index);
    return name;
}

const wchar_t* classOfKind(ElementKind kind) {
    switch (kind) {
        case ElementKind::Box:
        case ElementKind::Picture: return BOX_CLASS;
        case ElementKind::Label: return L"Static";
        case ElementKind::TextBox: return L"Edit";
        case ElementKind::Button: return L"Button";
    }
    return L"";
}

std::wstring classOf(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

LOGFONTW fontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

LOGFONTW messageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
    return metrics.lfMessageFont;
}

bool hasText(const ElementSpec& element) {
    return element.kind == ElementKind::Label || element.kind == ElementKind::TextBox ||
           element.kind == ElementKind::Button;
}

// Every element's place, parent and font at `dpi`, as the window reports them.
void expectLaidOutAt(HWND form, int dpi) {
    for (const ElementSpec& element : windowElements()) {
        SCOPED_TRACE(nameOf(element));
        HWND window = elementWindow(form, element.name, element.index);
        ASSERT_NE(window, nullptr);
        const PixelRect expected = toPixels(element.place, dpi);
        const RECT place = placeInParent(window);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        EXPECT_EQ(place.right - place.left, expected.width);
        EXPECT_EQ(place.bottom - place.top, expected.height);
        if (!hasText(element)) continue;
        const LOGFONTW font = fontOf(window);
        if (element.font.pixelSize == 0) {
            const LOGFONTW message = messageFont(dpi);
            EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(message.lfFaceName));
            EXPECT_EQ(font.lfHeight, message.lfHeight);
            continue;
        }
        EXPECT_EQ(std::wstring(font.lfFaceName), wideText(DESIGN_FACE));
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(font.lfHeight, -MulDiv(element.font.pixelSize, dpi, USER_DEFAULT_SCREEN_DPI));
        EXPECT_EQ(font.lfWeight, element.font.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(font.lfItalic != 0, element.font.italic);
    }
}

}  // namespace

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, HasItsCaptionFrameAndClientArea) {
    EXPECT_EQ(utf8TextOf(form()), WINDOW_CAPTION);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form(), GWL_STYLE));
    for (DWORD part : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
        EXPECT_EQ(style & part, part) << std::hex << part;
    }
    RECT client;
    GetClientRect(form(), &client);
    EXPECT_EQ(client.right, 545);
    EXPECT_EQ(client.bottom, 644);
    POINT origin{0, 0};
    ClientToScreen(form(), &origin);
    EXPECT_EQ(origin.x, 114);
    EXPECT_EQ(origin.y, 110);
    EXPECT_EQ(GetMenu(form()), nullptr);
}

TEST_F(WindowLayoutTest, EveryElementIsTheKindAndAtThePlaceTheTableGives) {
    expectLaidOutAt(form(), USER_DEFAULT_SCREEN_DPI);
    for (const ElementSpec& laidOut : windowElements()) {
        SCOPED_TRACE(nameOf(laidOut));
        HWND window = elementWindow(form(), laidOut.name, laidOut.index);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(lstrcmpiW(classOf(window).c_str(), classOfKind(laidOut.kind)), 0);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(IsWindowEnabled(window));
        // Siblings clip each other, so the one in front is the one drawn.
        EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CLIPSIBLINGS);
        HWND parent = laidOut.name == ANSWER_SQUARE ? element(BOARD_CELL, laidOut.index) : form();
        EXPECT_EQ(GetParent(window), parent);
    }
}

TEST_F(WindowLayoutTest, ResizingTheWindowMovesNothing) {
    ShowWindow(form(), SW_MAXIMIZE);
    pump();
    expectLaidOutAt(form(), USER_DEFAULT_SCREEN_DPI);
    SetWindowPos(form(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    expectLaidOutAt(form(), USER_DEFAULT_SCREEN_DPI);
}

TEST_F(WindowLayoutTest, SiblingsStackInTheOrderOfTheTable) {
    // GW_HWNDNEXT walks from the front-most child backwards.
    std::vector<HWND> stacked;
    for (HWND child = GetWindow(form(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        stacked.push_back(child);
    }
    std::vector<HWND> listed;
    for (const ElementSpec& element : windowElements()) {
        if (element.name != ANSWER_SQUARE) listed.push_back(elementWindow(form(), element.name, element.index));
    }
    EXPECT_EQ(stacked, listed);
}

struct Overlap {
    const char* where;
    POINT point;  // in the client area
    std::string_view name;
    int index;
};

// Points where two elements meet, with the element the player hits there.
constexpr std::array<Overlap, 12> OVERLAPS{{
    {"Text1 over the middle of Label1", {330, 60}, NUMBER_BOX, NO_INDEX},
    {"Label1 beside Text1", {300, 60}, "Label1", NO_INDEX},
    {"Command4 over Command3's bottom row", {410, 64}, STEP_DOWN_BUTTON, NO_INDEX},
    {"Command3 just above", {410, 63}, STEP_UP_BUTTON, NO_INDEX},
    {"a bar over cell 0's right edge", {72, 40}, "Picture10", 0},
    {"the frame over cell 0's left edge", {32, 40}, "Picture6", 1},
    {"cell 0's border beside the frame", {33, 40}, BOARD_CELL, 0},
    {"answer square 0 inside its cell", {50, 50}, ANSWER_SQUARE, 0},
    {"cell 0 around its square", {38, 38}, BOARD_CELL, 0},
    {"the swatch over Label5's bottom row", {230, 304}, PALETTE_BOX, SWATCH_SLOT},
    {"Label5 just above", {230, 303}, "Label5", NO_INDEX},
    {"Label4 over Label3's top row", {300, 144}, "Label4", NO_INDEX},
}};

TEST_F(WindowLayoutTest, TheElementInFrontTakesTheMouseWhereTwoOverlap) {
    for (const Overlap& overlap : OVERLAPS) {
        SCOPED_TRACE(overlap.where);
        EXPECT_EQ(frontAt(form(), overlap.point), element(overlap.name, overlap.index));
    }
}

TEST_F(WindowLayoutTest, OpensWithTheDesignValues) {
    EXPECT_EQ(textOf(element(NUMBER_BOX)), L"1");
    EXPECT_EQ(textOf(element(MISS_BOX)), L"");
    EXPECT_EQ(textOf(element(STATUS_LABEL)), L"");
    EXPECT_EQ(textOf(element(TIME_BOX)), L"-1:-1:-1");
    EXPECT_EQ(utf8TextOf(element("Label4")), "お手つき回数　　　　回");
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        SCOPED_TRACE(cell);
        const ElementSpec& laidOut = *findElement(BOARD_CELL, cell);
        EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), laidOut.background);
        EXPECT_TRUE(IsWindowVisible(element(ANSWER_SQUARE, cell)));
        // Just inside the border, outside the answer square.
        EXPECT_EQ(pixelAt(form(), pointOf(element(BOARD_CELL, cell), form(), 4, 4)), colourRef(laidOut.background));
        EXPECT_EQ(pixelAt(form(), centreOf(element(ANSWER_SQUARE, cell), form())),
                  colourRef(findElement(ANSWER_SQUARE, cell)->background));
    }
    for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
        EXPECT_EQ(pixelAt(form(), centreOf(element(PALETTE_BOX, slot), form())),
                  colourRef(PALETTE[static_cast<std::size_t>(slot)]));
    }
    EXPECT_EQ(pixelAt(form(), centreOf(element(PALETTE_BOX, SWATCH_SLOT), form())), colourRef(EMPTY_COLOUR));
    // Labels are opaque in their own colour; the red button's face is red.
    EXPECT_EQ(pixelAt(form(), centreOf(element(STATUS_LABEL), form())), RGB(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(pixelAt(form(), pointOf(element(SET_PUZZLE_BUTTON), form(), 5, 5)), RGB(0xFF, 0, 0));
    // The cover picture's top-left pixel sits just inside its border.
    EXPECT_NE(pixelAt(form(), pointOf(element(COVER_PICTURE), form(), 30, 30)), GetSysColor(COLOR_WINDOW));
}

TEST_F(WindowLayoutTest, TextBoxesTakeTextOfAnyLength) {
    for (std::string_view name : {NUMBER_BOX, MISS_BOX, TIME_BOX}) {
        SCOPED_TRACE(name);
        HWND box = element(name);
        EXPECT_EQ(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
        EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & ES_CENTER);
    }
    // Typing past the system's default limit of 30000 characters.
    HWND box = element(NUMBER_BOX);
    SetWindowTextW(box, std::wstring(30000, L'7').c_str());
    SendMessageW(box, EM_SETSEL, 30000, 30000);
    SendMessageW(box, WM_CHAR, L'８', 1);
    EXPECT_EQ(GetWindowTextLengthW(box), 30001);
}

TEST_F(WindowLayoutTest, FocusStartsOnCellZeroAndTabFollowsTheFocusOrder) {
    std::vector<HWND> order;
    for (const ElementRef& ref : focusOrder()) order.push_back(element(ref.name, ref.index));
    // The grid bars take the focus in turn too, last.
    ASSERT_EQ(order.back(), element("Picture12", 5));
    EXPECT_EQ(GetFocus(), order.front());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        key(VK_TAB);
        EXPECT_EQ(GetFocus(), order[step % order.size()]) << "after " << step << " tabs";
    }
    // Labels never take the focus, not even from a click; a bar does.
    click(centreOf(element("Label8"), form()));
    EXPECT_EQ(GetFocus(), order.front());
    click(centreOf(element("Picture7", 3), form()));
    EXPECT_EQ(GetFocus(), element("Picture7", 3));
}

TEST_F(WindowLayoutTest, ShiftTabGoesBackRoundToTheLastBar) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), element("Picture12", 5));
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), element("Picture12", 4));
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), element("Picture12", 5));
}

TEST_F(WindowLayoutTest, TabSkipsHiddenAnswerSquares) {
    clickElement(SET_PUZZLE_BUTTON);  // hides the squares
    SetFocus(element(BOARD_CELL, 0));
    key(VK_TAB);
    EXPECT_EQ(GetFocus(), element(BOARD_CELL, 1));
}

TEST_F(WindowLayoutTest, LaysOutEverythingAgainAtTwiceTheDpi) {
    constexpr int DPI = 2 * USER_DEFAULT_SCREEN_DPI;
    const PixelRect client = toPixels(CLIENT_AREA, DPI);
    RECT suggested{client.left, client.top, client.left + client.width, client.top + client.height};
    AdjustWindowRectExForDpi(&suggested, WS_OVERLAPPEDWINDOW, FALSE, 0, DPI);
    SendMessageW(form(), WM_DPICHANGED, MAKEWPARAM(DPI, DPI), reinterpret_cast<LPARAM>(&suggested));
    pump();
    EXPECT_EQ(window.dpi(), DPI);
    expectLaidOutAt(form(), DPI);
    RECT frame;
    GetWindowRect(form(), &frame);
    EXPECT_EQ(frame.left, suggested.left);
    EXPECT_EQ(frame.top, suggested.top);
    // Only the width: the system keeps a window no taller than its screen.
    EXPECT_EQ(frame.right, suggested.right);
    // The answer square still sits 16 pixels inside its cell's interior.
    const RECT square = placeInParent(element(ANSWER_SQUARE, 0));
    EXPECT_EQ(square.left, 16);
    EXPECT_EQ(square.right - square.left, 50);
}

namespace {

// Places worked out by hand from the table's twips (edges scaled, halves
// rounded away from zero), so that a rounding slip in the scaling shows.
struct HandPlace {
    std::string_view name;
    int index;
    RECT at120;  // left, top, width, height
    RECT at144;
};

constexpr HandPlace HAND_PLACES[] = {
    {BOARD_CELL, 0, {40, 30, 51, 51}, {48, 36, 62, 62}},
    {ANSWER_SQUARE, 0, {10, 10, 31, 31}, {12, 12, 38, 38}},
    {"Picture12", 5, {40, 200, 51, 11}, {48, 240, 62, 14}},
    {NUMBER_BOX, NO_INDEX, {400, 60, 61, 35}, {480, 72, 74, 42}},
    {STEP_DOWN_BUTTON, NO_INDEX, {500, 80, 31, 31}, {600, 96, 38, 38}},
    {"Label1", NO_INDEX, {370, 63, 141, 41}, {444, 75, 170, 50}},
};

void expectPlace(HWND window, const RECT& expected) {
    const RECT place = placeInParent(window);
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
    EXPECT_EQ(place.right - place.left, expected.right);
    EXPECT_EQ(place.bottom - place.top, expected.bottom);
}

LONG fontHeightOf(HWND window) { return fontOf(window).lfHeight; }

// What the window shows as it draws itself into a bitmap of its own size.
class PrintedWindow {
public:
    explicit PrintedWindow(HWND window) {
        GetClientRect(window, &size_);
        printed_ = std::make_unique<MemoryBitmap>(size_.right, size_.bottom, RGB(0, 0, 0));
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed_->dc()), PRF_CLIENT | PRF_ERASEBKGND);
    }

    int width() const { return size_.right; }
    int height() const { return size_.bottom; }
    COLORREF at(int x, int y) const { return printed_->at(x, y); }

private:
    RECT size_{};
    std::unique_ptr<MemoryBitmap> printed_;
};

}  // namespace

TEST_F(WindowLayoutTest, PlacesAt120DpiAreThoseWorkedOutByHand) {
    constexpr int DPI = 120;
    RECT suggested;
    GetWindowRect(form(), &suggested);
    SendMessageW(form(), WM_DPICHANGED, MAKEWPARAM(DPI, DPI), reinterpret_cast<LPARAM>(&suggested));
    pump();
    for (const HandPlace& hand : HAND_PLACES) {
        SCOPED_TRACE(std::string(hand.name) + " " + std::to_string(hand.index));
        expectPlace(element(hand.name, hand.index), hand.at120);
    }
}

TEST_F(WindowLayoutTest, LabelsAlignTheirTextAsTheTableSays) {
    clickElement(SET_PUZZLE_BUTTON);  // gives the status label its text
    for (const ElementSpec& laidOut : windowElements()) {
        if (laidOut.kind != ElementKind::Label) continue;
        SCOPED_TRACE(nameOf(laidOut));
        HWND label = element(laidOut.name, laidOut.index);
        const PrintedWindow printed(label);
        const COLORREF background = printed.at(0, 0);
        int firstInk = printed.width(), lastInk = -1;
        for (int y = 0; y < printed.height(); ++y) {
            for (int x = 0; x < printed.width(); ++x) {
                if (printed.at(x, y) == background) continue;
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
        }
        ASSERT_GE(lastInk, 0) << "no text drawn";
        const std::wstring text = textOf(label);
        HDC dc = GetDC(label);
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        const auto widthOf = [&](const std::wstring& part) {
            SIZE extent{};
            GetTextExtentPoint32W(dc, part.c_str(), static_cast<int>(part.size()), &extent);
            return static_cast<int>(extent.cx);
        };
        if (laidOut.alignment == TextAlignment::Centre) {
            // Each centred caption is one line: its ink starts where half
            // the room left beside it does, give or take a glyph's bearing.
            EXPECT_NEAR(firstInk, (printed.width() - widthOf(text)) / 2, 3);
        } else {
            // The ink starts at the left edge, after any leading blanks.
            EXPECT_LE(firstInk, widthOf(text.substr(0, text.find_first_not_of(L" \u3000"))) + 2);
        }
        SelectObject(dc, previous);
        ReleaseDC(label, dc);
    }
}

TEST_F(WindowLayoutTest, TheButtonsFollowTheSystemsMessageFont) {
    NONCLIENTMETRICSW before{};
    before.cbSize = sizeof before;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof before, &before, 0));
    NONCLIENTMETRICSW changed = before;
    changed.lfMessageFont.lfHeight = before.lfMessageFont.lfHeight * 2;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0));
    SendMessageW(form(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(L"WindowMetrics"));
    const LONG shown = fontHeightOf(element(ANSWER_BUTTON));
    const LONG asked = messageFont(USER_DEFAULT_SCREEN_DPI).lfHeight;
    // The system's setting back before anything else can fail.
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof before, &before, 0);
    EXPECT_EQ(asked, changed.lfMessageFont.lfHeight);
    EXPECT_EQ(shown, asked);
    EXPECT_EQ(fontHeightOf(element(STEP_UP_BUTTON)), asked);
}

class WindowAt144DpiTest : public WindowTest {
protected:
    WindowAt144DpiTest() : WindowTest(WindowStart{144}) {}
};

TEST_F(WindowAt144DpiTest, OpensAtOneAndAHalfTimesTheSize) {
    RECT client;
    GetClientRect(form(), &client);
    EXPECT_EQ(client.right, 818);
    EXPECT_EQ(client.bottom, 966);
    POINT origin{0, 0};
    ClientToScreen(form(), &origin);
    EXPECT_EQ(origin.x, 171);
    EXPECT_EQ(origin.y, 165);
    for (const HandPlace& hand : HAND_PLACES) {
        SCOPED_TRACE(std::string(hand.name) + " " + std::to_string(hand.index));
        expectPlace(element(hand.name, hand.index), hand.at144);
    }
    expectLaidOutAt(form(), 144);
    // 15, 19, 21 and 24 pixels at 96 dots per inch, times 1.5, rounded.
    EXPECT_EQ(fontHeightOf(element(STATUS_LABEL)), -23);
    EXPECT_EQ(fontHeightOf(element(NUMBER_BOX)), -29);
    EXPECT_EQ(fontHeightOf(element("Label1")), -32);
    EXPECT_EQ(fontHeightOf(element(TIME_BOX)), -36);
    EXPECT_EQ(fontHeightOf(element(ANSWER_BUTTON)), messageFont(144).lfHeight);
}

// At 168 dots per inch a pixel is 60/7 twips: each edge is rounded on its
// own, so an element's size is the difference of its rounded edges, not
// its rounded size, and neighbours that meet or overlap in the table still
// do. Worked out by hand from the table's twips, halves away from zero.
class WindowAt168DpiTest : public WindowTest {
protected:
    WindowAt168DpiTest() : WindowTest(WindowStart{168}) {}
};

TEST_F(WindowAt168DpiTest, ScalesEachEdgeOnItsOwn) {
    const struct {
        std::string_view name;
        int index;
        RECT place;  // left, top, width, height
    } AT_168[] = {
        // 4440, 750, 1695 × 495: its top 87.5 rounds to 88, its bottom 145.25
        // to 145: 57 high, where the height alone (57.75) would round to 58.
        {"Label1", NO_INDEX, {518, 88, 198, 57}},
        {NUMBER_BOX, NO_INDEX, {560, 84, 86, 49}},
        // Command3's bottom row, 112 to 114, lies under Command4.
        {STEP_UP_BUTTON, NO_INDEX, {700, 70, 44, 44}},
        {STEP_DOWN_BUTTON, NO_INDEX, {700, 112, 44, 44}},
        // The bar between cells 0 and 1, 126 to 142, covers cell 0's right
        // edge (128) and cell 1's left one (140).
        {BOARD_CELL, 0, {56, 42, 72, 72}},
        {"Picture10", 0, {126, 42, 16, 156}},
        {BOARD_CELL, 1, {140, 42, 72, 72}},
        {ANSWER_SQUARE, 0, {14, 14, 44, 44}},
        {"Picture5", 0, {42, 28, 436, 16}},
    };
    for (const auto& hand : AT_168) {
        SCOPED_TRACE(std::string(hand.name) + " " + std::to_string(hand.index));
        expectPlace(element(hand.name, hand.index), hand.place);
    }
    // The client area, 1710, 1650, 8175 wide: from 199.5 to 1153.25, so 953
    // pixels (not 954, the width rounded alone) from 200, and 193 down.
    RECT client;
    GetClientRect(form(), &client);
    EXPECT_EQ(client.right, 953);
    POINT origin{0, 0};
    ClientToScreen(form(), &origin);
    EXPECT_EQ(origin.x, 200);
    EXPECT_EQ(origin.y, 193);
}

TEST_F(WindowAt144DpiTest, TheCoverFillsItsWholeBoxAfterAChangeTo192Dpi) {
    constexpr int DPI = 192;
    RECT suggested;
    GetWindowRect(form(), &suggested);
    SendMessageW(form(), WM_DPICHANGED, MAKEWPARAM(DPI, DPI), reinterpret_cast<LPARAM>(&suggested));
    pump();
    const PrintedWindow cover(element(COVER_PICTURE));
    const COLORREF bare = GetSysColor(COLOR_WINDOW);
    // The picture's last row and column at the interior's edges.
    for (int x : {0, cover.width() / 2, cover.width() - 1}) {
        EXPECT_NE(cover.at(x, cover.height() - 1), bare) << "bottom row, x " << x;
    }
    for (int y : {0, cover.height() / 2, cover.height() - 1}) {
        EXPECT_NE(cover.at(cover.width() - 1, y), bare) << "right column, y " << y;
    }
}

namespace {

// A colour of the hand-written table as the window shows it: 0x00BBGGRR is
// a COLORREF as it is; "default" the system's colour of the element's kind.
COLORREF writtenColourOf(const ExpectedElement& row, const std::string& written, bool text) {
    if (written != "default") return static_cast<COLORREF>(std::stoul(written, nullptr, 16));
    if (row.kind == "textbox" || row.kind == "box" || row.kind == "picture") {
        return GetSysColor(text ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    }
    return GetSysColor(text ? COLOR_BTNTEXT : COLOR_BTNFACE);
}

// Whether an element listed before `row` (in front of it) covers the point.
bool coveredInFront(const ExpectedElement& row, int x, int y) {
    for (const ExpectedElement& front : expectedElements()) {
        if (&front == &row) return false;
        if (front.parent != "-") continue;  // inside its cell, which covers it
        if (x >= front.left && x < front.left + front.width && y >= front.top && y < front.top + front.height) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The labels' faces and texts, the grid bars and 問題セット's red face in the
// colours the hand-written table gives them, read from the drawn pixels
// wherever nothing stands in front of them.
TEST_F(WindowLayoutTest, LabelsBarsAndTheRedButtonShowTheirTablesColours) {
    clickElement(SET_PUZZLE_BUTTON);  // gives the status label its text
    SetFocus(element(BOARD_CELL, 0));
    const ShownPixels shown(form());
    for (const ExpectedElement& row : expectedElements()) {
        const bool bar = row.role == "separator";
        if (row.kind != "label" && !bar && row.element != SET_PUZZLE_BUTTON) continue;
        SCOPED_TRACE(row.element + " " + std::to_string(row.index));
        const COLORREF background = writtenColourOf(row, row.background, false);
        if (bar) {
            // Along its middle, inside its border.
            const bool across = row.width > row.height;
            const int length = across ? row.width : row.height;
            int seen = 0;
            for (int along = 2; along < length - 2; ++along) {
                const int x = across ? row.left + along : row.left + row.width / 2;
                const int y = across ? row.top + row.height / 2 : row.top + along;
                if (coveredInFront(row, x, y)) continue;
                ++seen;
                if (shown.at(x, y) != background) {
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << shown.at(x, y);
                    break;
                }
            }
            EXPECT_GT(seen, 0);
            continue;
        }
        std::map<COLORREF, int> counts;
        for (int y = row.top; y < row.top + row.height; ++y) {
            for (int x = row.left; x < row.left + row.width; ++x) {
                if (!coveredInFront(row, x, y)) ++counts[shown.at(x, y)];
            }
        }
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(most, counts.end());
        EXPECT_EQ(most->first, background) << "the face is " << std::hex << most->first;
        const COLORREF text = writtenColourOf(row, row.foreground, true);
        EXPECT_GE(counts[text], 3) << "too little text in " << std::hex << text;
    }
}

// The cover at its own size, 95 × 134, from the interior's top-left corner,
// cut off at the 93 × 133 interior: each shown pixel that of the picture.
TEST_F(WindowLayoutTest, TheCoverIsDrawnAtItsOwnSizeFromItsTopLeftCutAtItsEdges) {
    HBITMAP cover = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), L"COVER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(cover, nullptr);
    DIBSECTION picture{};
    ASSERT_EQ(GetObjectW(cover, sizeof picture, &picture), static_cast<int>(sizeof picture));
    ASSERT_EQ(picture.dsBm.bmWidth, 95);
    ASSERT_EQ(picture.dsBm.bmHeight, 134);
    ASSERT_EQ(picture.dsBm.bmBitsPixel, 24);
    // A bottom-up DIB of 24-bit rows, each padded to four bytes.
    const auto* bits = static_cast<const unsigned char*>(picture.dsBm.bmBits);
    const auto pictureAt = [&](int x, int y) {
        const unsigned char* pixel = bits + (picture.dsBm.bmHeight - 1 - y) * picture.dsBm.bmWidthBytes + 3 * x;
        return RGB(pixel[2], pixel[1], pixel[0]);
    };
    const RECT interior = interiorOf(element(COVER_PICTURE), form());
    ASSERT_EQ(interior.right - interior.left, 93);
    ASSERT_EQ(interior.bottom - interior.top, 133);
    const ShownPixels shown(form());
    int differing = 0;
    for (int y = 0; y < 133; ++y) {
        for (int x = 0; x < 93; ++x) differing += shown.at(interior.left + x, interior.top + y) != pictureAt(x, y);
    }
    EXPECT_EQ(differing, 0);
    DeleteObject(cover);
}
