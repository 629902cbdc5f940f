// The system beep, behind an interface so tests can count beeps in silence.
#pragma once

namespace kuorina {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

}  // namespace kuorina
