// Shared helpers of the Windows window tests: a silent beeper that counts, a
// fresh shown window for each test, mouse messages delivered as the system
// delivers them (to the window holding the capture, or else to the
// front-most element at the point), and real input from the system's own
// queue, handled by the test's pump or by the program's message loop.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "counting_beeper.h"
#include "element_windows.h"
#include "main_window.h"
#include "palette.h"
#include "program.h"
#include "wide_text.h"
#include "window_layout.h"
#include "written_puzzles.h"

namespace kuorina::testing {

// The written-down colours as the window's boxes hold them (0x00BBGGRR).
constexpr ColourValue fromRgb(std::uint32_t rgb) {
    return {(rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu)};
}
// Colour number 1..5: red, blue, yellow, green, cyan.
constexpr ColourValue writtenColour(int number) {
    return fromRgb(WRITTEN_PALETTE_RGB[static_cast<std::size_t>(number - 1)]);
}
inline constexpr ColourValue WRITTEN_EMPTY = fromRgb(WRITTEN_EMPTY_RGB);
// Puzzle 1..10's answer for a cell, and the colour the cell starts with.
inline ColourValue writtenAnswer(int puzzle, int cell) {
    return writtenColour(WRITTEN_PUZZLES[static_cast<std::size_t>(puzzle - 1)].solutionAt(cell));
}
inline ColourValue writtenStart(int puzzle, int cell) {
    const int given = WRITTEN_PUZZLES[static_cast<std::size_t>(puzzle - 1)].givenAt(cell);
    return given == 0 ? WRITTEN_EMPTY : writtenColour(given);
}

enum class MouseButton { Left, Right, Middle, X1, X2 };

// Runs every waiting message as the program's message loop does.
inline void pumpMessages(MainWindow& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        if (window.preTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

inline std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::string utf8TextOf(HWND window) { return utf8Text(textOf(window)); }

// A window's outer rectangle in its parent's client coordinates.
inline RECT placeInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// A point of `element`, (x, y) from its outer top-left, in the client coordinates of `form`.
inline POINT pointOf(HWND element, HWND form, int x, int y) {
    RECT outer;
    GetWindowRect(element, &outer);
    POINT point{outer.left + x, outer.top + y};
    ScreenToClient(form, &point);
    return point;
}

inline POINT centreOf(HWND element, HWND form) {
    RECT outer;
    GetWindowRect(element, &outer);
    return pointOf(element, form, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2);
}

// The window the system gives the mouse at a point of the form's client area.
inline HWND frontAt(HWND form, POINT point) {
    ClientToScreen(form, &point);
    return WindowFromPoint(point);
}

// The colour the window shows at a point of its client area, children
// included, once everything waiting has been painted.
inline COLORREF pixelAt(HWND form, POINT point) {
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Not clipped to the form's own pixels, as GetDC would be.
    HDC dc = GetDCEx(form, nullptr, DCX_CACHE);
    const COLORREF colour = GetPixel(dc, point.x, point.y);
    ReleaseDC(form, dc);
    return colour;
}

// A bitmap of its own to draw into, filled with one colour at first, and
// its pixels read back.
class MemoryBitmap {
public:
    MemoryBitmap(int width, int height, COLORREF fill) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<const std::uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
        SetDCBrushColor(dc_, fill);
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    ~MemoryBitmap() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC dc() const { return dc_; }
    // Once the drawing is done.
    COLORREF at(int x, int y) const {
        GdiFlush();
        const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                            static_cast<std::size_t>(x)];
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }

private:
    int width_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
};

// What the window shows on the screen over its whole client area, children
// included, captured at once once everything waiting has been painted; read
// in the form's client coordinates.
class ShownPixels {
public:
    explicit ShownPixels(HWND form) {
        RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GetClientRect(form, &size_);
        copy_ = std::make_unique<MemoryBitmap>(size_.right, size_.bottom, RGB(0, 0, 0));
        HDC shown = GetDCEx(form, nullptr, DCX_CACHE);
        BitBlt(copy_->dc(), 0, 0, size_.right, size_.bottom, shown, 0, 0, SRCCOPY);
        ReleaseDC(form, shown);
    }

    int width() const { return size_.right; }
    int height() const { return size_.bottom; }
    COLORREF at(POINT point) const { return at(point.x, point.y); }
    COLORREF at(int x, int y) const { return copy_->at(x, y); }

private:
    RECT size_{};
    std::unique_ptr<MemoryBitmap> copy_;
};

// An element's interior (inside its border) in the form's client coordinates.
inline RECT interiorOf(HWND element, HWND form) {
    RECT interior;
    GetClientRect(element, &interior);
    MapWindowPoints(element, form, reinterpret_cast<POINT*>(&interior), 2);
    return interior;
}

// Counts the messages of one kind (and, if given, one wParam) that reach a
// window while the counter lives, before the window's own handling.
class MessageCounter {
public:
    MessageCounter(HWND window, UINT message, std::optional<WPARAM> wParam = std::nullopt)
        : window_(window), message_(message), wParam_(wParam) {
        SetWindowSubclass(window_, watch, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
    }
    ~MessageCounter() { RemoveWindowSubclass(window_, watch, reinterpret_cast<UINT_PTR>(this)); }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;

    int count = 0;

private:
    static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
        auto* self = reinterpret_cast<MessageCounter*>(data);
        if (message == self->message_ && (!self->wParam_ || *self->wParam_ == wParam)) ++self->count;
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND window_;
    UINT message_;
    std::optional<WPARAM> wParam_;
};

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(const WindowStart& start = {}) : window(GetModuleHandleW(nullptr), beeper, start) {
        window.show(SW_SHOWNORMAL);
        pump();
    }

    HWND form() const { return window.handle(); }
    HWND element(std::string_view name, int index = NO_INDEX) const { return elementWindow(form(), name, index); }
    const PuzzleGame& game() const { return window.game(); }
    void pump() { pumpMessages(window); }

    void press(POINT point, MouseButton button = MouseButton::Left) { mouse(point, button, true, false); }
    void release(POINT point, MouseButton button = MouseButton::Left) { mouse(point, button, false, false); }
    // The second press of a quick double click, as the system reports it to
    // a window class that asks for double clicks.
    void doublePress(POINT point) { mouse(point, MouseButton::Left, true, true); }
    void click(POINT point, MouseButton button = MouseButton::Left) {
        press(point, button);
        release(point, button);
    }
    void clickElement(std::string_view name, int index = NO_INDEX) { click(centreOf(element(name, index), form())); }

    // A game as a player plays it: a number typed and set, a palette box
    // clicked, a cell clicked.
    void setPuzzle(const wchar_t* number) {
        SetWindowTextW(element(NUMBER_BOX), number);
        clickElement(SET_PUZZLE_BUTTON);
    }
    void choose(int slot) { clickElement(PALETTE_BOX, slot); }
    // Just inside the cell's border, where its answer square does not reach.
    POINT cellPoint(int cell) { return pointOf(element(BOARD_CELL, cell), form(), 4, 4); }
    void clickCell(int cell) { click(cellPoint(cell)); }
    std::vector<int> emptyCells() const {
        std::vector<int> cells;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (game().cellColour(cell) == EMPTY_COLOUR) cells.push_back(cell);
        }
        return cells;
    }
    // The palette slot of the cell's answer colour.
    int rightSlot(int cell) const {
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            if (PALETTE[static_cast<std::size_t>(slot)] == game().answerColour(cell)) return slot;
        }
        return -1;
    }

