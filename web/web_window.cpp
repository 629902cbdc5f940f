// Builds the window from the layout table and wires the page's events to the game.
#include "web_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "accessible_names.h"
#include "arrangements.h"
#include "board.h"
#include "colour_marks.h"
#include "focus_order.h"
#include "kept_game.h"
#include "keyboard_play.h"
#include "number_text.h"
#include "page_calls.h"
#include "page_style.h"
#include "reading_order.h"
#include "spoken_outcome.h"
#include "window_layout.h"

namespace kuorina {
namespace {

const ElementSpec& specOf(int id) { return windowElements()[static_cast<std::size_t>(id)]; }

// A length as the page lays it out: Blink and WebKit keep 1/64 of a CSS pixel.
double cssLength(double pixels) { return std::round(pixels * 64) / 64; }

std::string px(double pixels) { return plainNumberText(cssLength(pixels)) + "px"; }

// The shown fields a game made again from a record shows afresh; its
// clock's timer is armed from when its count fell due.
constexpr FieldSet EVERY_SHOWN_FIELD = Field::CellColour | Field::AnswerColour | Field::AnswerVisible |
                                       Field::SwatchColour | Field::StatusText | Field::MissBoxText |
                                       Field::TimeBoxText;

// The cover picture's own size in pixels, and the densities it is drawn in
// (cover.png, cover-2x.png, cover-3x.png).
constexpr double PICTURE_WIDTH = 95;
constexpr double PICTURE_HEIGHT = 134;
constexpr std::array<std::string_view, 3> PICTURE_FILES{"cover.png", "cover-2x.png", "cover-3x.png"};

// The texts a player may want to copy: the book the notice names (Label10),
// the maker's web and mail addresses (Label11) and the terms (Label13).
// They select and copy as text on a page does; every other element stays
// as unselectable as the desktop windows' labels.
constexpr std::array<std::string_view, 3> COPYABLE_LABELS{"Label10", "Label11", "Label13"};

bool isCopyable(const ElementSpec& element) {
    return std::find(COPYABLE_LABELS.begin(), COPYABLE_LABELS.end(), element.name) != COPYABLE_LABELS.end();
}

// The ARIA role of a shared role. A cell is a button, as the palette's boxes
// are: a square the player clicks, which needs no grid around it. A grid bar
// is an image whose role is said as a board line: a separator that takes the
// focus is a splitter, which a screen reader offers to move.
std::string_view roleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Cell: return "button";
        case AccessibleRole::Graphic: return "img";
        case AccessibleRole::Button: return "button";
        case AccessibleRole::Separator: return "img";
        case AccessibleRole::Status: return "status";
        // Text boxes and push buttons are the page's own controls.
        case AccessibleRole::EditableText:
        case AccessibleRole::PushButton:
        case AccessibleRole::StaticText: break;
    }
    return {};
}

// The boxes that show the game's colours: each carries its colour's mark
// with the colour marks on, and keeps its colours as content where the
// system forces its own (the cover too, a picture).
bool showsGameColour(const ElementSpec& element) {
    return element.name == BOARD_CELL || element.name == ANSWER_SQUARE || element.name == PALETTE_BOX;
}

// The window's classes with each aid the player has on (kuorina.css).
std::string windowClasses(const PlayerAids& aids) {
    std::string classes = "window";
    if (aids.colourMarks) classes += " colour-marks";
    if (aids.keyboardPlay) classes += " keyboard-play";
    return classes;
}

// Where the page's markup keeps a switch's check box, and where the
// browser's store keeps the switch: by its setting's name, apart from what
// another page of the same origin keeps.
std::string switchElementName(const AidSwitch& aid) { return "kuorina-aid-" + std::string(aid.settingKey); }
std::string switchSettingKey(const AidSwitch& aid) { return "kuorina." + std::string(aid.settingKey); }
constexpr std::string_view AIDS_NOTE_ELEMENT = "kuorina-aids-note";

}  // namespace

WebWindow::WebWindow() : game_(designOfGame()), rootId_(static_cast<int>(windowElements().size())) {}

int WebWindow::idOf(std::string_view name, int index) const {
    const auto elements = windowElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name == name && elements[i].index == index) return static_cast<int>(i);
    }
    return -1;
}

bool WebWindow::isLabel(int id) const { return id >= 0 && id < rootId_ && specOf(id).kind == ElementKind::Label; }

bool WebWindow::isTextBox(int id) const { return id >= 0 && id < rootId_ && specOf(id).kind == ElementKind::TextBox; }

bool WebWindow::isBox(int id) const {
    if (id < 0 || id >= rootId_) return false;
    const ElementKind kind = specOf(id).kind;
    return kind == ElementKind::Box || kind == ElementKind::Picture;
}

