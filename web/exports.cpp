// The module's entry points: the page calls these for its events.
#include <string>
#include <string_view>

#include "web_window.h"

#define KUORINA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace kuorina {

WebWindow& theWindow() {
    static WebWindow window;
    return window;
}

}  // namespace kuorina

namespace kuorina {
std::string_view scratchText(int length);
}

namespace {

using kuorina::theWindow;

// Where the page writes a key's name before kuorina_key.
std::string scratch;

}  // namespace

// The layout viewport's width without any scrollbar and its height in CSS
// pixels; coarse: 1 when the primary pointer is a finger; scrollbar: a
// classic scrollbar's width, 0 where they overlay the page; textScale: the
// browser's text size over 16 px; minimumFont: the smallest text it draws.
KUORINA_EXPORT(kuorina_start)
void kuorinaStart(double width, double height, int coarse, double scrollbar, double textScale, double minimumFont) {
    theWindow().start({width, height, coarse != 0, scrollbar, textScale, minimumFont});
}

// After kuorina_start, once the page holds the window as it first shows:
// the aids the page keeps and the tab's kept game taken up.
KUORINA_EXPORT(kuorina_take_up_kept) void kuorinaTakeUpKept() { theWindow().takeUpKept(); }

// As kuorina_start; focused: the element with the focus, or -1.
KUORINA_EXPORT(kuorina_resize)
void kuorinaResize(double width, double height, int coarse, double scrollbar, double textScale, double minimumFont,
                   int focused) {
    theWindow().resize({width, height, coarse != 0, scrollbar, textScale, minimumFont}, focused);
}

// The visual viewport changed; focused as for kuorina_resize; visibleHeight:
// its height times its scale.
KUORINA_EXPORT(kuorina_visual_viewport) void kuorinaVisualViewport(int focused, double visibleHeight) {
    theWindow().visualViewportChanged(focused, visibleHeight);
}

// kind: 0 mouse, 1 pen, 2 touch.
KUORINA_EXPORT(kuorina_pointer_down)
int kuorinaPointerDown(int id, int button, double x, double y, double timeMs, int kind) {
    return theWindow().pointerDown(id, button, x, y, timeMs, static_cast<kuorina::PointerKind>(kind < 0 || kind > 2 ? 0 : kind));
}

KUORINA_EXPORT(kuorina_pointer_up) void kuorinaPointerUp(int button, double x, double y, int buttonsHeld) {
    theWindow().pointerUp(button, x, y, buttonsHeld);
}

KUORINA_EXPORT(kuorina_pointer_cancel) void kuorinaPointerCancel() { theWindow().pointerCancel(); }

// detail: the click event's own, the count of pointer clicks (0 for none).
KUORINA_EXPORT(kuorina_click) void kuorinaClick(int id, int detail) { theWindow().click(id, detail); }

// An element took the focus, however it came (a click, a key, a screen reader).
KUORINA_EXPORT(kuorina_focus) void kuorinaFocus(int id) { theWindow().focusTaken(id); }

KUORINA_EXPORT(kuorina_scratch) char* kuorinaScratch(int size) {
    scratch.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    return scratch.data();
}

// modifiers: 1 Shift, 2 Control, Alt or Meta, 4 the key repeating.
KUORINA_EXPORT(kuorina_key) int kuorinaKey(int id, int keyLength, int modifiers) {
    return theWindow().key(id, kuorina::scratchText(keyLength),
                           {(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0});
}

// checked: 1 when the player turned the switch on.
KUORINA_EXPORT(kuorina_switch) void kuorinaSwitch(int id, int checked) { theWindow().switchChanged(id, checked != 0); }

namespace kuorina {

std::string_view scratchText(int length) {
    return {scratch.data(), static_cast<std::size_t>(length) <= scratch.size() && length >= 0
                                ? static_cast<std::size_t>(length) : scratch.size()};
}

}  // namespace kuorina

KUORINA_EXPORT(kuorina_context_menu) int kuorinaContextMenu(int id) { return theWindow().contextMenu(id); }

KUORINA_EXPORT(kuorina_timer) void kuorinaTimer() { theWindow().timer(); }

KUORINA_EXPORT(kuorina_visible) void kuorinaVisible() { theWindow().visible(); }

// The tab is hidden or the page goes (pagehide): the tab keeps its game.
KUORINA_EXPORT(kuorina_hidden) void kuorinaHidden() { theWindow().hidden(); }

// 1 while a game is under way: a puzzle set and the game not over.
KUORINA_EXPORT(kuorina_game_under_way) int kuorinaGameUnderWay() { return theWindow().gameUnderWay() ? 1 : 0; }

KUORINA_EXPORT(kuorina_new_version_waiting) void kuorinaNewVersionWaiting() { theWindow().newVersionWaiting(); }

// The number box's text in the scratch (kuorina_scratch), then the
// set-puzzle button pressed.
KUORINA_EXPORT(kuorina_set_puzzle) void kuorinaSetPuzzle(int textLength) {
    theWindow().setPuzzleWithText(kuorina::scratchText(textLength));
}
