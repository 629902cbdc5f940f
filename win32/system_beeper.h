// The system beep on Windows: the system's default sound, as the player has set it.
#pragma once

#include "beeper.h"

namespace kuorina {

class SystemBeeper final : public Beeper {
public:
    void beep() override;
};

}  // namespace kuorina
