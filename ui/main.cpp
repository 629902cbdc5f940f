// Starts the game: the application, then its one window.
#include <QApplication>

#include "fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kuorina::installFontSubstitutes();
    return 0;
}