PixelRect WebWindow::windowRect(int id) const {
    const ElementSpec& element = specOf(id);
    PixelRect rect = toPixels(element.place);
    if (element.name == ANSWER_SQUARE) {
        const PixelRect cell = toPixels(findElement(BOARD_CELL, element.index)->place);
        rect.left += cell.left + BOX_BORDER;
        rect.top += cell.top + BOX_BORDER;
    }
    return rect;
}

void WebWindow::start(const Viewport& viewport) {
    // A second start would build a second window over the first.
    if (started_) return;
    started_ = true;
    viewport_ = viewport;
    visibleHeight_ = viewport.height;
    choice_ = chooseArrangement(viewport, fontPixels({}));
    build();
    arrange();
    showOutcome(game_.openClock());
    showOverview();
    page::focus(idOf(BOARD_CELL, 0));
}

void WebWindow::takeUpKept() {
    if (!started_ || keptTakenUp_) return;
    keptTakenUp_ = true;
    adoptSwitches();
    takeUpKeptGameIfAny();
    endEvent();
}

void WebWindow::takeUpKeptGameIfAny() {
    // Another version's text, a damaged one or a game no play reaches: the
    // window starts afresh, as it does in a new tab.
    const std::optional<KeptGame> kept = readKeptGame(page::readKept());
    if (!kept) return;
    std::optional<PuzzleGame> game = PuzzleGame::fromRecord(designOfGame(), kept->game);
    if (!game) return;
    game_ = std::move(*game);
    page::setText(idOf(NUMBER_BOX), kept->numberBoxText);
    showOutcome({EVERY_SHOWN_FIELD});
    if (!game_.clock().running()) return;
    // The time away counts, as a hidden tab's does; a wall clock set back
    // counts none.
    const double away = std::max(0.0, page::wallClock() - static_cast<double>(kept->countedSinceMs));
    clockStartMs_ = page::now() - away;
    ticksDelivered_ = 0;
    catchUp();
}

void WebWindow::keepGame() {
    KeptGame kept{game_.record(), page::readText(idOf(NUMBER_BOX), false)};
    if (game_.clock().running()) {
        // When the count shown fell due, on the wall clock: what the page's
        // clock counts on from when the tab is loaded again.
        const double due = clockStartMs_ + static_cast<double>(ticksDelivered_) * game_.clock().clockPeriod();
        kept.countedSinceMs = std::llround(page::wallClock() - (page::now() - due));
    }
    std::string text = keptGameText(kept);
    if (text == lastKept_) return;
    page::keep(text);
    lastKept_ = std::move(text);
}

void WebWindow::build() {
    page::setTitle(WINDOW_CAPTION);
    page::create(frameId(), page::BODY, page::DIV);
    page::setAttribute(frameId(), "class", "frame");
    page::setAttribute(frameId(), "role", "main");
    page::create(rootId_, frameId(), page::DIV);
    page::setAttribute(rootId_, "class", windowClasses(aids_));
    page::setStyle(rootId_, "background-color", cssColour(SYSTEM_BUTTON_FACE));
    page::setStyle(rootId_, "font-family", fontFamilies());
    // A focus ring's width, and where it stands: just inside a box's border.
    page::setStyle(rootId_, "--focus-ring", px(FOCUS_RING_PIXELS));
    page::setStyle(rootId_, "--focus-ring-inset", px(-(BOX_BORDER + FOCUS_RING_PIXELS)));

    // A screen reader reads the page in its order, so the elements go in in
    // the shared reading order, every one a child of the window (an answer
    // square too, placed over its cell) or of its row's group on the board,
    // which stands where the board's elements begin; their stacking is the table's.
    bool boardGrouped = false;
    for (const ElementRef& ref : readingOrder()) {
        const int id = idOf(ref.name, ref.index);
        if (!boardGrouped && parentOf(id) != rootId_) {
            buildBoardGroups();
            boardGrouped = true;
        }
        readingIds_.push_back(id);
        createElement(id);
    }

    // What the player's actions did, told politely to assistive technology
    // where nothing else tells it (a miss, a colour chosen, the answers, a
    // step's number), after the window's elements in the reading order and
    // seen by no one.
    page::create(toldId(), frameId(), page::DIV);
    page::setAttribute(toldId(), "class", "told");
    page::setAttribute(toldId(), "aria-live", "polite");
    page::setAttribute(toldId(), "aria-atomic", "true");

    // Tab walks the shared focus order, which the module keeps itself.
    for (const ElementRef& ref : focusOrder()) {
        focusIds_.push_back(idOf(ref.name, ref.index));
        page::setAttribute(focusIds_.back(), "tabindex", "0");
    }
}

