// The window as assistive technology reads it: each element's name, role,
// description and default action read back through the system's
// accessibility (AccessibleObjectFromWindow), the click a screen reader
// invokes, the status label's announcements as a WinEvent hook sees them,
// the annotations the window gives the system's annotation service, and
// the boxes' lack of an input method.
#include <windows.h>
// After windows.h, which they need.
#include <imm.h>
#include <initguid.h>
// After initguid.h, so that the annotation service's ids are defined here.
#include <oleacc.h>
#include <uiautomationcore.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accessible_names.h"
#include "box_window.h"
#include "clock_timer.h"
#include "focus_order.h"
#include "game_texts.h"
#include "palette.h"
#include "time_text.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

std::string nameOf(const ElementSpec& element) {
    return std::string(element.name) + (element.index == NO_INDEX ? "" : "_" + std::to_string(element.index));
}

// A text read from an accessible object; empty when it reports none.
std::string taken(BSTR text) {
    std::string utf8 = text == nullptr ? std::string() : utf8Text(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

VARIANT self() {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// An element's window as a screen reader sees it.
class Accessible {
public:
    explicit Accessible(HWND window) {
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object_));
    }
    ~Accessible() {
        if (object_ != nullptr) object_->Release();
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    bool found() const { return object_ != nullptr; }
    std::string name() const {
        BSTR text = nullptr;
        object_->get_accName(self(), &text);
        return taken(text);
    }
    std::string description() const {
        BSTR text = nullptr;
        object_->get_accDescription(self(), &text);
        return taken(text);
    }
    std::string defaultAction() const {
        BSTR text = nullptr;
        object_->get_accDefaultAction(self(), &text);
        return taken(text);
    }
    std::string help() const {
        BSTR text = nullptr;
        object_->get_accHelp(self(), &text);
        return taken(text);
    }
    std::string value() const {
        BSTR text = nullptr;
        object_->get_accValue(self(), &text);
        return taken(text);
    }
    LONG state() const {
        VARIANT state;
        VariantInit(&state);
        object_->get_accState(self(), &state);
        return state.vt == VT_I4 ? state.lVal : 0;
    }
    LONG role() const {
        VARIANT role;
        VariantInit(&role);
        object_->get_accRole(self(), &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    HRESULT doDefaultAction() const { return object_->accDoDefaultAction(self()); }

private:
    IAccessible* object_ = nullptr;
};

LONG expectedRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Cell: return ROLE_SYSTEM_CELL;
        case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
        case AccessibleRole::Button:
        case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Separator: return ROLE_SYSTEM_SEPARATOR;
        case AccessibleRole::EditableText: return ROLE_SYSTEM_TEXT;
        case AccessibleRole::StaticText:
        case AccessibleRole::Status: return ROLE_SYSTEM_STATICTEXT;
    }
    return -1;
}

bool isBox(const ElementSpec& element) {
    return element.kind == ElementKind::Box || element.kind == ElementKind::Picture;
}

// Counts one kind of event from one window's client area, as a screen
// reader's hook would hear them. Out of context: they arrive through the
// message queue. One listener at a time.
class EventListener {
public:
    EventListener(DWORD event, HWND window) {
        watched_ = window;
        heard_ = 0;
        hook_ = SetWinEventHook(event, event, nullptr, hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventListener() { UnhookWinEvent(hook_); }
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    bool listening() const { return hook_ != nullptr; }
    // Events heard so far, once the messages waiting have been handled.
    int heard(MainWindow& window) const {
        pumpMessages(window);
        return heard_;
    }

private:
    static void CALLBACK hear(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (window == watched_ && object == OBJID_CLIENT && child == CHILDID_SELF) ++heard_;
    }
    static inline HWND watched_ = nullptr;
    static inline int heard_ = 0;
    HWINEVENTHOOK hook_ = nullptr;
};

class WindowAccessibilityTest : public WindowTest {
protected:
    // A screen reader's process has COM started, as this one now does.
    explicit WindowAccessibilityTest(const WindowStart& start = {})
        : WindowTest(start), comStart_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~WindowAccessibilityTest() override {
        if (SUCCEEDED(comStart_)) CoUninitialize();
    }

    // S_OK when nothing had started COM on this thread before: the window
    // had done no accessibility work.
    const HRESULT comStart_;
};

TEST_F(WindowAccessibilityTest, EveryElementReportsItsLayoutNameAndRoleWhicheverIsAskedFirst) {
    // Until now nothing has asked, and the window has started nothing for it.
    EXPECT_EQ(comStart_, S_OK);
    // A text box first, before the window itself or any other element.
    EXPECT_EQ(Accessible(element(MISS_BOX)).name(), "お手つき回数");
    for (const ElementSpec& laidOut : windowElements()) {
        const auto description = accessibleDescriptionOf(laidOut);
        if (!description) continue;
        SCOPED_TRACE(nameOf(laidOut));
        const Accessible read(element(laidOut.name, laidOut.index));
        ASSERT_TRUE(read.found());
        EXPECT_EQ(read.role(), expectedRole(description->role));
        // The status label's name is its message, none before the first.
        EXPECT_EQ(read.name(), description->name);
        if (!isBox(laidOut)) continue;
        EXPECT_EQ(read.defaultAction(), accessibleClickTarget(laidOut) != nullptr ? CLICK_ACTION_NAME : "");
        // Tools that read window texts find a box by its name too.
        EXPECT_EQ(utf8TextOf(element(laidOut.name, laidOut.index)), description->name);
    }
    // Found under the mouse, as a screen reader exploring the window finds it.
    RECT outer;
    GetWindowRect(element(BOARD_CELL, 0), &outer);
    IAccessible* found = nullptr;
    VARIANT child;
    VariantInit(&child);
    ASSERT_EQ(AccessibleObjectFromPoint({outer.left + 4, outer.top + 4}, &found, &child), S_OK);
    BSTR name = nullptr;
    found->get_accName(child, &name);
    EXPECT_EQ(taken(name), "1行1列のマス");
    found->Release();
}

TEST_F(WindowAccessibilityTest, TheGridBarsReadAsSeparators) {
    // Each array of bars, written out: how many, and what they draw.
    const struct {
        std::string_view array;
        int count;
        const char* name;
    } BARS[] = {{"Picture5", 2, "盤の外枠"},     {"Picture6", 2, "盤の外枠"},     {"Picture7", 6, "中央の＋の枠"},
                {"Picture8", 6, "中央の＋の枠"}, {"Picture9", 4, "盤の区切り線"}, {"Picture10", 4, "盤の区切り線"},
                {"Picture12", 6, "盤の区切り線"}, {"Picture14", 6, "盤の区切り線"}};
    for (const auto& bars : BARS) {
        for (int index = 0; index < bars.count; ++index) {
            SCOPED_TRACE(std::string(bars.array) + " " + std::to_string(index));
            const Accessible read(element(bars.array, index));
            ASSERT_TRUE(read.found());
            EXPECT_EQ(read.role(), ROLE_SYSTEM_SEPARATOR);
            EXPECT_EQ(read.name(), bars.name);
            EXPECT_EQ(read.defaultAction(), "");
        }
    }
}

TEST_F(WindowAccessibilityTest, CellsAndTheSwatchDescribeTheColourTheyShow) {
    EXPECT_EQ(Accessible(element(PALETTE_BOX, SWATCH_SLOT)).description(), "未選択");
    // Before any puzzle the cells show the legend's colours, read as what they mark.
    EXPECT_EQ(Accessible(element(BOARD_CELL, 0)).description(), "対角線の色");
    setPuzzle(L"1");
    const int cell = emptyCells().front();
    const Accessible read(element(BOARD_CELL, cell));
    EXPECT_EQ(read.description(), "空き");
    choose(rightSlot(cell));
    const EventListener listener(EVENT_OBJECT_DESCRIPTIONCHANGE, element(BOARD_CELL, cell));
    ASSERT_TRUE(listener.listening());
    clickCell(cell);
    // The object already handed out follows the cell's colour, and says so.
    EXPECT_EQ(read.description(), colourName(game().answerColour(cell)));
    EXPECT_EQ(listener.heard(window), 1);
    EXPECT_EQ(Accessible(element(PALETTE_BOX, SWATCH_SLOT)).description(), colourName(game().answerColour(cell)));
    EXPECT_EQ(Accessible(element(PALETTE_BOX, 1)).description(), "");
    EXPECT_EQ(utf8TextOf(element(BOARD_CELL, cell)), cellName(cell));

}

TEST_F(WindowAccessibilityTest, TheClickActionDoesWhatAMouseClickDoes) {
    setPuzzle(L"2");
    const int cell = emptyCells().front();
    const int slot = rightSlot(cell);
    EXPECT_EQ(Accessible(element(PALETTE_BOX, slot)).doDefaultAction(), S_OK);
    pump();
    EXPECT_EQ(game().selectedSlot(), slot);
    EXPECT_EQ(boxColour(element(PALETTE_BOX, SWATCH_SLOT)), PALETTE[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(Accessible(element(BOARD_CELL, cell)).doDefaultAction(), S_OK);
    pump();
    EXPECT_EQ(boxColour(element(BOARD_CELL, cell)), game().answerColour(cell));
    EXPECT_EQ(GetFocus(), element(BOARD_CELL, cell));
    EXPECT_EQ(beeper.count, 0);
    // A second click on the painted cell is a miss, as with the mouse.
    EXPECT_EQ(Accessible(element(BOARD_CELL, cell)).doDefaultAction(), S_OK);
    pump();
    EXPECT_EQ(utf8TextOf(element(MISS_BOX)), "1");
    EXPECT_EQ(beeper.count, 1);
    // Boxes that take no click offer none.
    for (const auto& [name, index] : {std::pair{COVER_PICTURE, NO_INDEX}, {"Picture10", 0}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Accessible(element(name, index)).doDefaultAction(), DISP_E_MEMBERNOTFOUND);
    }
}

TEST_F(WindowAccessibilityTest, TheStatusLabelAnnouncesEveryMessageItWrites) {
    HWND status = element(STATUS_LABEL);
    const EventListener listener(EVENT_OBJECT_LIVEREGIONCHANGED, status);
    ASSERT_TRUE(listener.listening());
    setPuzzle(L"3");
    EXPECT_EQ(listener.heard(window), 1);
    EXPECT_EQ(Accessible(status).name(), STATUS_NEW_GAME);
    // The same message again is heard again.
    setPuzzle(L"3");
    EXPECT_EQ(listener.heard(window), 2);

    const int cell = emptyCells().front();
    choose((rightSlot(cell) + 1) % PALETTE_SIZE);
    for (int miss = 1; miss < MISS_LIMIT; ++miss) clickCell(cell);
    EXPECT_EQ(listener.heard(window), 2);
    clickCell(cell);
    EXPECT_EQ(listener.heard(window), 3);
    EXPECT_EQ(Accessible(status).name(), STATUS_TOO_MANY_MISSES);

    setPuzzle(L"3");
    for (int empty : emptyCells()) {
        choose(rightSlot(empty));
        clickCell(empty);
    }
    EXPECT_EQ(listener.heard(window), 5);
    const std::string solved = std::string(STATUS_SOLVED_PREFIX) + formatElapsed(game().clock().elapsedSeconds()) +
                               std::string(STATUS_SOLVED_SUFFIX);
    EXPECT_EQ(Accessible(status).name(), solved);
}

// UI Automation's LiveSetting property and its value Polite, as the
// platform's documentation numbers them.
constexpr MSAAPROPID LIVE_SETTING{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG POLITE = 1;

// A stand-in for the system's annotation service that keeps what it is
// given: Wine's keeps nothing, so the window's annotations are read back
// from here. Only the annotations of a window's own object are kept.
class RecordingAnnotationService final : public IAccPropServices {
public:
    struct Annotation {
        HWND window;
        MSAAPROPID property;
        std::optional<std::wstring> text;
        std::optional<LONG> number;
    };

    // As they stand now.
    std::vector<Annotation> annotations;
    int foreignObjects = 0;  // annotations asked for another object than the window's client

    const Annotation* find(HWND window, const MSAAPROPID& property) const {
        const auto found = std::ranges::find_if(
            annotations, [&](const Annotation& kept) { return kept.window == window && kept.property == property; });
        return found == annotations.end() ? nullptr : &*found;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = id == IID_IUnknown || id == IID_IAccPropServices ? this : nullptr;
        return *object == nullptr ? E_NOINTERFACE : S_OK;
    }
    // One object for the whole test: its references count nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                          VARIANT value) override {
        if (value.vt == VT_I4) return keep(window, object, child, {window, property, std::nullopt, value.lVal});
        if (value.vt == VT_BSTR) return keep(window, object, child, {window, property, value.bstrVal, std::nullopt});
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                             LPCWSTR text) override {
        return keep(window, object, child, {window, property, std::wstring(text), std::nullopt});
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD object, DWORD child, const MSAAPROPID* properties,
                                             int count) override {
        if (!isClient(object, child)) ++foreignObjects;
        for (int k = 0; k < count; ++k) {
            std::erase_if(annotations, [&](const Annotation& kept) {
                return kept.window == window && kept.property == properties[k];
            });
        }
        return S_OK;
    }

    // The rest the window does not use.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                            AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                                AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }

private:
    static bool isClient(DWORD object, DWORD child) {
        return static_cast<LONG>(object) == OBJID_CLIENT && static_cast<LONG>(child) == CHILDID_SELF;
    }
    HRESULT keep(HWND window, DWORD object, DWORD child, Annotation annotation) {
        if (!isClient(object, child)) ++foreignObjects;
        std::erase_if(annotations, [&](const Annotation& kept) {
            return kept.window == window && kept.property == annotation.property;
        });
        annotations.push_back(std::move(annotation));
        return S_OK;
    }
};

// Makes the one stand-in for every request of this process.
class StandInFactory final : public IClassFactory {
public:
    explicit StandInFactory(IAccPropServices& service) : service_(service) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
        return *object == nullptr ? E_NOINTERFACE : S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return service_.QueryInterface(id, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    IAccPropServices& service_;
};

// Outlives the window, which lets its annotations go as it closes.
RecordingAnnotationService recorded;
StandInFactory standInFactory(recorded);

class AnnotationServiceTest : public WindowAccessibilityTest {
protected:
    AnnotationServiceTest()
        : registration_(CoRegisterClassObject(CLSID_AccPropServices, &standInFactory, CLSCTX_INPROC_SERVER,
                                              REGCLS_MULTIPLEUSE, &cookie_)) {}
    ~AnnotationServiceTest() override {
        if (SUCCEEDED(registration_)) CoRevokeClassObject(cookie_);
    }

    std::optional<std::wstring> annotatedName(HWND window) const {
        const auto* annotation = recorded.find(window, PROPID_ACC_NAME);
        return annotation == nullptr ? std::nullopt : annotation->text;
    }

    DWORD cookie_ = 0;
    const HRESULT registration_;
};

TEST_F(AnnotationServiceTest, TheStatusLabelIsAPoliteLiveRegionNamedAfterItsMessage) {
    ASSERT_EQ(registration_, S_OK);
    HWND status = element(STATUS_LABEL);
    setPuzzle(L"1");
    // Nothing is annotated before assistive technology first asks.
    EXPECT_TRUE(recorded.annotations.empty());
    EXPECT_TRUE(Accessible(status).found());
    const auto* live = recorded.find(status, LIVE_SETTING);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->number, POLITE);
    EXPECT_EQ(annotatedName(status), L"お手つきは１０回までです。");

    const int cell = emptyCells().front();
    choose((rightSlot(cell) + 1) % PALETTE_SIZE);
    for (int miss = 1; miss <= MISS_LIMIT; ++miss) clickCell(cell);
    EXPECT_EQ(annotatedName(status), L"お手つきを１０回したのでやり直しです。");

    // The buttons and text boxes by the names the player hears.
    const struct {
        std::string_view element;
        const wchar_t* name;
    } NAMED[] = {{SET_PUZZLE_BUTTON, L"問題セット"},   {ANSWER_BUTTON, L"解答を見る"},
                 {STEP_UP_BUTTON, L"問題番号を増やす"}, {STEP_DOWN_BUTTON, L"問題番号を減らす"},
                 {NUMBER_BOX, L"問題番号"},           {MISS_BOX, L"お手つき回数"},
                 {TIME_BOX, L"時間"}};
    for (const auto& named : NAMED) EXPECT_EQ(annotatedName(element(named.element)), named.name) << named.element;
    // The status label and those seven, no other.
    EXPECT_EQ(recorded.annotations.size(), 9u);
    EXPECT_EQ(recorded.foreignObjects, 0);

    // Closing takes every annotation off again.
    SendMessageW(form(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(recorded.annotations.empty());
}

TEST_F(WindowAccessibilityTest, NoBoxOpensAnInputMethod) {
    for (const ElementSpec& laidOut : windowElements()) {
        if (!isBox(laidOut)) continue;
        SCOPED_TRACE(nameOf(laidOut));
        EXPECT_EQ(ImmGetContext(element(laidOut.name, laidOut.index)), nullptr);
    }
    // The number box, where the player types, keeps the system's.
    HWND numberBox = element(NUMBER_BOX);
    HIMC context = ImmGetContext(numberBox);
    EXPECT_NE(context, nullptr);
    ImmReleaseContext(numberBox, context);
}

// The board read at a glance: each cell gives on request its row, left to
// right, and how many cells are empty, written out here for puzzle 1
// (givens: cell 1 blue, 8 cyan, 12 yellow, 24 red).
TEST_F(WindowAccessibilityTest, EachCellGivesItsRowAndTheEmptyCellsOnRequest) {
    EXPECT_EQ(Accessible(element(BOARD_CELL, 0)).help(), "1行：対角線の色、無地、無地、無地、対角線の色。空きなし");
    setPuzzle(L"1");
    const Accessible corner(element(BOARD_CELL, 24));
    EXPECT_EQ(corner.help(), "5行：空き、空き、空き、空き、赤。空き21マス");
    // Cyan in 0, red in 2 and 5, yellow in 9: their answers.
    for (const auto& [cell, slot] : {std::pair{0, 4}, {2, 0}, {5, 0}, {9, 2}}) {
        choose(slot);
        clickCell(cell);
    }
    ASSERT_EQ(utf8TextOf(element(MISS_BOX)), "0");
    const struct {
        int cell;
        const char* help;
    } ROWS[] = {{3, "1行：水色、青、赤、空き、空き。空き17マス"},
                {7, "2行：赤、空き、空き、水色、黄。空き17マス"},
                {10, "3行：空き、空き、黄、空き、空き。空き17マス"},
                {24, "5行：空き、空き、空き、空き、赤。空き17マス"}};
    for (const auto& row : ROWS) EXPECT_EQ(Accessible(element(BOARD_CELL, row.cell)).help(), row.help) << row.cell;
    // The object handed out before follows the board.
    EXPECT_EQ(corner.help(), "5行：空き、空き、空き、空き、赤。空き17マス");
    // Only cells tell of the board.
    EXPECT_EQ(Accessible(element(ANSWER_SQUARE, 3)).help(), "");
    EXPECT_EQ(Accessible(element(PALETTE_BOX, 0)).help(), "");
}

// The edit control's drawing of the box's interior, the caret left out.
std::vector<COLORREF> interiorPixels(HWND box) {
    RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW);
    RECT client;
    GetClientRect(box, &client);
    HideCaret(box);
    HDC screen = GetDC(box);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(copy, x, y));
    }
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(box, screen);
    ShowCaret(box);
    return pixels;
}

TEST_F(WindowAccessibilityTest, TheFocusedTimeBoxIsNotRewrittenAtEachTickButReadsAndShowsTheTime) {
    HWND timeBox = element(TIME_BOX);
    setPuzzle(L"1");
    const std::vector<COLORREF> atNought = interiorPixels(timeBox);
    // Each change of the control's text, which it tells assistive technology of.
    const MessageCounter changes(form(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(timeBox), EN_CHANGE));
    const auto tick = [&] {
        SendMessageW(form(), WM_TIMER, ClockTimer::ID, 0);
        pump();
    };
    // As Tab brings the focus: the text selected.
    SetFocus(timeBox);
    SendMessageW(timeBox, EM_SETSEL, 0, -1);
    const Accessible read(timeBox);
    EXPECT_EQ(read.value(), " 0: 0: 0");
    tick();
    tick();
    EXPECT_EQ(changes.count, 0);
    // Read, it gives the time it shows.
    EXPECT_EQ(read.value(), " 0: 0: 2");
    EXPECT_EQ(textOf(timeBox), L" 0: 0: 2");
    const std::vector<COLORREF> shown = interiorPixels(timeBox);
    EXPECT_NE(shown, atNought);

    // Once the focus has gone, the time is written in, drawn as it was shown.
    SetFocus(element(BOARD_CELL, 0));
    pump();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(interiorPixels(timeBox), shown);
    tick();
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(textOf(timeBox), L" 0: 0: 3");

    // A key struck in the box finds the time written in, the caret at its
    // start as a written text leaves it.
    SetForegroundWindow(form());
    SetFocus(timeBox);
    tick();
    EXPECT_EQ(changes.count, 2);
    runProgramLoop({[&] { realKey('7'); }});
    EXPECT_EQ(textOf(timeBox), L"7 0: 0: 4");
    EXPECT_EQ(changes.count, 4);
}

TEST_F(WindowAccessibilityTest, EveryTabStopReadsItsNameAndHoldsTheFocusItIsGiven) {
    const auto hasState = [](LONG state, LONG flag) { return (state & flag) != 0; };
    int stops = 0;
    for (const ElementRef& stop : focusOrder()) {
        HWND focusable = element(stop.name, stop.index);
        SCOPED_TRACE(std::string(stop.name) + " " + std::to_string(stop.index));
        ASSERT_NE(focusable, nullptr);
        SetFocus(focusable);
        const Accessible read(focusable);
        ASSERT_TRUE(read.found());
        EXPECT_FALSE(read.name().empty());
        const LONG state = read.state();
        EXPECT_TRUE(hasState(state, STATE_SYSTEM_FOCUSED));
        EXPECT_FALSE(hasState(state, STATE_SYSTEM_UNAVAILABLE));
        EXPECT_FALSE(hasState(state, STATE_SYSTEM_INVISIBLE));
        ++stops;
    }
    // Every element the design lets Tab reach.
    EXPECT_EQ(stops, 100);
}

// A stand-in for UI Automation's notification event, which Wine lacks: it
// keeps what the window tells, and from which element's window.
struct Notification {
    HWND from;
    std::string words;
    int kind;
    int processing;
};
std::vector<Notification> notifications;

// UIA_NativeWindowHandlePropertyId, as the platform's documentation numbers it.
constexpr PROPERTYID NATIVE_WINDOW_HANDLE = 30020;

HRESULT WINAPI keepNotification(IRawElementProviderSimple* provider, int kind, int processing, BSTR text, BSTR) {
    VARIANT handle;
    VariantInit(&handle);
    HWND from = nullptr;
    if (provider != nullptr && SUCCEEDED(provider->GetPropertyValue(NATIVE_WINDOW_HANDLE, &handle)) &&
        handle.vt == VT_I4) {
        from = reinterpret_cast<HWND>(static_cast<INT_PTR>(handle.lVal));
    }
    VariantClear(&handle);
    notifications.push_back({from, utf8Text(std::wstring(text, SysStringLen(text))), kind, processing});
    return S_OK;
}

class SpokenOutcomeTest : public WindowAccessibilityTest {
protected:
    SpokenOutcomeTest() : WindowAccessibilityTest(keepingNotifications()) {}

    static WindowStart keepingNotifications() {
        notifications.clear();
        WindowStart start;
        start.raiseNotification = &keepNotification;
        return start;
    }

    // What was told since the last call, once the messages waiting are handled.
    std::vector<Notification> told() {
        pump();
        return std::exchange(notifications, {});
    }
    // Asks the window about one of its elements, as a screen reader does first.
    void askAsAScreenReader() { ASSERT_TRUE(Accessible(element(BOARD_CELL, 0)).found()); }
};

// ActionCompleted, read politely (All), as the platform's documentation numbers them.
constexpr int ACTION_COMPLETED = 2;
constexpr int POLITE_ALL = 2;

TEST_F(SpokenOutcomeTest, EachOutcomeIsToldOnceInItsWordsFromTheElementActedOn) {
    choose(0);
    EXPECT_TRUE(told().empty()) << "told before assistive technology asked";
    askAsAScreenReader();
    const EventListener statusHeard(EVENT_OBJECT_LIVEREGIONCHANGED, element(STATUS_LABEL));
    ASSERT_TRUE(statusHeard.listening());
    // The status label's message says what setting a puzzle did.
    setPuzzle(L"1");
    EXPECT_TRUE(told().empty());

    struct Step {
        std::function<void()> act;
        std::string_view element;
        int index;
        const char* words;
    };
    // Puzzle 1's top row: cyan, blue (given), red, yellow, green.
    const Step STEPS[] = {
        {[&] { choose(0); }, PALETTE_BOX, 0, "赤を選択"},
        {[&] { clickElement(PALETTE_BOX, SWATCH_SLOT); }, PALETTE_BOX, SWATCH_SLOT, "赤を選択"},
        {[&] { clickCell(0); }, BOARD_CELL, 0, "お手つき1回"},
        {[&] { clickCell(1); }, BOARD_CELL, 1, "お手つき2回"},
        {[&] { choose(4); }, PALETTE_BOX, 4, "水色を選択"},
        {[&] { clickCell(0); }, BOARD_CELL, 0, "水色"},
        {[&] { clickElement(ANSWER_BUTTON); }, ANSWER_BUTTON, NO_INDEX, "解答を表示"},
        {[&] { clickElement(ANSWER_BUTTON); }, ANSWER_BUTTON, NO_INDEX, "解答を非表示"},
        {[&] { clickElement(STEP_UP_BUTTON); }, STEP_UP_BUTTON, NO_INDEX, "第2問"},
        {[&] { clickElement(STEP_DOWN_BUTTON); }, STEP_DOWN_BUTTON, NO_INDEX, "第1問"},
        {[&] { clickElement(STEP_DOWN_BUTTON); }, STEP_DOWN_BUTTON, NO_INDEX, "第1問"},
        {[&] {
             SetWindowTextW(element(NUMBER_BOX), L"100");
             clickElement(STEP_UP_BUTTON);
         },
         STEP_UP_BUTTON, NO_INDEX, "第100問"},
        // Struck on the keyboard, through the program's own loop.
        {[&] {
             SetForegroundWindow(form());
             SetWindowTextW(element(NUMBER_BOX), L"7");
             SetFocus(element(STEP_DOWN_BUTTON));
             runProgramLoop({[&] { realKey(VK_SPACE); }});
         },
         STEP_DOWN_BUTTON, NO_INDEX, "第6問"},
    };
    for (const Step& step : STEPS) {
        SCOPED_TRACE(step.words);
        step.act();
        const std::vector<Notification> heard = told();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].words, step.words);
        EXPECT_EQ(heard[0].from, element(step.element, step.index));
        EXPECT_EQ(heard[0].kind, ACTION_COMPLETED);
        EXPECT_EQ(heard[0].processing, POLITE_ALL);
    }

    // Red on cell 3, whose answer is yellow, up to the tenth miss, which the
    // status label's message tells alone.
    choose(0);
    (void)told();
    for (int miss = 3; miss < MISS_LIMIT; ++miss) {
        clickCell(3);
        const std::vector<Notification> heard = told();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].words, "お手つき" + std::to_string(miss) + "回");
    }
    clickCell(3);
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(Accessible(element(STATUS_LABEL)).name(), STATUS_TOO_MANY_MISSES);
    // The status label was heard for its two messages, and for nothing told.
    EXPECT_EQ(statusHeard.heard(window), 2);
}

TEST_F(SpokenOutcomeTest, APlacementsColourIsToldOnceAndNotAgainAsTheCellsNewDescription) {
    askAsAScreenReader();
    setPuzzle(L"1");
    HWND cell = element(BOARD_CELL, 0);
    {
        // Choosing tells the colour; the swatch, elsewhere, still says its own is new.
        const EventListener swatchDescribed(EVENT_OBJECT_DESCRIPTIONCHANGE, element(PALETTE_BOX, SWATCH_SLOT));
        choose(4);
        EXPECT_EQ(swatchDescribed.heard(window), 1);
    }
    (void)told();
    const EventListener described(EVENT_OBJECT_DESCRIPTIONCHANGE, cell);
    const Accessible read(cell);
    clickCell(0);
    const std::vector<Notification> heard = told();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].words, "水色");
    EXPECT_EQ(described.heard(window), 0);
    EXPECT_EQ(read.description(), "水色");
}

