// The start-up when the system refuses something: a window or element that
// cannot be made, a clock timer that will not start, a message loop that
// gets no message; each ends cleanly or lets the game go on, with a
// Japanese word to the player.
#include <string>

#include "game_texts.h"
#include "program.h"
#include "program_texts.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

// Refuses, once, the making of one window of this thread: the main window
// (REFUSE_MAIN_WINDOW), or the nth child window made (n from 1). While it
// lives it also notes the caption and text of any message box shown, and
// closes it.
class CreationRefusal {
public:
    static constexpr int REFUSE_MAIN_WINDOW = 0;

    explicit CreationRefusal(int refused) {
        refused_ = refused;
        children_ = 0;
        done_ = false;
        messageCaption.clear();
        messageText.clear();
        hook_ = SetWindowsHookExW(WH_CBT, watch, nullptr, GetCurrentThreadId());
    }
    ~CreationRefusal() { UnhookWindowsHookEx(hook_); }
    CreationRefusal(const CreationRefusal&) = delete;
    CreationRefusal& operator=(const CreationRefusal&) = delete;

    bool refusedOne() const { return done_; }

    static inline std::wstring messageCaption;
    static inline std::wstring messageText;

private:
    static LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && !done_) {
            const CREATESTRUCTW& created = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const bool child = (created.style & WS_CHILD) != 0;
            const bool mainWindow = !child && created.lpszName != nullptr && created.lpszName == wideText(WINDOW_CAPTION);
            if (child) ++children_;
            if ((refused_ == REFUSE_MAIN_WINDOW && mainWindow) || (child && children_ == refused_)) {
                done_ = true;
                return 1;
            }
        }
        if (code == HCBT_ACTIVATE) {
            HWND activated = reinterpret_cast<HWND>(wParam);
            wchar_t className[16]{};
            GetClassNameW(activated, className, 16);
            if (std::wstring(className) == L"#32770") {  // a message box
                messageCaption = textOf(activated);
                messageText = textOf(GetDlgItem(activated, 0xFFFF));
                PostMessageW(activated, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HHOOK hook_ = nullptr;
    static inline int refused_ = 0;
    static inline int children_ = 0;
    static inline bool done_ = false;
};

bool quitPosted() {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(WindowStartTest, AWindowOrElementTheSystemRefusesLeavesNoWindow) {
    const int elements = static_cast<int>(windowElements().size());
    struct Refused {
        const char* what;
        int child;
    };
    // The children are made in the order of the table, front first.
    const Refused REFUSED[] = {{"the main window", CreationRefusal::REFUSE_MAIN_WINDOW},
                               {"the first bar", 1},
                               {"an answer square", 40},
                               {"the last label", elements}};
    for (const Refused& refused : REFUSED) {
        SCOPED_TRACE(refused.what);
        CountingBeeper beeper;
        CreationRefusal refusal(refused.child);
        MainWindow window(GetModuleHandleW(nullptr), beeper);
        ASSERT_TRUE(refusal.refusedOne());
        EXPECT_EQ(window.handle(), nullptr);
        EXPECT_EQ(FindWindowW(L"KuorinaForm", nullptr), nullptr);
        // Given up, the window does not end the program: the start-up does.
        EXPECT_FALSE(quitPosted());
        // What the start-up may still ask of it.
        window.show(SW_SHOWNORMAL);
        EXPECT_FALSE(window.preTranslateMessage(MSG{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {}}));
    }
}

TEST(WindowStartTest, TheProgramSaysSoInJapaneseAndEndsWhenItsWindowCannotBeMade) {
    CreationRefusal refusal(1);
    EXPECT_EQ(runProgram(GetModuleHandleW(nullptr), SW_SHOWNORMAL), FAILURE_EXIT_CODE);
    EXPECT_EQ(CreationRefusal::messageCaption, wideText(APPLICATION_TITLE));
    EXPECT_EQ(CreationRefusal::messageText, wideText(WINDOW_NOT_MADE));
    EXPECT_EQ(utf8Text(CreationRefusal::messageCaption), "クオリナ");
}

UINT_PTR WINAPI refuseTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }

class TimerRefusedTest : public WindowTest {
protected:
    TimerRefusedTest() : WindowTest(WindowStart{0, &refuseTimer}) {}
};

TEST_F(TimerRefusedTest, ThePlayerIsToldAndTheGameGoesOnWithoutItsClock) {
    SetWindowTextW(element(NUMBER_BOX), L"1");
    clickElement(SET_PUZZLE_BUTTON);
    EXPECT_EQ(utf8TextOf(element(STATUS_LABEL)), TIMER_NOT_STARTED);
    ASSERT_TRUE(game().hasPuzzle());
    clickElement(PALETTE_BOX, 0);
    clickElement(BOARD_CELL, 0);  // a given cell: a miss
    EXPECT_EQ(utf8TextOf(element(MISS_BOX)), "1");
    EXPECT_EQ(beeper.count, 1);
}

using MessageLoopTest = WindowTest;

BOOL WINAPI failToGetMessage(LPMSG, HWND, UINT, UINT) { return -1; }

TEST_F(MessageLoopTest, EndsWithTheQuitCodeOrAFailureWhenNoMessageComes) {
    EXPECT_EQ(runMessageLoop(window, &failToGetMessage), FAILURE_EXIT_CODE);
    PostQuitMessage(7);
    EXPECT_EQ(runMessageLoop(window), 7);
}

}  // namespace
