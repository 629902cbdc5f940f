// Starts the game on Windows: its one window, then messages until it closes.
// Nothing is saved.
#include <windows.h>

#include "program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return kuorina::runProgram(instance, showCommand);
}
