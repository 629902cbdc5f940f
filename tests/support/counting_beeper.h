// A silent beeper for the window tests: it counts the beeps the game asks for.
#pragma once

#include "beeper.h"

namespace kuorina::testing {

class CountingBeeper : public Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

}  // namespace kuorina::testing