    // Keys as the keyboard gives them: through the message queue and the
    // window's loop, to the focused element.
    void key(UINT virtualKey) {
        HWND focus = GetFocus();
        if (focus == nullptr) focus = form();
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
        pump();
    }

    // One button going down (`secondPress`: the second press of a quick
    // double click, which the system reports as such) or up at a point.
    void mouse(POINT point, MouseButton button, bool down, bool secondPress = false) {
        HWND target = GetCapture();
        if (target == nullptr) target = frontAt(form(), point);
        ASSERT_NE(target, nullptr) << "nothing at " << point.x << "," << point.y;
        MapWindowPoints(form(), target, &point, 1);
        UINT message = 0;
        WPARAM flag = 0;
        switch (button) {
            case MouseButton::Left:
                message = down ? (secondPress ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
                flag = MK_LBUTTON;
                break;
            case MouseButton::Right:
                message = down ? (secondPress ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
                flag = MK_RBUTTON;
                break;
            case MouseButton::Middle:
                message = down ? (secondPress ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
                flag = MK_MBUTTON;
                break;
            case MouseButton::X1:
            case MouseButton::X2:
                message = down ? (secondPress ? WM_XBUTTONDBLCLK : WM_XBUTTONDOWN) : WM_XBUTTONUP;
                flag = button == MouseButton::X1 ? MK_XBUTTON1 : MK_XBUTTON2;
                break;
        }
        // The message carries the buttons still down after it, and a side
        // button's message which of the two it is.
        heldButtons_ = down ? heldButtons_ | flag : heldButtons_ & ~flag;
        WPARAM wParam = heldButtons_;
        if (button == MouseButton::X1) wParam = MAKEWPARAM(heldButtons_, XBUTTON1);
        if (button == MouseButton::X2) wParam = MAKEWPARAM(heldButtons_, XBUTTON2);
        lastResult_ = SendMessageW(target, message, wParam, MAKELPARAM(point.x, point.y));
        pump();
    }
    // What the window took the last mouse message with.
    LRESULT lastMouseResult() const { return lastResult_; }

    // The mouse as a player's hand moves it: input into the system's queue,
    // which decides on its own about capture, double clicks and the window
    // the input goes to. `point` is in the form's client coordinates. Each
    // input is stamped 10 ms after the one before, however long the test
    // takes over it, so that two clicks in a row make a double click.
    void realMove(POINT point) {
        ClientToScreen(form(), &point);
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute moves are on a scale of 65536 across the screen, which
        // the system cuts down to a pixel: aimed at the pixel's middle, so
        // that no rounding lands on its neighbour.
        input.mi.dx = ((2 * point.x + 1) * 65536) / (2 * width);
        input.mi.dy = ((2 * point.y + 1) * 65536) / (2 * height);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        sendRealInput(input);
    }
    void realButton(bool down) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        sendRealInput(input);
    }
    void realClick(POINT point) {
        realMove(point);
        realButton(true);
        realButton(false);
    }
    // Lets the input's clock run on, as a player's hand pausing.
    void realPause(DWORD milliseconds) { inputTime_ += milliseconds; }

    // A key struck by the player's hand, into the system's input: down
    // (`repeats` more times while held, as the keyboard repeats it) and
    // up, inside `modifier` (Shift, Control) held down, if one is given.
    void realKey(WORD virtualKey, int repeats = 0, WORD modifier = 0) {
        std::vector<INPUT> inputs;
        const auto add = [&](WORD key, bool down) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            inputs.push_back(input);
        };
        if (modifier != 0) add(modifier, true);
        for (int stroke = 0; stroke <= repeats; ++stroke) add(virtualKey, true);
        add(virtualKey, false);
        if (modifier != 0) add(modifier, false);
        ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
        if (!inProgramLoop_) settle();
    }

    using Step = std::function<void()>;
    // Runs the program's own message loop (runMessageLoop, as kuorina.exe
    // runs it, on the system's messages) while the steps play: each step
    // once every message the one before brought has been handled; the loop
    // ends after the last. Real input in a step is left to the loop.
    void runProgramLoop(std::vector<Step> steps) {
        steps_ = std::move(steps);
        nextStep_ = 0;
        inProgramLoop_ = true;
        looping_ = this;
        EXPECT_EQ(runMessageLoop(window, &getMessageBetweenSteps), STEPS_DONE);
        looping_ = nullptr;
        inProgramLoop_ = false;
        EXPECT_EQ(nextStep_, steps_.size()) << "the loop ended before its steps";
    }

    CountingBeeper beeper;
    MainWindow window;

private:
    // Sends the input and, outside the program's loop, handles what it
    // brings until the queue stays empty for a moment.
    void sendRealInput(INPUT& input) {
        inputTime_ = inputTime_ == 0 ? GetTickCount() : inputTime_ + 10;
        input.mi.time = inputTime_;
        ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
        if (!inProgramLoop_) settle();
    }
    void settle() {
        for (int quiet = 0; quiet < 3;) {
            quiet = MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) == WAIT_TIMEOUT ? quiet + 1 : 0;
            pump();
        }
    }

    // The loop's code once its steps are done.
    static constexpr int STEPS_DONE = 0x5EED;
    // Whether no message waits, or comes within a moment.
    static bool queueIsQuiet() {
        return MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT;
    }
    // The system's GetMessageW, with the next step played first whenever
    // the queue is quiet, and the quit posted after the last.
    static BOOL WINAPI getMessageBetweenSteps(LPMSG message, HWND window, UINT first, UINT last) {
        WindowTest& self = *looping_;
        while (queueIsQuiet()) {
            if (self.nextStep_ == self.steps_.size() || ::testing::Test::HasFatalFailure()) {
                PostQuitMessage(STEPS_DONE);
                break;
            }
            self.steps_[self.nextStep_++]();
        }
        return GetMessageW(message, window, first, last);
    }

    static inline WindowTest* looping_ = nullptr;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    bool inProgramLoop_ = false;

    WPARAM heldButtons_ = 0;
    LRESULT lastResult_ = 0;
    DWORD inputTime_ = 0;
};

}  // namespace kuorina::testing