void WebWindow::buildBoardGroups() {
    // The board read at a glance: its cells (with their answer squares)
    // row by row in groups of their own, which hold no box and take no
    // focus, each named by what its row shows, inside one group for the
    // board named by how many cells are empty. A screen reader says a
    // group's name as the focus comes into it, and so each row's colours
    // as the player enters the row, and the empty cells as they enter the
    // board; the reading order and the Tab stops stay the window's.
    page::create(boardGroupId(), rootId_, page::DIV);
    for (int row = 0; row < BOARD_SIDE; ++row) page::create(rowGroupId(row), boardGroupId(), page::DIV);
    for (int group = boardGroupId(); group <= rowGroupId(BOARD_SIDE - 1); ++group) {
        page::setAttribute(group, "class", "group");
        page::setAttribute(group, "role", "group");
    }
}

void WebWindow::showOverview() {
    // Only what changed, so that a placement renames its own row alone.
    for (int group = 0; group <= BOARD_SIDE; ++group) {
        const bool board = group == BOARD_SIDE;
        std::string text = board ? emptyCellsText(game_) : rowOverview(game_, group);
        if (text == overview_[static_cast<std::size_t>(group)]) continue;
        page::setAttribute(board ? boardGroupId() : rowGroupId(group), "aria-label", text);
        overview_[static_cast<std::size_t>(group)] = std::move(text);
    }
}

int WebWindow::parentOf(int id) const {
    const ElementSpec& element = specOf(id);
    if (element.name == BOARD_CELL || element.name == ANSWER_SQUARE) return rowGroupId(rowOf(element.index));
    return rootId_;
}

void WebWindow::adoptSwitches() {
    // The switches are the page's own, in its markup from the first frame;
    // the module decides what they do. A switch the player turned before
    // the module came is taken as turned now; else the store says, and a
    // store that never kept it leaves it off.
    aidsNoteAdopted_ = page::adopt(aidsNoteId(), AIDS_NOTE_ELEMENT);
    for (std::size_t i = 0; i < AID_SWITCHES.size(); ++i) {
        const AidSwitch& aid = AID_SWITCHES[i];
        const int id = switchId(i);
        if (!page::adopt(id, switchElementName(aid))) continue;
        switchIds_.push_back(id);
        page::takeChanges(id);
        if (page::checked(id)) {
            setAid(aid.aid, true);
            page::writeSetting(switchSettingKey(aid), true);
        } else {
            setAid(aid.aid, page::readSetting(switchSettingKey(aid)) == 1);
        }
    }
}

void WebWindow::switchChanged(int id, bool on) {
    pointerClickDue_ = false;
    if (std::find(switchIds_.begin(), switchIds_.end(), id) != switchIds_.end()) {
        const AidSwitch& aid = AID_SWITCHES[static_cast<std::size_t>(id - switchId(0))];
        setAid(aid.aid, on);
        // Kept only once the player turns a switch; a store that refuses it
        // leaves the aid on for this visit, and the player is told.
        if (!page::writeSetting(switchSettingKey(aid), on) && aidsNoteAdopted_) {
            page::setText(aidsNoteId(), AID_NOT_KEPT_MESSAGE);
        }
    }
    endEvent();
}

void WebWindow::setAid(Aid aid, bool on) {
    aids_.set(aid, on);
    for (const int id : switchIds_) {
        if (AID_SWITCHES[static_cast<std::size_t>(id - switchId(0))].aid == aid) page::setChecked(id, on);
    }
    // Each aid is a class of the window; the game's state is untouched.
    page::setAttribute(rootId_, "class", windowClasses(aids_));
}

void WebWindow::tell(const std::string& text) {
    if (text.empty()) return;
    // As the status label's messages, every other text is marked apart
    // from the last (kuorina.css), so that the same words are heard again.
    page::setAttribute(toldId(), "class", markTold_ ? "told marked" : "told");
    page::setText(toldId(), text);
    markTold_ = !markTold_;
}

int WebWindow::stackingOf(int id) const {
    // Twice the table's rank, front-most highest, so that an answer square
    // stands just in front of its own cell, as a child does.
    const ElementSpec& element = specOf(id);
    if (element.name == ANSWER_SQUARE) return stackingOf(idOf(BOARD_CELL, element.index)) + 1;
    return 2 * (rootId_ - id);
}

