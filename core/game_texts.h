// The status messages the game shows, exactly as the player reads them.
#pragma once

#include <string_view>

namespace kuorina {

inline constexpr std::string_view STATUS_NEW_GAME = "お手つきは１０回までです。";
inline constexpr std::string_view STATUS_TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。";
// The success message is the prefix, the time text and the suffix.
inline constexpr std::string_view STATUS_SOLVED_PREFIX = "正解です。時間は";
inline constexpr std::string_view STATUS_SOLVED_SUFFIX = "でした。";

}  // namespace kuorina
