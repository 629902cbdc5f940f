// Where the Linux window remembers the player's aids (player_aids.h): the
// user's own settings file, $XDG_CONFIG_HOME/kuorina/kuorina.conf (by default
// ~/.config/kuorina/kuorina.conf). Reading writes nothing: the file is made
// only when the player first touches a switch.
#pragma once

#include "player_aids.h"

namespace kuorina {

inline constexpr char SETTINGS_ORGANISATION[] = "kuorina";
inline constexpr char SETTINGS_APPLICATION[] = "kuorina";

// The aids as the player last left them; all off where nothing was kept.
PlayerAids loadPlayerAids();

// Keeps one switch as the player set it; false where it could not be kept
// (the settings file cannot be written).
bool savePlayerAid(Aid aid, bool on);

}  // namespace kuorina
