// Where the player's aids are remembered on Windows: two values under the
// user's own registry key, written only once the player touches a switch.
#pragma once

#include <windows.h>

#include "player_aids.h"

namespace kuorina {

// HKEY_CURRENT_USER\Software\Kuorina, made by the first switch the player touches.
inline constexpr wchar_t AIDS_REGISTRY_KEY[] = L"Software\\Kuorina";

// The aids as last remembered; an aid never switched, or a value that is no
// number, reads as off. Reads only: a start writes nothing.
PlayerAids rememberedAids();

// Remembers one aid's switch, as a DWORD named after its setting key; false
// when the registry refused it (the switch still holds for this run).
bool rememberAid(Aid aid, bool on);

}  // namespace kuorina
