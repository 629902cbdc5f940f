// Starts the game: the application with its title, then its one window,
// then events until the window is closed. Nothing is saved.
#include <QApplication>

#include "app_identity.h"
#include "fonts.h"
#include "main_window.h"
#include "system_beeper.h"
#include "toolkit_translation.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kuorina::applyApplicationIdentity(application);
    kuorina::installToolkitTranslation(application);
    kuorina::installFontSubstitutes();
    kuorina::SystemBeeper beeper;
    kuorina::MainWindow window(beeper);
    window.show();
    return QApplication::exec();
}
