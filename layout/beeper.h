// The system beep as every window sounds it, behind an interface so that
// tests can count beeps in silence. Each front end has its platform's.
#pragma once

namespace kuorina {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

}  // namespace kuorina
