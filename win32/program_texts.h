// What the program itself tells the player on Windows, apart from the
// game's texts: its title as the system shows it, and what went wrong when
// the system refused it something.
#pragma once

#include <string_view>

namespace kuorina {

// The caption of the program's own message boxes.
inline constexpr std::string_view APPLICATION_TITLE = "クオリナ";

// Shown in a message box when the window or one of its elements could not
// be made (the system out of handles, or a creation refused); the program
// then ends.
inline constexpr std::string_view WINDOW_NOT_MADE =
    "ウィンドウを作成できなかったため、クオリナを起動できません。"
    "ほかのプログラムを閉じてから、もう一度起動してください。";

// Shown in the status label when the clock's timer could not be started;
// the game goes on without its clock.
inline constexpr std::string_view TIMER_NOT_STARTED = "タイマーを開始できないため、時間を計れません。";

}  // namespace kuorina
