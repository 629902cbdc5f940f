// The aids' switches in the window's system menu (Alt+Space, or a click on
// the title bar's icon), where a Windows player looks for a window's own
// options: a separator, then one check item a switch.
#pragma once

#include <windows.h>

#include <optional>

#include "player_aids.h"

namespace kuorina {

// Appends the switches to the window's system menu, checked as `aids` says.
void addAidSwitches(HWND window, const PlayerAids& aids);

// Checks or clears each switch's item as `aids` says.
void checkAidSwitches(HWND window, const PlayerAids& aids);

// The aid a WM_SYSCOMMAND's wParam switches, or none for the system's own commands.
std::optional<Aid> aidOfSystemCommand(WPARAM command);

}  // namespace kuorina
