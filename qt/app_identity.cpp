// Gives the application its title, version, desktop entry and icon.
#include "app_identity.h"

#include <QApplication>
#include <QString>

namespace kuorina {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon/kuorina-%1.png").arg(size), QSize(size, size));
    return icon;
}

void applyApplicationIdentity(QApplication& application) {
    QApplication::setApplicationName(QString::fromUtf8(EXECUTABLE_NAME));
    QApplication::setApplicationDisplayName(QString::fromUtf8(APPLICATION_TITLE));
    QApplication::setApplicationVersion(QString::fromUtf8(APPLICATION_VERSION));
    QApplication::setDesktopFileName(QString::fromUtf8(APPLICATION_ID));
    application.setWindowIcon(programIcon());
}

}  // namespace kuorina
