// The switches' command ids sit below the system's own (0xF000 and up) and
// keep their low four bits clear, which WM_SYSCOMMAND uses for itself.
#include "aid_menu.h"

#include <string>

#include "wide_text.h"

namespace kuorina {
namespace {

constexpr UINT FIRST_AID_COMMAND = 0x0010;
constexpr UINT AID_COMMAND_STEP = 0x0010;

UINT commandOf(std::size_t position) { return FIRST_AID_COMMAND + AID_COMMAND_STEP * static_cast<UINT>(position); }

UINT checkFlag(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

}  // namespace

void addAidSwitches(HWND window, const PlayerAids& aids) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t position = 0; position < AID_SWITCHES.size(); ++position) {
        const AidSwitch& aidSwitch = AID_SWITCHES[position];
        const std::wstring label = wideText(aidSwitch.label);
        AppendMenuW(menu, MF_STRING | checkFlag(aids.has(aidSwitch.aid)), commandOf(position), label.c_str());
    }
}

void checkAidSwitches(HWND window, const PlayerAids& aids) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (menu == nullptr) return;
    for (std::size_t position = 0; position < AID_SWITCHES.size(); ++position) {
        CheckMenuItem(menu, commandOf(position), MF_BYCOMMAND | checkFlag(aids.has(AID_SWITCHES[position].aid)));
    }
}

std::optional<Aid> aidOfSystemCommand(WPARAM command) {
    const auto id = static_cast<UINT>(command & 0xFFF0);
    for (std::size_t position = 0; position < AID_SWITCHES.size(); ++position) {
        if (id == commandOf(position)) return AID_SWITCHES[position].aid;
    }
    return std::nullopt;
}

}  // namespace kuorina
