// Stops the build where a table made at compile time is wrong: its builder
// calls tableIsWrong with the reason where it finds a fault. The function
// is not constexpr, so reaching it ends the compile-time evaluation with an
// error that points at the call and its reason. (A throw would do the same,
// but not in code compiled without exceptions, as the web module is.)
#pragma once

namespace kuorina {

inline void tableIsWrong(const char* /*reason*/) {}

}  // namespace kuorina