void WebWindow::createElement(int id) {
    const ElementSpec& element = specOf(id);
    std::string_view className;
    page::Tag tag = page::DIV;
    switch (element.kind) {
        case ElementKind::Box: className = "box"; break;
        case ElementKind::Picture: className = "box picture"; break;
        case ElementKind::Label: className = isCopyable(element) ? "label copyable" : "label"; break;
        case ElementKind::TextBox: className = "text"; tag = page::INPUT; break;
        case ElementKind::Button: className = "button"; tag = page::BUTTON; break;
    }
    page::create(id, parentOf(id), tag);
    page::setAttribute(id, "class", showsGameColour(element) || element.kind == ElementKind::Picture
                                        ? std::string(className) + " game-colour"
                                        : std::string(className));
    page::setStyle(id, "z-index", std::to_string(stackingOf(id)));
    showBoxLook(id, element.background);
    if (element.kind == ElementKind::Label || element.kind == ElementKind::TextBox ||
        element.kind == ElementKind::Button) {
        page::setStyle(id, "color", cssColour(element.foreground));
        page::setStyle(id, "font-weight", element.font.bold ? "bold" : "normal");
        page::setStyle(id, "font-style", element.font.italic ? "italic" : "normal");
        page::setStyle(id, "text-align", element.alignment == TextAlignment::Centre ? "center" : "left");
    }
    if (element.kind == ElementKind::TextBox) {
        page::setAttribute(id, "type", "text");
        page::setAttribute(id, "spellcheck", "false");
        page::setAttribute(id, "autocomplete", "off");
    }
    if (element.name == NUMBER_BOX) {
        // A phone's keyboard of digits, whose Enter key closes it (key()).
        page::setAttribute(id, "inputmode", "numeric");
        page::setAttribute(id, "enterkeyhint", "done");
    }
    if (element.kind == ElementKind::Button) page::setAttribute(id, "type", "button");
    // The elements a click does something on, and no others: a screen
    // reader would call an element under any click listener clickable.
    if (element.kind == ElementKind::Button || element.kind == ElementKind::TextBox || offersClickAction(element)) {
        page::takeClicks(id);
    }
    if (!element.text.empty()) page::setText(id, element.text);
    describe(id);
}

void WebWindow::showBoxLook(int id, ColourValue colour) {
    const ElementSpec& element = specOf(id);
    page::setStyle(id, "background-color", cssColour(colour));
    // A focus ring that stands out from what the element shows.
    page::setStyle(id, "--focus-ink", cssColour(contrastingInk(shownColourValue(colour))));
    if (!showsGameColour(element)) return;
    // The colour's mark, drawn with the colour marks on.
    if (const std::optional<ColourMark> mark = colourMarkOf(colour)) {
        page::setAttribute(id, "data-mark", mark->text);
        page::setStyle(id, "--mark-ink", cssColour(mark->ink));
    } else {
        page::removeAttribute(id, "data-mark");
    }
}

void WebWindow::describe(int id) {
    const ElementSpec& element = specOf(id);
    if (element.name == TITLE_LABEL) {
        page::setAttribute(id, "role", "heading");
        page::setAttribute(id, "aria-level", "1");
    }
    const auto description = accessibleDescriptionOf(element);
    if (!description) return;
    const std::string_view role = roleOf(description->role);
    if (!role.empty()) page::setAttribute(id, "role", role);
    if (description->role == AccessibleRole::Separator) page::setAttribute(id, "aria-roledescription", SEPARATOR_ROLE_NAME);
    if (!description->name.empty()) page::setAttribute(id, "aria-label", description->name);
    if (description->role == AccessibleRole::Status) {
        page::setAttribute(id, "aria-live", "polite");
        page::setAttribute(id, "aria-atomic", "true");
    }
    // The colour a cell, an answer square or the swatch shows from the start.
    const std::string shown = shownColourDescription(element, element.background);
    if (!shown.empty()) page::setAttribute(id, "aria-description", shown);
}

bool WebWindow::typing(int focused) const {
    return focused >= 0 && focused < rootId_ && specOf(focused).kind == ElementKind::TextBox;
}

void WebWindow::resize(const Viewport& viewport, int focused) {
    if (typing(focused) && isKeyboardResize(viewport_, viewport)) {
        keyboardReturn_.keyboardCame(viewport_.height);
        keepTypingInView(focused);
        return;
    }
    const bool sameWidth = viewport.width == viewport_.width;
    viewport_ = viewport;
    visibleHeight_ = viewport.height;
    const ArrangementChoice choice = chooseArrangement(viewport, fontPixels({}));
    if (choice != choice_) {
        choice_ = choice;
        arrange();
    }
    // A rotation leaves nothing to go back to.
    if (sameWidth) {
        keyboardReturn_.visibleHeightIs(viewport.height);
    } else {
        keyboardReturn_.forget();
    }
}

void WebWindow::visualViewportChanged(int focused, double visibleHeight) {
    // A keyboard over the visual viewport alone, as in the browsers that
    // leave the layout viewport as it is. A pinch zoom keeps the height, but
    // for the rounding of its steps, and a browser's bar that comes and goes
    // takes less than a keyboard ever does.
    if (typing(focused) && visibleHeight < visibleHeight_ - KEYBOARD_LEAST_HEIGHT) {
        keyboardReturn_.keyboardCame(visibleHeight_);
    }
    keepTypingInView(focused);
    keyboardReturn_.visibleHeightIs(visibleHeight);
    // A keyboard is measured from the height before the player typed, which
    // one that comes in steps leaves behind step by step.
    visibleHeight_ = typing(focused) ? std::max(visibleHeight_, visibleHeight) : visibleHeight;
}

