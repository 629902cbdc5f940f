// Starts the game on Windows: its one window, then messages until it closes.
// Nothing is saved.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "system_beeper.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Loads the common controls, so that with the program's manifest the
    // buttons and boxes take the system's current look.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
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
