// The benchmarks' second baseline: the game's own window, built from the
// same layout table with the same widgets, captions and fonts, with no game
// behind it: no rules, no events wired, no clock, no bell. What the game
// costs beyond it is the cost of the game itself.
#include <QApplication>
#include <QWidget>

#include "app_identity.h"
#include "element_factory.h"
#include "fontconfig_preload.h"
#include "fonts.h"

int main(int argc, char* argv[]) {
    // The game's start-up, fontconfig read ahead as the game reads it.
    std::jthread fontconfigPreload = kuorina::preloadFontconfig();
    QApplication application(argc, argv);
    kuorina::applyApplicationIdentity(application);
    kuorina::installFontSubstitutes();
    fontconfigPreload.join();
    QWidget window;
    kuorina::buildWindow(window);
    window.show();
    return QApplication::exec();
}