void WebWindow::keepTypingInView(int focused) {
    // An on-screen keyboard leaves a phone's arrangement little room: keep
    // what the player types and the button that takes it above it.
    if (choice_.arrangement != Arrangement::Window && focused >= 0 && focused < rootId_ &&
        specOf(focused).name == NUMBER_BOX) {
        for (std::string_view name : IN_VIEW_WHILE_TYPING) page::reveal(idOf(name));
    }
}

void WebWindow::arrange() {
    const ArrangementSize size = arrangementSize(choice_.arrangement);
    const bool window = choice_.arrangement == Arrangement::Window;
    // The frame holds the window in the middle of a wider page; a phone's
    // arrangement fills the page, all in the window's face colour.
    page::setStyle(frameId(), "width", px(size.width * choice_.scale));
    page::setStyle(frameId(), "height", px(size.height * choice_.scale));
    page::setStyle(rootId_, "width", px(size.width * choice_.scale));
    page::setStyle(rootId_, "height", px(size.height * choice_.scale));
    page::setStyle(page::BODY, "background-color", window ? "" : cssColour(SYSTEM_BUTTON_FACE));
    for (int id = 0; id < rootId_; ++id) placeElement(id);
}

std::string WebWindow::fontSize(double pixels) const {
    // In the page's rem, which the browser's text size scales (its font-size
    // setting, the system's text scale, a text-only zoom): `pixels` on the
    // page whatever that size, as large as the boxes the arrangement's scale
    // has made for it.
    const double textScale = viewport_.textScale > 0 ? viewport_.textScale : 1;
    return plainNumberText(cssLength(pixels) / 16 / textScale) + "rem";
}

WebWindow::CssRect WebWindow::shownRect(int id) const {
    const ElementSpec& element = specOf(id);
    const Placement place = placementIn(choice_.arrangement, element);
    const double scale = choice_.scale;
    // Edges are scaled, not sizes, so that elements that meet still meet.
    CssRect rect{cssLength(place.left * scale), cssLength(place.top * scale),
                 cssLength((place.left + place.width) * scale), cssLength((place.top + place.height) * scale)};
    if (element.name == ANSWER_SQUARE) {
        // Placed from the cell's interior, inside its border, which keeps its width.
        const CssRect cell = shownRect(idOf(BOARD_CELL, element.index));
        const double dx = cell.left + BOX_BORDER;
        const double dy = cell.top + BOX_BORDER;
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
    return rect;
}

void WebWindow::placeElement(int id) {
    const ElementSpec& element = specOf(id);
    const Placement place = placementIn(choice_.arrangement, element);
    const double scale = choice_.scale;
    // Every element is the window's child, an answer square too.
    const CssRect rect = shownRect(id);
    page::setStyle(id, "left", px(rect.left));
    page::setStyle(id, "top", px(rect.top));
    page::setStyle(id, "width", px(rect.right - rect.left));
    page::setStyle(id, "height", px(rect.bottom - rect.top));
    if (element.kind == ElementKind::Label || element.kind == ElementKind::TextBox ||
        element.kind == ElementKind::Button) {
        const double font = place.fontPixels > 0 ? place.fontPixels : fontPixels(element.font);
        page::setStyle(id, "font-size", fontSize(font * scale));
        page::setStyle(id, "line-height", place.lineHeight > 0 ? px(place.lineHeight * scale) : "");
    }
    // The mark's size at the arrangement's own size, scaled with it as every length is.
    if (showsGameColour(element)) page::setStyle(id, "--mark-size", px(colourMarkPixels(place.height) * scale));
    if (element.kind == ElementKind::Picture) {
        // The picture at its own size times the arrangement's, from the file
        // of the density the screen asks for: each file's pixels per CSS pixel.
        const double shown = arrangementSize(choice_.arrangement).pictureScale * scale;
        std::string files = "image-set(";
        for (std::size_t i = 0; i < PICTURE_FILES.size(); ++i) {
            const double density = std::round(static_cast<double>(i + 1) / shown * 1000) / 1000;
            if (i > 0) files += ", ";
            files += "url(\"" + std::string(PICTURE_FILES[i]) + "\") " + plainNumberText(density) + "x";
        }
        page::setStyle(id, "--picture", files + ")");
        page::setStyle(id, "--picture-size", px(PICTURE_WIDTH * shown) + " " + px(PICTURE_HEIGHT * shown));
    }
}

void WebWindow::showOutcome(const Outcome& outcome) {
    report_.outcome |= outcome;
    kuorina::showOutcome(game_, outcome, *this);
    if (outcome.assigned.contains(Field::CellColour)) showOverview();
}

void WebWindow::showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) {
    const auto id = static_cast<int>(elementPosition(box));
    showBoxLook(id, colour);
    if (!description.empty()) page::setAttribute(id, "aria-description", description);
}

