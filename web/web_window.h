// The window in the browser's page: builds it from the layout table through
// the page calls, takes the page's events and answers each with the game's
// operations, and writes into the page what their outcomes name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arrangement_choice.h"
#include "board.h"
#include "box_pointer.h"
#include "keyboard_return.h"
#include "outcome.h"
#include "outcome_view.h"
#include "player_aids.h"
#include "puzzle_game.h"
#include "twips.h"

namespace kuorina {

// What one event of the page did to the game, for a test build's checker.
struct EventReport {
    bool setPuzzle = false;  // the set-puzzle button ran, with `number`
    double number = 0;
    int ticks = 0;           // timer ticks delivered
    Outcome outcome;         // what its operations reported, merged
};

// The keys held with a key, and whether it repeats, as the page hands them on.
struct KeyModifiers {
    bool shift = false;
    bool shortcut = false;  // Control, Alt or Meta held: a browser's or a system's shortcut
    bool repeat = false;   // the key held down, repeating
};

class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void afterEvent(const EventReport& report) = 0;
};

class WebWindow : private OutcomeView {
public:
    WebWindow();

    // Builds the page's window in the viewport's arrangement and runs the
    // window's load; once only. The page may then hold the window just as it
    // first shows it (the first frame that the page adopts).
    void start(const Viewport& viewport);
    // Then takes up what the page kept: the aids its switches and its store
    // hold, and the game the tab kept, if it kept one that can be played on,
    // the time away counted. The window's first event; once only.
    void takeUpKept();

    // The page's events. Element ids are indices into windowElements();
    // -1 is anything outside the window's elements. Coordinates are CSS
    // pixels from the window's top left corner as the page shows it.
    // pointerDown returns 1 when the page is to capture the pointer for the element.
    int pointerDown(int id, int button, double x, double y, double timeMs, PointerKind kind);
    void pointerUp(int button, double x, double y, int buttonsHeld);  // buttonsHeld: still down after it
    void pointerCancel();
    // detail: the click event's count of pointer clicks, 0 for a click
    // that no pointer made (a key, assistive technology, a script).
    void click(int id, int detail);
    // An element took the focus, by whatever means.
    void focusTaken(int id);
    // Returns 1 when the page is to drop the key (its default action too).
    int key(int id, std::string_view key, KeyModifiers modifiers);
    // The player turned one of the page's switches of the aids (`id` one
    // of its check boxes) on or off.
    void switchChanged(int id, bool on);
    int contextMenu(int id) const;  // 1: no context menu
    void timer();                   // the armed timer ran
    void visible();                 // the tab is visible again
    void hidden();                  // the tab is hidden, or the page goes: the browser may drop it now
    // The viewport changed (a resize, a rotation, another pointer): the page
    // arranged afresh for it. `focused` is the element with the focus, or -1.
    void resize(const Viewport& viewport, int focused);
    // The visible part of the page moved or changed its size (an on-screen
    // keyboard came or went, a pinch zoom). `visibleHeight`: the height of
    // the screen's part that shows the page, in CSS pixels at the page's own
    // zoom (the visual viewport's height times its scale), which a pinch
    // zoom leaves alone and a keyboard over the page makes smaller.
    void visualViewportChanged(int focused, double visibleHeight);
    // A new version of the site waits: the next press of the set-puzzle
    // button is handed to it (page::takeNewVersion).
    void newVersionWaiting() { newVersionWaiting_ = true; }
    // The set-puzzle button pressed with `text` in the number box, as the
    // last version's page handed the press over.
    void setPuzzleWithText(std::string_view text);

    // A puzzle set and the game not over: what a new version of the page
    // must not swap its files under.
    bool gameUnderWay() const { return game_.hasPuzzle() && game_.clock().running(); }

    const PuzzleGame& game() const { return game_; }
    const PlayerAids& aids() const { return aids_; }
    const ArrangementChoice& arrangement() const { return choice_; }
    void setObserver(WindowObserver* observer) { observer_ = observer; }

