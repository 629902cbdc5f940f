// The page calls the module makes: the few things of the browser's page that
// kuorina.js carries out (make an element or take one of the page's own,
// set its style, text or attribute, arm or stop the timer, beep, read or
// select a box's text, move the focus, scroll, keep the tab's game and a
// switch in the browser's store).
// Element ids are the module's own; the page keeps no state of the game.
#pragma once

#include <string>
#include <string_view>

#define KUORINA_PAGE_CALL(name) __attribute__((import_module("page"), import_name(#name)))

extern "C" {
// tag: PAGE_DIV, PAGE_INPUT or PAGE_BUTTON; parent PAGE_BODY puts it into the page's body.
// setStyle and setAttribute take PAGE_BODY for the body itself; an empty value removes the style.
KUORINA_PAGE_CALL(create) void kuorina_page_create(int id, int parent, int tag);
KUORINA_PAGE_CALL(setStyle) void kuorina_page_set_style(int id, const char* name, int nameLength, const char* value,
                                                         int valueLength);
// The page's own element with this HTML id becomes element `id`; returns 1,
// or 0 when the page has none.
KUORINA_PAGE_CALL(adopt) int kuorina_page_adopt(int id, const char* name, int nameLength);
// A text box's value, or an element's text (which replaces every child). A
// focused text box keeps the player's selection: all of the new text when
// all of the old was selected, else the caret where it was, so that a
// screen reader can read the new text where the player is.
KUORINA_PAGE_CALL(setText) void kuorina_page_set_text(int id, const char* text, int length);
KUORINA_PAGE_CALL(setAttribute) void kuorina_page_set_attribute(int id, const char* name, int nameLength,
                                                                 const char* value, int valueLength);
KUORINA_PAGE_CALL(removeAttribute) void kuorina_page_remove_attribute(int id, const char* name, int nameLength);
// A check box's state, set and read.
KUORINA_PAGE_CALL(setChecked) void kuorina_page_set_checked(int id, int checked);
KUORINA_PAGE_CALL(checked) int kuorina_page_checked(int id);
// From now on the check box's change events reach kuorina_switch.
KUORINA_PAGE_CALL(takeChanges) void kuorina_page_take_changes(int id);
// A switch kept in the browser's store for the page's origin (localStorage):
// 1 on, 0 off, -1 never kept or no store. Writing returns 0 when the store
// would not keep it (none, full, or refused).
KUORINA_PAGE_CALL(readSetting) int kuorina_page_read_setting(const char* key, int keyLength);
KUORINA_PAGE_CALL(writeSetting) int kuorina_page_write_setting(const char* key, int keyLength, int on);
KUORINA_PAGE_CALL(setTitle) void kuorina_page_set_title(const char* text, int length);
KUORINA_PAGE_CALL(focus) void kuorina_page_focus(int id);
KUORINA_PAGE_CALL(blur) void kuorina_page_blur(int id);
// Scrolls the page, and within it what the screen shows, as little as brings the element into view.
KUORINA_PAGE_CALL(reveal) void kuorina_page_reveal(int id);
// From now on the element's click events reach kuorina_click; no other's do.
KUORINA_PAGE_CALL(takeClicks) void kuorina_page_take_clicks(int id);
// The element that holds the focus, or -1 for none of the module's.
KUORINA_PAGE_CALL(focused) int kuorina_page_focused();
// Selects the whole text of a text box.
KUORINA_PAGE_CALL(select) void kuorina_page_select(int id);
// The text box's value as UTF-8 (folded with NFKC when fold is 1) into
// buffer, at most capacity bytes; returns its whole length in bytes.
KUORINA_PAGE_CALL(readText) int kuorina_page_read_text(int id, int fold, char* buffer, int capacity);
// One shot: calls kuorina_timer after delayMs; arming again replaces it.
KUORINA_PAGE_CALL(armTimer) void kuorina_page_arm_timer(double delayMs);
KUORINA_PAGE_CALL(stopTimer) void kuorina_page_stop_timer();
// performance.now(), in milliseconds.
KUORINA_PAGE_CALL(now) double kuorina_page_now();
// Date.now(): the wall clock, in milliseconds since 1970.
KUORINA_PAGE_CALL(wallClock) double kuorina_page_wall_clock();
// How far the page is scrolled, and a scroll to a place.
KUORINA_PAGE_CALL(scrollLeft) double kuorina_page_scroll_left();
KUORINA_PAGE_CALL(scrollTop) double kuorina_page_scroll_top();
KUORINA_PAGE_CALL(scrollTo) void kuorina_page_scroll_to(double left, double top);
// The tab's kept game: a text the page keeps for as long as its tab lives
// (sessionStorage), and reads back into buffer as UTF-8, at most capacity
// bytes; returns its whole length in bytes, 0 when nothing is kept.
KUORINA_PAGE_CALL(keep) void kuorina_page_keep(const char* text, int length);
KUORINA_PAGE_CALL(readKept) int kuorina_page_read_kept(char* buffer, int capacity);
// A short tone, after any tone still sounding.
KUORINA_PAGE_CALL(beep) void kuorina_page_beep();
// At a press of the set-puzzle button while a new version of the site
// waits: 1 when the page goes over to it, to press the button there with
// the number box's `text`; 0 when it cannot, and the press is this page's.
KUORINA_PAGE_CALL(takeNewVersion) int kuorina_page_take_new_version(const char* text, int length);
}