void WebWindow::showAnswerSquare(int cell, bool visible) {
    page::setStyle(idOf(ANSWER_SQUARE, cell), "display", visible ? "block" : "none");
}

void WebWindow::showBoxText(const ElementSpec& textBox, const std::string& text) {
    page::setText(static_cast<int>(elementPosition(textBox)), text);
}

void WebWindow::showStatus(const std::string& message) {
    // A screen reader drops a live region's new text when it is the text it
    // announced last (Orca takes it for a duplicate event), so every other
    // message is marked: the page's style ends it, for assistive technology
    // alone, in an invisible word joiner (kuorina.css), and the same message
    // written again differs from the last, and is heard again.
    const int status = idOf(STATUS_LABEL);
    page::setAttribute(status, "class", markMessage_ ? "label marked" : "label");
    page::setText(status, message);
    markMessage_ = !markMessage_;
}

void WebWindow::setClockPeriod(int periodMs) {
    if (periodMs == 0) {
        page::stopTimer();
        return;
    }
    clockStartMs_ = page::now();
    ticksDelivered_ = 0;
    page::armTimer(periodMs);
}

void WebWindow::beep() { page::beep(); }

void WebWindow::catchUp() {
    if (!game_.clock().running()) return;
    const int period = game_.clock().clockPeriod();
    // One tick for each whole period since the clock started: a throttled
    // timer in a hidden tab, or a late one, catches up when it runs.
    const double now = page::now();
    const auto due = static_cast<long long>(std::floor((now - clockStartMs_) / period));
    Outcome outcome;
    int ticks = 0;
    while (ticksDelivered_ < due && game_.clock().running()) {
        // The count holds at its limit: the seconds past it change nothing.
        if (game_.clock().elapsedSeconds() == std::numeric_limits<std::int16_t>::max()) {
            ticksDelivered_ = due;
            break;
        }
        outcome |= game_.tickClock();
        ++ticksDelivered_;
        ++ticks;
    }
    report_.ticks += ticks;
    showOutcome(outcome);
    if (game_.clock().running()) {
        page::armTimer(clockStartMs_ + static_cast<double>(ticksDelivered_ + 1) * period - now);
    }
}

// The clock's own events leave the kept game as it was: the count it keeps
// and when that fell due tell the seconds since.
void WebWindow::timer() {
    catchUp();
    reportEvent();
}

void WebWindow::visible() {
    catchUp();
    reportEvent();
}

void WebWindow::hidden() { keepGame(); }

void WebWindow::runPaletteOrCell(int id, bool press, bool click) {
    const ElementSpec& element = specOf(id);
    if (element.name == BOARD_CELL) {
        if (click) runCell(element.index);
    } else if (element.name == PALETTE_BOX) {
        if (press) showOutcome(game_.pressPalette(element.index));
        if (click) {
            showOutcome(game_.clickPalette());
            tell(toldOfPaletteClick(game_));
        }
    }
}

void WebWindow::runCell(int cell) {
    const int misses = game_.missCount();
    const Outcome outcome = game_.clickCell(cell);
    showOutcome(outcome);
    // A colour placed on the cell that holds the focus is said by the
    // screen reader from the cell's new description; only elsewhere is it told.
    const bool saidByCell = outcome.assigned.contains(Field::CellColour) && page::focused() == idOf(BOARD_CELL, cell);
    if (!saidByCell) tell(toldOfCellClick(game_, cell, misses, outcome));
}

bool WebWindow::takesClicks(int id) const {
    if (!isWindowElement(id)) return false;
    const ElementSpec& element = specOf(id);
    return element.kind == ElementKind::Button || offersClickAction(element);
}

PressTarget WebWindow::pressTargetOf(int id) const {
    if (isBox(id)) return PressTarget::Box;
    if (id >= 0 && id < rootId_ && specOf(id).kind == ElementKind::Button) return PressTarget::PushButton;
    return PressTarget::Other;
}

