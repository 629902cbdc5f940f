// Starts the game on Windows: its one window, then messages until it closes.
// Nothing is saved.
#include <windows.h>

#include "beeper.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    kuorina::SystemBeeper beeper;
    kuorina::MainWindow window(instance, beeper);
    if (window.handle() == nullptr) return 1;
    window.show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.preTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
