// Shared helpers of the window tests: a silent beeper that counts, and
// mouse input delivered to whatever element is in front at a window point.
#pragma once

#include <QTest>
#include <QWidget>

#include "counting_beeper.h"

namespace kuorina::testing {

// The front-most element at a point of the window's client area.
inline QWidget* frontAt(QWidget& window, QPoint point) { return window.childAt(point); }

// A primary-button click at a window point, received by whatever the
// window's stacking puts in front there.
inline void clickAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = frontAt(window, point);
    QVERIFY2(target != nullptr, "nothing at that point");
    QTest::mouseClick(target, button, {}, target->mapFrom(&window, point));
}

inline QPoint centreOf(const QWidget* widget, const QWidget& window) {
    return widget->mapTo(&window, widget->rect().center());
}

}  // namespace kuorina::testing