    // Ids of the page's own elements beyond the layout's: the window, its
    // frame, the region that tells assistive technology of outcomes, the
    // board's group and its rows' groups, then the aids' switches, which
    // the page's markup holds.
    int rootId() const { return rootId_; }
    int frameId() const { return rootId_ + 1; }
    int toldId() const { return rootId_ + 2; }
    int boardGroupId() const { return rootId_ + 3; }
    int rowGroupId(int row) const { return rootId_ + 4 + row; }
    int switchId(std::size_t aid) const { return rootId_ + 4 + BOARD_SIDE + static_cast<int>(aid); }
    int aidsNoteId() const { return switchId(AID_SWITCHES.size()); }  // where the page says a switch is not kept
    // An element's rectangle in the window's table, in pixels (answer
    // squares inside their cells).
    PixelRect windowRect(int id) const;
    int idOf(std::string_view name, int index = NO_INDEX) const;

private:
    // A box as the page shows it, in CSS pixels from the window's top left corner.
    struct CssRect {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    void build();
    void buildBoardGroups();
    void adoptSwitches();
    int parentOf(int id) const;    // the page's element that holds an element of the window
    int stackingOf(int id) const;  // the page's z-index of an element
    void createElement(int id);
    void showBoxLook(int id, ColourValue colour);
    void arrange();
    std::string fontSize(double pixels) const;
    bool typing(int focused) const;
    void keepTypingInView(int focused);
    void takeUpKeptGameIfAny();
    void keepGame();
    void placeElement(int id);
    CssRect shownRect(int id) const;
    void describe(int id);
    void showOutcome(const Outcome& outcome);
    void showOverview();
    void tell(const std::string& text);
    void setAid(Aid aid, bool on);
    void showAids();
    bool playByKey(int id, std::string_view key, bool repeat);
    void showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) override;
    void showAnswerSquare(int cell, bool visible) override;
    void showBoxText(const ElementSpec& textBox, const std::string& text) override;
    void showStatus(const std::string& message) override;
    void setClockPeriod(int periodMs) override;
    void beep() override;
    void catchUp();
    void runPaletteOrCell(int id, bool press, bool click);
    void runCell(int cell);
    void runButton(int id);
    void setPuzzle();
    void moveFocus(int from, bool back);
    void endEvent();     // the tab keeps the game as the event left it, and the observer hears of it
    void reportEvent();  // the observer alone: for the clock's own events
    bool isLabel(int id) const;
    bool isTextBox(int id) const;
    bool isBox(int id) const;
    bool isWindowElement(int id) const { return id >= 0 && id < rootId_; }
    PressTarget pressTargetOf(int id) const;
    bool takesClicks(int id) const;  // whether its click events reach the window (page::takeClicks)
    bool focusable(int id) const;

    PuzzleGame game_;
    PlayerAids aids_;
    BoxPointer pointer_;
    int rootId_ = 0;
    bool started_ = false;
    bool keptTakenUp_ = false;
    Viewport viewport_;
    ArrangementChoice choice_;
    // A pointer's primary button came up, and the browser's click event for
    // it may follow: the window has answered that release already.
    bool pointerClickDue_ = false;
    // The clock's timer: when it started, and the ticks delivered since.
    double clockStartMs_ = 0;
    long long ticksDelivered_ = 0;
    KeyboardReturn keyboardReturn_;
    double visibleHeight_ = 0;  // as the visual viewport last told it, or before the player typed
    std::string lastKept_;  // the tab's kept game as last written
    std::vector<int> focusIds_;
    std::vector<int> readingIds_;
    int clickedLabel_ = -1;      // the label pressed last, until the next press
    // The element that had the focus when the window's background or the
    // page around it was pressed, which takes it away: Tab goes on from it.
    int focusBeforeBackground_ = -1;
    bool newVersionWaiting_ = false;
    int selectAtClick_ = -1;     // the text box that took the focus by this press
    bool markMessage_ = false;   // whether the next status message is marked apart from the last
    bool markTold_ = false;      // the same for the next text told to assistive technology
    // The board's overview as the rows' groups and the board's group last said it.
    std::array<std::string, BOARD_SIDE + 1> overview_;
    std::vector<int> switchIds_;  // the aids' switches the page's markup holds, in their order
    bool aidsNoteAdopted_ = false;
    WindowObserver* observer_ = nullptr;
    EventReport report_;
};

}  // namespace kuorina
