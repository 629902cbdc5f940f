// Starts the game: the application with its title, then its one window,
// then events until the window is closed. Nothing is saved.
#include <QApplication>

#include "app_identity.h"
#include "fontconfig_preload.h"
#include "fonts.h"
#include "main_window.h"
#include "system_beeper.h"
#include "toolkit_translation.h"

int main(int argc, char* argv[]) {
    // Reading fontconfig's configuration is the largest single piece of the
    // start-up; it overlaps Qt's connection to the display and the
    // application's set-up, none of which asks fontconfig for anything.
    std::jthread fontconfigPreload = kuorina::preloadFontconfig();
    QApplication application(argc, argv);
    kuorina::applyApplicationIdentity(application);
    kuorina::installToolkitTranslation(application);
    kuorina::installFontSubstitutes();
    kuorina::SystemBeeper beeper;
    // The window resolves its first font as it builds its elements.
    if (fontconfigPreload.joinable()) fontconfigPreload.join();
    kuorina::MainWindow window(beeper);
    window.show();
    return QApplication::exec();
}
