// The game's one window on Windows: builds its elements from the layout,
// owns the game, and turns each event into one game operation.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "board.h"
#include "clock_timer.h"
#include "control_annotations.h"
#include "focus_chain.h"
#include "fonts.h"
#include "notification_event.h"
#include "outcome.h"
#include "outcome_announcer.h"
#include "outcome_view.h"
#include "player_aids.h"
#include "puzzle_game.h"

namespace kuorina {

class Beeper;

// What the window takes from the system, which a test may set instead.
struct WindowStart {
    int dpi = 0;  // the DPI the window opens at; 0: the one the system gives it
    ClockTimer::StartFunction startTimer = &SetTimer;
    // UI Automation's notification event; null: the system's, where it has one.
    RaiseNotificationEvent raiseNotification = nullptr;
};

class MainWindow : private OutcomeView {
public:
    // Creates the window with every element at its design values and runs
    // the window's load, so the clock is stopped before the window first
    // shows. `instance` holds the cover picture's bitmap. When the system
    // refuses the window or any element, nothing is left of it and
    // handle() is null.
    MainWindow(HINSTANCE instance, Beeper& beeper, const WindowStart& start = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    const PuzzleGame& game() const { return game_; }
    const ClockTimer& timer() const { return *timer_; }
    int dpi() const { return dpi_; }
    const PlayerAids& aids() const { return aids_; }

    // Shows the window with the focus on board cell 0.
    void show(int showCommand);

    // Handles the keys that belong to the window rather than to the focused
    // element (Tab and Shift+Tab, Enter on a button, which presses it, and
    // with keyboard play on its arrows, digits, Space and Enter), and drops
    // Enter and Escape on their way to a text box; true when it took the
    // message. With keyboard play on, a mouse press hides the focus again.
    // The message loop offers every message here before dispatching it.
    bool preTranslateMessage(const MSG& message);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void onCommand(HWND window, int id, HWND control, UINT code);
    void onTimer(HWND window, UINT id);
    HBRUSH onControlColour(HWND window, HDC dc, HWND control, int type);
    void onDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    void onActivate(HWND window, UINT state, HWND other, BOOL minimised);
    void onSetFocus(HWND window, HWND previous);
    void onDestroy(HWND window);
    LRESULT onDpiChanged(HWND window, int dpi, const RECT& suggested);
    void onSettingChange(HWND window, UINT setting);
    LRESULT onSystemCommand(HWND window, WPARAM command, LPARAM lParam);

    // False when the system refused to make one of the elements.
    bool buildElements();
    void load();
    // Places every element and gives it its font at the window's DPI.
    void layOut();
    RECT frameAround(const RECT& clientArea) const;
    // Puts the client area at this place of the screen, whatever the frame.
    void placeClientArea(const RECT& clientArea);

    // Turns an aid on or off at once, and remembers it.
    void switchAid(Aid aid);
    // Gives the boxes and buttons what the aids add to them, with the marks in `fonts`.
    void showAids(WindowFonts& fonts);
    // Keyboard play's keys on the focused element; true when one was taken.
    bool takePlayKey(const MSG& message);
    // The system's focus cues, shown from a key on and hidden by a mouse
    // press, and keyboard play's rings with them.
    void setFocusCues(bool shown);
    bool focusRingsShown() const;

    void boxPressed(int id);
    void boxClicked(int id);
    void buttonClicked(int id);
    // Shows the outcome of the player's action on the element `acted`, and
    // tells assistive technology `words` of it, before the status label's
    // message (which it reads as ever); the element acted on then says
    // nothing more of its own new colour, which the words told.
    void showTold(HWND acted, const Outcome& outcome, const std::string& words);

    // Writes every field the operation assigned into the element that shows
    // it, hands a new clock period to the timer and sounds the beeps.
    void showOutcome(const Outcome& outcome) { kuorina::showOutcome(game_, outcome, *this); }
    void showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) override;
    void showAnswerSquare(int cell, bool visible) override;
    void showBoxText(const ElementSpec& textBox, const std::string& text) override;
    void showStatus(const std::string& message) override;
    void setClockPeriod(int periodMs) override;
    void beep() override;

    // The number box's text read afresh; a text that is no number names no puzzle.
    double numberBoxValue() const;
    void stepNumber(bool up);

    Beeper& beeper_;
    PuzzleGame game_;
    PlayerAids aids_;
    // The player's last input was a key (Tab, or one of keyboard play's),
    // not a mouse press: keyboard play's focus rings show.
    bool keysInUse_ = false;
    HWND window_ = nullptr;
    bool built_ = false;  // every element made: closing the window from now on ends the program
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::unique_ptr<WindowFonts> fonts_;
    std::unique_ptr<ClockTimer> timer_;
    HBITMAP cover_ = nullptr;
    FocusChain focusChain_;
    ControlAnnotations controlAnnotations_;
    OutcomeAnnouncer announcer_;
    HWND toldBox_ = nullptr;  // while an outcome is shown: the box whose colour the words told
    HWND lastFocus_ = nullptr;  // regains the focus when the window is activated again

    std::vector<HWND> elementWindows_;  // in the order of windowElements()
    std::array<HWND, CELL_COUNT> cells_{};
    std::array<HWND, CELL_COUNT> answerSquares_{};
    HWND numberBox_ = nullptr;
};

}  // namespace kuorina