TEST_F(SpokenOutcomeTest, AScreenReadersClickOnAShownAnswerSquarePlacesTheColourInItsCell) {
    askAsAScreenReader();
    setPuzzle(L"1");
    clickElement(ANSWER_BUTTON);
    choose(4);
    HWND square = element(ANSWER_SQUARE, 0);
    ASSERT_TRUE(IsWindowVisible(square));
    SetFocus(square);
    const Accessible read(square);
    EXPECT_EQ(read.defaultAction(), CLICK_ACTION_NAME);
    (void)told();

    // The pointer's click on the square does nothing, as ever.
    realClick(centreOf(square, form()));
    EXPECT_EQ(boxColour(element(BOARD_CELL, 0)), WRITTEN_EMPTY);
    EXPECT_EQ(utf8TextOf(element(MISS_BOX)), "0");
    EXPECT_TRUE(told().empty());

    // The screen reader's places cyan in the cell, and leaves it on the square.
    SetFocus(square);
    EXPECT_EQ(read.doDefaultAction(), S_OK);
    std::vector<Notification> heard = told();
    EXPECT_EQ(boxColour(element(BOARD_CELL, 0)), writtenAnswer(1, 0));
    EXPECT_EQ(GetFocus(), square);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].words, "水色");
    EXPECT_EQ(heard[0].from, element(BOARD_CELL, 0));
    // Again: the cell is filled, and the click is a miss, as on the cell.
    EXPECT_EQ(read.doDefaultAction(), S_OK);
    heard = told();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].words, "お手つき1回");
    EXPECT_EQ(beeper.count, 1);

    // A cell's own click works whatever its square shows: red in cell 2.
    choose(0);
    EXPECT_EQ(Accessible(element(BOARD_CELL, 2)).doDefaultAction(), S_OK);
    pump();
    EXPECT_EQ(boxColour(element(BOARD_CELL, 2)), writtenAnswer(1, 2));
}

}  // namespace
