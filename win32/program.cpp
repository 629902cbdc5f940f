// The start-up in the order the window asks: common controls, the window
// with its load, then the message loop.
#include "program.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include "main_window.h"
#include "program_texts.h"
#include "system_beeper.h"
#include "wide_text.h"

namespace kuorina {

int runProgram(HINSTANCE instance, int showCommand) {
    // Loads the common controls, so that with the program's manifest the
    // buttons and boxes take the system's current look.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    SystemBeeper beeper;
    MainWindow window(instance, beeper);
    if (window.handle() == nullptr) {
        MessageBoxW(nullptr, wideText(WINDOW_NOT_MADE).c_str(), wideText(APPLICATION_TITLE).c_str(),
                    MB_OK | MB_ICONERROR);
        return FAILURE_EXIT_CODE;
    }
    window.show(showCommand);
    return runMessageLoop(window);
}

int runMessageLoop(MainWindow& window, GetMessageFunction getMessage) {
    MSG message;
    for (;;) {
        const BOOL got = getMessage(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return FAILURE_EXIT_CODE;
        if (window.preTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace kuorina
