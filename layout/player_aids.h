// The aids a player may switch on beside the window's design: marks on the
// colours, and play by keyboard. Both are off until the player switches them
// on, and with both off the window is exactly as designed. Every front end
// offers the same two switches, in its platform's usual place for options,
// and remembers them in its platform's own store, writing nothing there
// until the player first touches a switch.
#pragma once

#include <array>
#include <string_view>

namespace kuorina {

enum class Aid {
    ColourMarks,   // every box showing a colour also shows that colour's mark (colour_marks.h)
    KeyboardPlay,  // arrows, 1 to 5, Space and Enter play the board and the palette (keyboard_play.h)
};

struct PlayerAids {
    bool colourMarks = false;
    bool keyboardPlay = false;

    constexpr bool has(Aid aid) const { return aid == Aid::ColourMarks ? colourMarks : keyboardPlay; }
    constexpr void set(Aid aid, bool on) { (aid == Aid::ColourMarks ? colourMarks : keyboardPlay) = on; }
    friend constexpr bool operator==(const PlayerAids&, const PlayerAids&) = default;
};

struct AidSwitch {
    Aid aid;
    std::string_view label;       // the switch as the player finds it
    std::string_view settingKey;  // the name it is remembered under in the platform's store
};

// In the order the switches are offered.
inline constexpr std::array<AidSwitch, 2> AID_SWITCHES{{
    {Aid::ColourMarks, "色に字を添える", "colourMarks"},
    {Aid::KeyboardPlay, "キーボードで遊ぶ", "keyboardPlay"},
}};

// The name of the switches' group where a platform shows one (a menu's
// heading, a fieldset's legend).
inline constexpr std::string_view AIDS_HEADING = "遊び方の補助";

// Said when the platform's store would not keep a switch the player turned:
// the aid holds until the program ends, and is off again at the next start.
inline constexpr std::string_view AID_NOT_KEPT_MESSAGE =
    "この切り替えを保存できませんでした。次に起動したときは元に戻ります。";

}  // namespace kuorina
