// The program's run on Windows: its one window, then messages until the
// window closes; and what the player is told when the system refuses it.
#pragma once

#include <windows.h>

namespace kuorina {

class MainWindow;

// The exit code of a program that could not go on.
inline constexpr int FAILURE_EXIT_CODE = 1;

// The system's GetMessageW, or a test's stand-in.
using GetMessageFunction = BOOL(WINAPI*)(LPMSG, HWND, UINT, UINT);

// Makes and shows the window and runs its messages; the exit code of the
// program. A window that cannot be made is reported in a message box and
// ends the program with FAILURE_EXIT_CODE.
int runProgram(HINSTANCE instance, int showCommand);

// Dispatches messages until WM_QUIT, whose code it returns, or until the
// system fails to deliver one (FAILURE_EXIT_CODE).
int runMessageLoop(MainWindow& window, GetMessageFunction getMessage = &GetMessageW);

}  // namespace kuorina
