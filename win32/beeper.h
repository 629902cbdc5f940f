// The system beep, behind an interface so tests can count beeps in silence.
#pragma once

namespace kuorina {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The system's default sound, as the player has set it.
class SystemBeeper : public Beeper {
public:
    void beep() override;
};

}  // namespace kuorina
