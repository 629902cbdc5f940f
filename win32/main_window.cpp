// Builds the window by walking the layout table and routes its events to
// the game: boxes and buttons tell the window through WM_COMMAND, the
// clock's timer through WM_TIMER.
#include "main_window.h"

#include <windowsx.h>

#include <limits>
#include <string>

#include "aid_menu.h"
#include "aid_store.h"
#include "beeper.h"
#include "box_window.h"
#include "button_keys.h"
#include "colour_marks.h"
#include "coloured_button.h"
#include "element_accessible.h"
#include "element_windows.h"
#include "focus_order.h"
#include "focus_ring.h"
#include "keyboard_play.h"
#include "number_box.h"
#include "play_keys.h"
#include "program_texts.h"
#include "quiet_text_box.h"
#include "spoken_outcome.h"
#include "system_colour.h"
#include "text_box_keys.h"
#include "wide_text.h"
#include "window_layout.h"

namespace kuorina {
namespace {

constexpr wchar_t WINDOW_CLASS[] = L"KuorinaForm";
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WINDOW_EXTENDED_STYLE = 0;
// Resources of the program: its icon (packaging/windows/kuorina.rc) and the
// cover picture (win32/resources/window_images.rc).
constexpr int PROGRAM_ICON = 1;
constexpr wchar_t COVER_BITMAP[] = L"COVER";

void registerWindowClasses(HINSTANCE instance, WNDPROC windowProcedure) {
    static const bool registered = [&] {
        registerBoxClass(instance);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(PROGRAM_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WINDOW_CLASS;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

RECT toRect(const PixelRect& place) {
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void setText(HWND window, const std::string& utf8) { SetWindowTextW(window, wideText(utf8).c_str()); }

bool hasText(const ElementSpec& element) {
    return element.kind == ElementKind::Label || element.kind == ElementKind::TextBox ||
           element.kind == ElementKind::Button;
}

// The boxes that show the game's colours: the board, the answers, the palette and the swatch.
bool showsPlayColour(const ElementSpec& element) {
    return element.name == BOARD_CELL || element.name == ANSWER_SQUARE || element.name == PALETTE_BOX;
}

bool isOwnerDrawn(HWND button) {
    return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool isMousePress(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK: return true;
        default: return false;
    }
}

// Bit 30 of a key message's lParam: the key was already down, a repeat.
constexpr LPARAM KEY_WAS_DOWN = LPARAM{1} << 30;

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Beeper& beeper, const WindowStart& start)
    : beeper_(beeper), game_(designOfGame()), aids_(rememberedAids()), announcer_(start.raiseNotification) {
    registerWindowClasses(instance, windowProcedure);
    const std::wstring caption = wideText(WINDOW_CAPTION);
    // The window procedure learns of this object from the creation data and
    // sets window_ before CreateWindowExW returns.
    CreateWindowExW(WINDOW_EXTENDED_STYLE, WINDOW_CLASS, caption.c_str(), WINDOW_STYLE, 0, 0, 0, 0, nullptr, nullptr,
                    instance, this);
    if (window_ == nullptr) return;
    if (const UINT dpi = GetDpiForWindow(window_); dpi != 0) dpi_ = static_cast<int>(dpi);
    if (start.dpi != 0) dpi_ = start.dpi;
    timer_ = std::make_unique<ClockTimer>(window_, start.startTimer);
    cover_ = static_cast<HBITMAP>(LoadImageW(instance, COVER_BITMAP, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!buildElements()) {
        // A window with an element missing would fail later on a null handle.
        DestroyWindow(window_);
        return;
    }
    built_ = true;
    addAidSwitches(window_, aids_);
    layOut();
    // The client area's place and size; the frame goes round it.
    placeClientArea(toRect(toPixels(CLIENT_AREA, dpi_)));
    load();
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    if (cover_ != nullptr) DeleteObject(cover_);
}

void MainWindow::show(int showCommand) {
    if (window_ == nullptr) return;
    // The opening focus shows no ring until the player's first key.
    if (aids_.keyboardPlay) setFocusCues(false);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(cells_[0]);
}

bool MainWindow::preTranslateMessage(const MSG& message) {
    if (isSilencedTextBoxKey(message)) return true;
    if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (aids_.keyboardPlay && isMousePress(message.message)) setFocusCues(false);
    if (message.message != WM_KEYDOWN) return false;
    if (takeButtonEnter(message)) return true;
    if (aids_.keyboardPlay && takePlayKey(message)) {
        setFocusCues(true);
        return true;
    }
    if (message.wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    focusChain_.moveFocus(GetKeyState(VK_SHIFT) < 0);
    // From the first Tab on, the buttons show which of them has the focus.
    setFocusCues(true);
    return true;
}

bool MainWindow::takePlayKey(const MSG& message) {
    const ElementSpec* focused = elementOfId(GetDlgCtrlID(message.hwnd));
    if (focused == nullptr || modifierHeld()) return false;
    const std::string_view key = playKeyName(message.wParam);
    if (const std::optional<Arrow> arrow = arrowOfKey(key)) {
        if (!pressedByKeys(*focused)) return false;
        // At an edge the focus stays where it is, and the key is still taken.
        if (const std::optional<ElementRef> target = arrowTarget({focused->name, focused->index}, *arrow)) {
            SetFocus(elementWindow(window_, target->name, target->index));
        }
        return true;
    }
    if (const std::optional<int> slot = paletteSlotOfKey(key)) {
        if (!choosesColourByKey(*focused)) return false;
        showOutcome(game_.pressPalette(*slot));
        const Outcome outcome = game_.clickPalette();
        showTold(message.hwnd, outcome, toldOfPaletteClick(game_));
        return true;
    }
    if (isPressKey(message.wParam) && pressedByKeys(*focused)) {
        // Once a stroke, as a click: a held key's repeats press nothing more.
        if ((message.lParam & KEY_WAS_DOWN) == 0) {
            const int id = GetDlgCtrlID(message.hwnd);
            boxPressed(id);
            boxClicked(id);
        }
        return true;
    }
    return false;
}

void MainWindow::setFocusCues(bool shown) {
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
    // Kept here too: not every system keeps the cues (Wine does not).
    if (keysInUse_ == shown) return;
    keysInUse_ = shown;
    if (aids_.keyboardPlay) showAids(*fonts_);
}

bool MainWindow::focusRingsShown() const {
    return aids_.keyboardPlay && (keysInUse_ || systemAlwaysShowsFocus());
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return self->handleMessage(window, message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(window, WM_COMMAND, onCommand);
        HANDLE_MSG(window, WM_TIMER, onTimer);
        HANDLE_MSG(window, WM_CTLCOLORSTATIC, onControlColour);
        HANDLE_MSG(window, WM_CTLCOLOREDIT, onControlColour);
        HANDLE_MSG(window, WM_DRAWITEM, onDrawItem);
        HANDLE_MSG(window, WM_ACTIVATE, onActivate);
        HANDLE_MSG(window, WM_SETFOCUS, onSetFocus);
        HANDLE_MSG(window, WM_DESTROY, onDestroy);
        case WM_SYSCOMMAND: return onSystemCommand(window, wParam, lParam);
        case WM_SETTINGCHANGE:
            onSettingChange(window, static_cast<UINT>(wParam));
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_GETOBJECT:
            // Assistive technology is looking at the window.
            controlAnnotations_.give(window);
            announcer_.assistiveTechnologyAsked();
            return DefWindowProcW(window, message, wParam, lParam);
        case ASSISTIVE_TECHNOLOGY_ASKED:
            controlAnnotations_.give(window);
            announcer_.assistiveTechnologyAsked();
            return controlAnnotations_.annotates(reinterpret_cast<HWND>(lParam));
        case BOARD_AT_A_GLANCE_ASKED:
            *reinterpret_cast<std::string*>(lParam) = boardAtAGlance(game_, static_cast<int>(wParam));
            return 0;
        case WM_DPICHANGED:
            return onDpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool MainWindow::buildElements() {
    for (const ElementSpec& element : windowElements()) {
        const auto index = static_cast<std::size_t>(element.index);
        // Answer squares come right after their cells in the table.
        HWND parent = element.name == ANSWER_SQUARE ? cells_[index] : window_;
        HWND created = createElementWindow(element, parent);
        if (created == nullptr) return false;
        // The table is front first: each element goes behind its siblings made before it.
        SetWindowPos(created, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        elementWindows_.push_back(created);
        if (element.name == BOARD_CELL) cells_[index] = created;
        if (element.name == ANSWER_SQUARE) answerSquares_[index] = created;
        // The game rewrites these, the time box every second while the player may be reading it.
        if (element.name == MISS_BOX || element.name == TIME_BOX) quietenRewrites(created);
    }
    numberBox_ = elementWindow(window_, NUMBER_BOX);

    // Tab walks the window in the shared focus order, from board cell 0,
    // which holds the focus at the start.
    for (const ElementRef& ref : focusOrder()) focusChain_.append(elementWindow(window_, ref.name, ref.index));
    lastFocus_ = cells_[0];
    return true;
}

void MainWindow::layOut() {
    auto fonts = std::make_unique<WindowFonts>(dpi_);
    const auto elements = windowElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        placeElement(elementWindows_[i], elements[i], dpi_);
        if (hasText(elements[i])) {
            SendMessageW(elementWindows_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts->fontFor(elements[i].font)),
                         FALSE);
        }
    }
    if (cover_ != nullptr) {
        BITMAP bitmap;
        GetObjectW(cover_, sizeof bitmap, &bitmap);
        setBoxImage(elementWindow(window_, COVER_PICTURE), cover_,
                    {MulDiv(bitmap.bmWidth, dpi_, USER_DEFAULT_SCREEN_DPI),
                     MulDiv(bitmap.bmHeight, dpi_, USER_DEFAULT_SCREEN_DPI)});
    }
    showAids(*fonts);
    // The fonts of the former DPI go only now that no element uses them.
    fonts_ = std::move(fonts);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::placeClientArea(const RECT& clientArea) {
    RECT frame = frameAround(clientArea);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame drawn may differ from the one the metrics foretell (another
    // theme, or a DPI the system does not scale the frame for): move and
    // size it by the difference the client area shows.
    RECT client;
    GetClientRect(window_, &client);
    MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    if (EqualRect(&client, &clientArea)) return;
    frame.left += clientArea.left - client.left;
    frame.top += clientArea.top - client.top;
    frame.right += clientArea.right - client.right;
    frame.bottom += clientArea.bottom - client.bottom;
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT MainWindow::frameAround(const RECT& clientArea) const {
    RECT frame = clientArea;
    AdjustWindowRectExForDpi(&frame, WINDOW_STYLE, FALSE, WINDOW_EXTENDED_STYLE, static_cast<UINT>(dpi_));
    return frame;
}

void MainWindow::load() { showOutcome(game_.openClock()); }

void MainWindow::showAids(WindowFonts& fonts) {
    const auto elements = windowElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementSpec& element = elements[i];
        HWND window = elementWindows_[i];
        if (showsPlayColour(element)) {
            BoxAids boxAids{nullptr, focusRingsShown() && pressedByKeys(element), dpi_};
            if (aids_.colourMarks) {
                const double height = toPixels(element.place, dpi_).height;
                boxAids.markFont = fonts.markFont(static_cast<int>(colourMarkPixels(height)));
            }
            setBoxAids(window, boxAids);
        } else if (element.kind == ElementKind::Button) {
            if (isOwnerDrawn(window)) {
                InvalidateRect(window, nullptr, FALSE);  // draws its own ring, or not
            } else {
                setPushButtonFocusRing(window, focusRingsShown(), dpi_);
            }
        }
    }
}

LRESULT MainWindow::onSystemCommand(HWND window, WPARAM command, LPARAM lParam) {
    const std::optional<Aid> aid = aidOfSystemCommand(command);
    if (!aid) return DefWindowProcW(window, WM_SYSCOMMAND, command, lParam);
    switchAid(*aid);
    return 0;
}

void MainWindow::switchAid(Aid aid) {
    aids_.set(aid, !aids_.has(aid));
    // Not remembered when the registry refuses it; it holds all the same until the window closes.
    rememberAid(aid, aids_.has(aid));
    checkAidSwitches(window_, aids_);
    // Keyboard play's rings show from the player's next key on.
    if (aid == Aid::KeyboardPlay && aids_.keyboardPlay) setFocusCues(false);
    showAids(*fonts_);
}

void MainWindow::onCommand(HWND, int id, HWND, UINT code) {
    const ElementSpec* element = elementOfId(id);
    if (element == nullptr) return;
    if (element->kind == ElementKind::Box) {
        if (code == BOX_PRESSED) boxPressed(id);
        if (code == BOX_CLICKED) boxClicked(id);
    } else if (element->kind == ElementKind::Button) {
        if (code == BN_CLICKED) buttonClicked(id);
    }
}

void MainWindow::boxPressed(int id) {
    const ElementSpec& element = *elementOfId(id);
    if (element.name == PALETTE_BOX) showOutcome(game_.pressPalette(element.index));
}

void MainWindow::boxClicked(int id) {
    const ElementSpec& element = *elementOfId(id);
    HWND box = elementWindows_[elementPosition(element)];
    if (element.name == BOARD_CELL) {
        const int missesBefore = game_.missCount();
        const Outcome outcome = game_.clickCell(element.index);
        showTold(box, outcome, toldOfCellClick(game_, element.index, missesBefore, outcome));
    }
    if (element.name == PALETTE_BOX) {
        const Outcome outcome = game_.clickPalette();
        showTold(box, outcome, toldOfPaletteClick(game_));
    }
}

void MainWindow::buttonClicked(int id) {
    const ElementSpec& element = *elementOfId(id);
    HWND button = elementWindows_[elementPosition(element)];
    // The set-puzzle button's outcome is told by the status label's message.
    if (element.name == SET_PUZZLE_BUTTON) showOutcome(game_.setPuzzle(numberBoxValue()));
    if (element.name == ANSWER_BUTTON) {
        const Outcome outcome = game_.toggleAnswers();
        showTold(button, outcome, toldOfAnswerToggle(game_));
    }
    if (element.name == STEP_UP_BUTTON || element.name == STEP_DOWN_BUTTON) {
        stepNumber(element.name == STEP_UP_BUTTON);
        announcer_.tell(button, toldOfNumberStep(utf8Text(windowText(numberBox_))));
    }
}

void MainWindow::showTold(HWND acted, const Outcome& outcome, const std::string& words) {
    announcer_.tell(acted, words);
    if (announcer_.tells() && !words.empty()) toldBox_ = acted;
    showOutcome(outcome);
    toldBox_ = nullptr;
}

void MainWindow::onTimer(HWND, UINT id) {
    if (id == ClockTimer::ID) showOutcome(game_.tickClock());
}

HBRUSH MainWindow::onControlColour(HWND window, HDC dc, HWND control, int type) {
    const ElementSpec* element = elementOfId(GetDlgCtrlID(control));
    if (element == nullptr || !(element->kind == ElementKind::Label || element->kind == ElementKind::TextBox)) {
        const UINT message = type == CTLCOLOR_EDIT ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
        return reinterpret_cast<HBRUSH>(
            DefWindowProcW(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    }
    const COLORREF background = colourRef(element->background);
    SetTextColor(dc, colourRef(element->foreground));
    SetBkColor(dc, background);
    SetDCBrushColor(dc, background);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void MainWindow::onDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    const ElementSpec* element = elementOfId(static_cast<int>(item->CtlID));
    if (element != nullptr && element->kind == ElementKind::Button) {
        drawColouredButton(*item, colourRef(element->background), colourRef(element->foreground),
                           {aids_.keyboardPlay, focusRingsShown(), dpi_});
    }
}

void MainWindow::onActivate(HWND window, UINT state, HWND, BOOL minimised) {
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window, focused)) lastFocus_ = focused;
    } else if (!minimised && lastFocus_ != nullptr) {
        SetFocus(lastFocus_);
    }
}

void MainWindow::onSetFocus(HWND, HWND) {
    if (lastFocus_ != nullptr) SetFocus(lastFocus_);
}

// Closing ends the program at once: nothing is asked and nothing is saved.
// A window given up while it is made leaves that to the start-up.
void MainWindow::onDestroy(HWND) {
    controlAnnotations_.clear();  // now, while the controls still exist
    if (built_) PostQuitMessage(0);
}

LRESULT MainWindow::onDpiChanged(HWND window, int dpi, const RECT& suggested) {
    dpi_ = dpi;
    layOut();
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The buttons' message font is the system's: made anew when the player
// changes it, at the window's DPI. Keyboard cues shown always, or no longer,
// show or hide keyboard play's rings.
void MainWindow::onSettingChange(HWND, UINT setting) {
    if (setting == SPI_SETNONCLIENTMETRICS && built_) layOut();
    if (setting == SPI_SETKEYBOARDCUES && built_) showAids(*fonts_);
}

void MainWindow::showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) {
    HWND window = elementWindows_[elementPosition(box)];
    setBoxColour(window, colour);
    // A screen reader reads the colour a box shows as its description, and
    // reads out a new one of the box it is on.
    if (!description.empty() && window != toldBox_) {
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

void MainWindow::showAnswerSquare(int cell, bool visible) {
    ShowWindow(answerSquares_[static_cast<std::size_t>(cell)], visible ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::showBoxText(const ElementSpec& textBox, const std::string& text) {
    rewriteText(elementWindows_[elementPosition(textBox)], wideText(text));
}

void MainWindow::showStatus(const std::string& message) {
    HWND label = elementWindows_[elementPosition(*findElement(STATUS_LABEL))];
    setText(label, message);
    controlAnnotations_.announce(label);
}

void MainWindow::setClockPeriod(int periodMs) {
    if (!timer_->setPeriod(periodMs)) showStatus(std::string(TIMER_NOT_STARTED));
}

void MainWindow::beep() { beeper_.beep(); }

double MainWindow::numberBoxValue() const {
    return numberFromBoxText(windowText(numberBox_)).value_or(std::numeric_limits<double>::quiet_NaN());
}

void MainWindow::stepNumber(bool up) {
    const std::wstring text = windowText(numberBox_);
    SetWindowTextW(numberBox_, (up ? boxTextSteppedUp(text) : boxTextSteppedDown(text)).c_str());
}

}  // namespace kuorina