int WebWindow::pointerDown(int id, int button, double x, double y, double timeMs, PointerKind kind) {
    // A label takes no focus, but Tab goes on from where it was clicked; a
    // press on the background takes the focus away, as the window's does
    // not, so Tab goes on from the element that had it (and from where the
    // last press left it, when none had). A text box that takes the focus by
    // this press selects its text at the click.
    if (id >= 0 && id < rootId_) {
        clickedLabel_ = isLabel(id) ? id : -1;
        focusBeforeBackground_ = -1;
    } else if (const int focused = page::focused(); focused >= 0 && focused < rootId_) {
        clickedLabel_ = -1;
        focusBeforeBackground_ = focused;
    }
    selectAtClick_ = isTextBox(id) && page::focused() != id ? id : -1;
    if (isTextBox(id)) keyboardReturn_.goingToType();
    pointerClickDue_ = false;
    const PressTarget target = pressTargetOf(id);
    // The window's background and the page around it are one "elsewhere".
    const int element = id >= 0 && id < rootId_ ? id : -1;
    // The double click is measured as the pointer moved on the screen,
    // whatever the window's scale.
    if (pointer_.buttonDown(element, target, button, x, y, timeMs, kind)) runPaletteOrCell(id, true, false);
    endEvent();
    // Captured, the pointer's release and any other button's press come to
    // the element pressed, wherever the pointer has gone.
    return target == PressTarget::Other ? 0 : 1;
}

void WebWindow::pointerUp(int button, double x, double y, int buttonsHeld) {
    const int pressed = pointer_.grabbed();
    if (pressed >= 0) {
        const CssRect rect = shownRect(pressed);
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        const int clicked = pointer_.buttonUp(button, inside);
        if (clicked >= 0 && isBox(clicked)) {
            runPaletteOrCell(clicked, false, true);
        } else if (clicked >= 0) {
            runButton(clicked);
        }
        if (buttonsHeld == 0) pointer_.releaseGrab();
    }
    // The browser's click event follows a primary release on the element
    // the pointer pressed (the page captures it there); it reaches the
    // window only from an element that takes clicks. After a release
    // anywhere else no echo comes, and the next click is a click of its own.
    pointerClickDue_ = button == PRIMARY_BUTTON && pressed >= 0 && takesClicks(pressed);
    endEvent();
}

void WebWindow::pointerCancel() {
    pointer_.cancel();
    pointerClickDue_ = false;  // no click event follows a cancelled press
    endEvent();
}

void WebWindow::click(int id, int detail) {
    // The click event after a pointer's press and release is the browser's
    // echo of what the window has answered at the release (or, after a
    // release elsewhere, rightly not answered). Any other click, the
    // keyboard's or assistive technology's, does what a click there does.
    const bool echo = detail > 0 && pointerClickDue_;
    pointerClickDue_ = false;
    if (id == selectAtClick_) {
        // The click that gave a text box the focus: typing then replaces the
        // old text, as after Tab.
        page::select(id);
    }
    if (!echo && id >= 0 && id < rootId_) {
        const ElementSpec& element = specOf(id);
        if (offersClickAction(element)) {
            // What a press and release there do.
            runPaletteOrCell(id, true, true);
        } else if (element.kind == ElementKind::Button) {
            runButton(id);
        }
    }
    selectAtClick_ = -1;
    endEvent();
}

void WebWindow::focusTaken(int id) {
    // A text box that takes the focus by any other way than a press (Tab, a
    // screen reader's own move) selects its text, as after Tab: typing
    // replaces it, and a screen reader reads all of it where the player is.
    // A press selects at its click, so that the release keeps the selection.
    if (isTextBox(id) && id != selectAtClick_) page::select(id);
}

void WebWindow::runButton(int id) {
    const ElementSpec& element = specOf(id);
    if (element.name == SET_PUZZLE_BUTTON) {
        // A new version takes over between two games: its page sets the
        // puzzle, with the same text in the box.
        if (newVersionWaiting_ && page::takeNewVersion(page::readText(idOf(NUMBER_BOX), false))) return;
        setPuzzle();
    } else if (element.name == ANSWER_BUTTON) {
        showOutcome(game_.toggleAnswers());
        tell(toldOfAnswerToggle(game_));
    } else if (element.name == STEP_UP_BUTTON || element.name == STEP_DOWN_BUTTON) {
        const std::string text = page::readText(idOf(NUMBER_BOX), true);
        const std::string stepped = element.name == STEP_UP_BUTTON ? stepNumberUp(text) : stepNumberDown(text);
        page::setText(idOf(NUMBER_BOX), stepped);
        tell(toldOfNumberStep(stepped));
    }
}

void WebWindow::setPuzzle() {
    const std::string text = page::readText(idOf(NUMBER_BOX), true);
    const double number = numberFromText(text).value_or(std::numeric_limits<double>::quiet_NaN());
    report_.setPuzzle = true;
    report_.number = number;
    showOutcome(game_.setPuzzle(number));
}

void WebWindow::setPuzzleWithText(std::string_view text) {
    page::setText(idOf(NUMBER_BOX), text);
    setPuzzle();
    endEvent();
}

bool WebWindow::focusable(int id) const {
    if (!isWindowElement(id)) return true;  // the page's own switches
    const ElementSpec& element = specOf(id);
    return element.name != ANSWER_SQUARE || game_.answerVisible(element.index);
}

