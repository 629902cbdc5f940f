// MessageBeep plays asynchronously, so a click asking for two beeps returns at once.
#include "system_beeper.h"

#include <windows.h>

namespace kuorina {

void SystemBeeper::beep() { MessageBeep(MB_OK); }

}  // namespace kuorina
