// The elapsed-time text shown in the time box and in the success message.
#pragma once

#include <cstdint>
#include <string>

namespace kuorina {

// Hours, minutes and seconds joined by ":", each in the sign-reserving form
// (a space before a number >= 0, "-" before a negative one), never padded:
//
//   seconds   text
//        -1   "-1:-1:-1"
//         0   " 0: 0: 0"
//        59   " 0: 0: 59"
//        65   " 0: 1: 5"
//      3599   " 0: 59: 59"
//      3661   " 1: 1: 1"
//     32767   " 9: 6: 7"
std::string formatElapsed(std::int16_t seconds);

}  // namespace kuorina
