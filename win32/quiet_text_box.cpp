// The held text lives with the box's subclass. Every message that could
// read or change the control's own text, or that the player sends, writes
// the held text in first, so that the control never acts on a text the
// player does not see.
#include "quiet_text_box.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kuorina {
namespace {

struct HeldText {
    std::optional<std::wstring> text;  // shown, and not yet written into the control
};

// The subclass's own messages; the control answers none of the
// application's range. A rewrite (lParam: the new text, a std::wstring_view)
// answers 1 once taken.
constexpr UINT REWRITE = WM_APP + 0x25;
// Posted at WM_KILLFOCUS: the held text is written in once the focus has
// gone, so that its change is not told of the box while it still has it.
constexpr UINT WRITE_IN_HELD = WM_APP + 0x26;

// Messages that neither read nor change the control's text, nor come from
// the player: they leave the held text held.
bool leavesTextHeld(UINT message) {
    switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
        case WM_ERASEBKGND:
        case WM_NCPAINT:
        case WM_SYNCPAINT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_GETOBJECT:
        case WM_GETFONT:
        case WM_SETFONT:
        case WM_GETDLGCODE:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_MOUSEHOVER:
        case WM_MOUSELEAVE:
        case WM_MOUSEACTIVATE:
        case WM_TIMER:
        case WM_MOVE:
        case WM_SIZE:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_NCCALCSIZE:
        case WM_SHOWWINDOW:
        case WM_IME_SETCONTEXT:
        case WM_IME_NOTIFY:
        case WM_QUERYUISTATE:
        case WM_UPDATEUISTATE:
        case WM_CHANGEUISTATE:
        case WM_THEMECHANGED:
        case WM_SETTINGCHANGE:
        case WM_KILLFOCUS:
        case WM_DESTROY:
        case WM_NCDESTROY:
        case REWRITE:
        case WRITE_IN_HELD: return true;
        default: return false;
    }
}

void writeIn(HWND box, HeldText& held) {
    if (!held.text) return;
    const std::wstring text = std::move(*held.text);
    held.text.reset();
    SetWindowTextW(box, text.c_str());
}

// The control's own drawing of a single line: its parent's colours and
// brush, its font, at the top of its formatting rectangle, aligned as its
// style says, with no selection (a written text has none).
void paintHeld(HWND box, HDC dc, const std::wstring& text) {
    RECT client;
    GetClientRect(box, &client);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(box), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    RECT format{};
    DefSubclassProc(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    SIZE extent{};
    const int length = static_cast<int>(text.size());
    GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
    const LONG room = std::max<LONG>(0, format.right - format.left - extent.cx);
    const auto style = static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE));
    LONG x = format.left;
    if ((style & ES_CENTER) != 0) x += room / 2;
    if ((style & ES_RIGHT) != 0) x += room;
    ExtTextOutW(dc, x, format.top, ETO_CLIPPED, &format, text.c_str(), static_cast<UINT>(length), nullptr);
    SelectObject(dc, previousFont);
}

LRESULT giveHeldText(const std::wstring& text, WPARAM room, LPARAM buffer) {
    if (room == 0 || buffer == 0) return 0;
    const std::size_t copied = std::min<std::size_t>(text.size(), room - 1);
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    std::copy_n(text.data(), copied, out);
    out[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

void rewrite(HWND box, HeldText& held, std::wstring_view text) {
    if (GetFocus() != box) {
        held.text.reset();
        SetWindowTextW(box, std::wstring(text).c_str());
        return;
    }
    if (!held.text) {
        // A written text would leave no selection and the caret at its start.
        DWORD start = 0;
        DWORD end = 0;
        DefSubclassProc(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start != 0 || end != 0) DefSubclassProc(box, EM_SETSEL, 0, 0);
    }
    held.text = std::wstring(text);
    InvalidateRect(box, nullptr, TRUE);
    UpdateWindow(box);
}

LRESULT CALLBACK holdRewrites(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    HeldText& held = *reinterpret_cast<HeldText*>(data);
    if (!leavesTextHeld(message)) writeIn(box, held);
    if (held.text) {
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(box, &paint);
                paintHeld(box, dc, *held.text);
                EndPaint(box, &paint);
                return 0;
            }
            case WM_PRINTCLIENT: paintHeld(box, reinterpret_cast<HDC>(wParam), *held.text); return 0;
            case WM_ERASEBKGND: return TRUE;  // the paint fills every pixel
            case WM_GETTEXT: return giveHeldText(*held.text, wParam, lParam);
            case WM_GETTEXTLENGTH: return static_cast<LRESULT>(held.text->size());
            default: break;
        }
    }
    switch (message) {
        case REWRITE:
            rewrite(box, held, *reinterpret_cast<const std::wstring_view*>(lParam));
            return 1;
        case WM_KILLFOCUS:
            PostMessageW(box, WRITE_IN_HELD, 0, 0);
            break;
        case WRITE_IN_HELD:
            // The focus may have come back since.
            if (GetFocus() != box) writeIn(box, held);
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(box, holdRewrites, 0);
            delete &held;
            return DefSubclassProc(box, message, wParam, lParam);
        default: break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void quietenRewrites(HWND textBox) {
    auto* held = new HeldText;
    if (!SetWindowSubclass(textBox, holdRewrites, 0, reinterpret_cast<DWORD_PTR>(held))) delete held;
}

void rewriteText(HWND textBox, std::wstring_view text) {
    if (SendMessageW(textBox, REWRITE, 0, reinterpret_cast<LPARAM>(&text)) == 0) {
        SetWindowTextW(textBox, std::wstring(text).c_str());
    }
}

}  // namespace kuorina
