// Qt's accessibility switched on in a window test, as an assistive
// technology's arrival would, with every event it sends handed to the test.
#pragma once

#include <QAccessible>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

namespace kuorina::testing {

// Qt hands events to an update handler only while its accessibility is on;
// the test switches it on through the platform integration, as Qt's own
// tests do. False where the platform has no accessibility.
inline bool listenLikeAScreenReader(QAccessible::UpdateHandler handler) {
    QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (accessibility == nullptr) return false;
    QAccessible::installUpdateHandler(handler);
    accessibility->setActive(true);
    return QAccessible::isActive();
}

}  // namespace kuorina::testing
