// The window as assistive technology reads it: each element's name, role,
// description and default action read back through the system's
// accessibility (AccessibleObjectFromWindow), the click a screen reader
// invokes, the status label's announcements as a WinEvent hook sees them,
// and the boxes' lack of an input method.
#include <windows.h>
// After windows.h, which they need.
#include <imm.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "accessible_names.h"
#include "box_window.h"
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
    WindowAccessibilityTest() : comStart_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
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
        EXPECT_EQ(read.defaultAction(), offersClickAction(laidOut) ? CLICK_ACTION_NAME : "");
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
    for (const auto& [name, index] : {std::pair{ANSWER_SQUARE, 0}, {COVER_PICTURE, NO_INDEX}, {"Picture10", 0}}) {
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

}  // namespace