int WebWindow::key(int id, std::string_view key, KeyModifiers modifiers) {
    // A release's click event comes straight after it, before any key.
    pointerClickDue_ = false;
    int drop = 0;
    if (key == "Tab") {
        moveFocus(id, modifiers.shift);
        drop = 1;
    } else if (aids_.keyboardPlay && !modifiers.shortcut && playByKey(id, key, modifiers.repeat)) {
        drop = 1;
    } else if (isBox(id)) {
        // Boxes ignore keys; nor may their keys scroll the page.
        drop = 1;
    } else if (key == "Enter" && viewport_.coarsePointer && id == idOf(NUMBER_BOX)) {
        page::blur(id);  // a finger's keyboard closes when its Enter key is done
    }
    // A focused button takes Enter and Space as the browser gives them, each
    // a press of it.
    endEvent();
    return drop;
}

bool WebWindow::playByKey(int id, std::string_view key, bool repeat) {
    // Keyboard play's keys (keyboard_play.h). A held arrow goes on moving;
    // a held key of any other plays once.
    const ElementSpec* focused = isWindowElement(id) ? &specOf(id) : nullptr;
    if (const std::optional<Arrow> arrow = arrowOfKey(key); arrow && focused != nullptr) {
        const std::optional<ElementRef> target = arrowTarget({focused->name, focused->index}, *arrow);
        if (target) page::focus(idOf(target->name, target->index));
        // At an edge the focus stays, and the key scrolls nothing.
        return target.has_value() || isBox(id);
    }
    if (const std::optional<int> slot = paletteSlotOfKey(key)) {
        // Anywhere but in a text box, the page's switches and the page around the window too.
        if (focused != nullptr && !choosesColourByKey(*focused)) return false;
        if (!repeat) runPaletteOrCell(idOf(PALETTE_BOX, *slot), true, true);
        return true;
    }
    if ((key == " " || key == "Enter") && focused != nullptr && pressedByKeys(*focused)) {
        // A press and release of the box, as a click there; an answer
        // square's does nothing, as designed. The key reaches the box that
        // holds the focus: on a cell, the cell, whatever its square shows.
        if (repeat) return true;
        runPaletteOrCell(id, true, true);
        if (focused->name == BOARD_CELL) {
            // Firefox holds back a focused element's new description that a
            // key brought until the focus next moves; moved off and back at
            // once, it goes out now, and a screen reader, its focus where it
            // was, says the placed colour once (as after a click).
            page::blur(id);
            page::focus(id);
        }
        return true;
    }
    return false;
}

void WebWindow::moveFocus(int from, bool back) {
    // Round the shared focus order, skipping hidden answer squares. With the
    // focus on no element, it goes on from the element a press on the
    // background took it from; or, from a label clicked last, round the
    // reading order, which holds the focus order with the labels among it,
    // from the label's place.
    // The page's switches follow the window's own order, and the round goes
    // on from the last of them to the first of the window's.
    const bool focusLost = std::find(focusIds_.begin(), focusIds_.end(), from) == focusIds_.end() &&
                           std::find(switchIds_.begin(), switchIds_.end(), from) == switchIds_.end();
    if (focusLost && focusBeforeBackground_ >= 0) from = focusBeforeBackground_;
    const bool fromLabel = clickedLabel_ >= 0 && focusLost;
    std::vector<int> order = fromLabel ? readingIds_ : focusIds_;
    order.insert(order.end(), switchIds_.begin(), switchIds_.end());
    const auto count = static_cast<int>(order.size());
    auto at = static_cast<int>(std::find(order.begin(), order.end(), fromLabel ? clickedLabel_ : from) - order.begin());
    if (at == count) at = back ? 0 : count - 1;  // from outside the window, to either end
    for (int step = 1; step <= count; ++step) {
        const int next = order[static_cast<std::size_t>(((at + (back ? -step : step)) % count + count) % count)];
        if (isLabel(next) || !focusable(next)) continue;
        page::focus(next);
        // Typing replaces a text box's text, as in the desktop windows.
        if (isTextBox(next)) {
            keyboardReturn_.goingToType();
            page::select(next);
        }
        return;
    }
}

// No context menu in the window, as the other two windows have none: over a
// box the right button and a long press are presses, and over a push button
// a menu would take the release of a primary press still held. The text
// boxes keep theirs for copy and paste, the copyable texts theirs for copy;
// the page around the window its own.
int WebWindow::contextMenu(int id) const {
    if (id < 0 || id > rootId_) return 0;
    if (id == rootId_) return 1;
    const ElementSpec& element = specOf(id);
    return element.kind == ElementKind::TextBox || isCopyable(element) ? 0 : 1;
}

void WebWindow::endEvent() {
    keepGame();
    reportEvent();
}

void WebWindow::reportEvent() {
    if (observer_ != nullptr) observer_->afterEvent(report_);
    report_ = {};
}

}  // namespace kuorina
