// Builds the elapsed-time text from a count of seconds.
#include "time_text.h"

namespace kuorina {
namespace {

// Rounds toward minus infinity, unlike C++'s '/', so -1 s is hour -1.
constexpr int floorDivide(int dividend, int divisor) {
    const int quotient = dividend / divisor;
    return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

std::string signReserving(int number) {
    std::string text(1, number < 0 ? '-' : ' ');
    text += std::to_string(number < 0 ? -number : number);
    return text;
}

}  // namespace

std::string formatElapsed(std::int16_t seconds) {
    // The minute and second pieces keep the sign of the dividend (C++'s '%').
    const int hours = floorDivide(seconds, 3600);
    const int minutes = floorDivide(seconds, 60) % 60;
    const int secs = seconds % 60;
    return signReserving(hours) + ":" + signReserving(minutes) + ":" + signReserving(secs);
}

}  // namespace kuorina