namespace kuorina::page {

inline constexpr int BODY = -1;
enum Tag { DIV = 0, INPUT = 1, BUTTON = 2 };

inline int length(std::string_view text) { return static_cast<int>(text.size()); }

inline void create(int id, int parent, Tag tag) { kuorina_page_create(id, parent, tag); }
inline void setStyle(int id, std::string_view name, std::string_view value) {
    kuorina_page_set_style(id, name.data(), length(name), value.data(), length(value));
}
inline bool adopt(int id, std::string_view name) { return kuorina_page_adopt(id, name.data(), length(name)) != 0; }
inline void setText(int id, std::string_view text) { kuorina_page_set_text(id, text.data(), length(text)); }
inline void setAttribute(int id, std::string_view name, std::string_view value) {
    kuorina_page_set_attribute(id, name.data(), length(name), value.data(), length(value));
}
inline void removeAttribute(int id, std::string_view name) {
    kuorina_page_remove_attribute(id, name.data(), length(name));
}
inline void setChecked(int id, bool checked) { kuorina_page_set_checked(id, checked ? 1 : 0); }
inline bool checked(int id) { return kuorina_page_checked(id) != 0; }
inline void takeChanges(int id) { kuorina_page_take_changes(id); }
inline int readSetting(std::string_view key) { return kuorina_page_read_setting(key.data(), length(key)); }
inline bool writeSetting(std::string_view key, bool on) {
    return kuorina_page_write_setting(key.data(), length(key), on ? 1 : 0) != 0;
}
inline void setTitle(std::string_view text) { kuorina_page_set_title(text.data(), length(text)); }
inline void focus(int id) { kuorina_page_focus(id); }
inline void blur(int id) { kuorina_page_blur(id); }
inline void reveal(int id) { kuorina_page_reveal(id); }
inline void takeClicks(int id) { kuorina_page_take_clicks(id); }
inline int focused() { return kuorina_page_focused(); }
inline void select(int id) { kuorina_page_select(id); }
inline void armTimer(double delayMs) { kuorina_page_arm_timer(delayMs); }
inline void stopTimer() { kuorina_page_stop_timer(); }
inline double now() { return kuorina_page_now(); }
inline double wallClock() { return kuorina_page_wall_clock(); }
inline double scrollLeft() { return kuorina_page_scroll_left(); }
inline double scrollTop() { return kuorina_page_scroll_top(); }
inline void scrollTo(double left, double top) { kuorina_page_scroll_to(left, top); }
inline void beep() { kuorina_page_beep(); }
inline void keep(std::string_view text) { kuorina_page_keep(text.data(), length(text)); }
inline bool takeNewVersion(std::string_view text) {
    return kuorina_page_take_new_version(text.data(), length(text)) != 0;
}

// A whole text however long, from a call that writes what fits of it into
// a buffer and returns its whole length.
template <typename Read>
std::string readWhole(Read read) {
    std::string text(64, '\0');
    for (;;) {
        const int size = read(text.data(), static_cast<int>(text.size()));
        if (size <= static_cast<int>(text.size())) {
            text.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
            return text;
        }
        text.assign(static_cast<std::size_t>(size), '\0');
    }
}

// The whole text of a box.
inline std::string readText(int id, bool fold) {
    return readWhole([&](char* buffer, int capacity) { return kuorina_page_read_text(id, fold ? 1 : 0, buffer, capacity); });
}

// The tab's kept game, empty when nothing is kept.
inline std::string readKept() { return readWhole(kuorina_page_read_kept); }

}  // namespace kuorina::page
