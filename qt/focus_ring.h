// The focus ring of keyboard play: shown on the focused element while the
// player uses the keyboard (after Tab, an arrow or any other key), gone after
// a mouse press, and never while keyboard play is off.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "colour.h"

class QPainter;

namespace kuorina {

// An element that draws the ring itself when told to: a box, a push button.
class FocusRingWidget {
public:
    virtual void setFocusRingShown(bool shown) = 0;

protected:
    ~FocusRingWidget() = default;
};

// Follows the keyboard focus inside one window and keeps the ring on the
// focused element while it should show.
class FocusRing final : public QObject {
public:
    explicit FocusRing(QWidget& window);

    // Keyboard play switched on or off.
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget& window_;
    QPointer<QWidget> ringed_;
    bool enabled_ = false;
    bool keyboardInUse_ = false;
};

// Draws the ring inside `interior` (an element's inside, within its border),
// FOCUS_RING_PIXELS thick and one pixel in from the border, so that the
// element's own colour `shown` lies on both sides of it, in the ink that
// contrasts more with that colour.
void drawFocusRing(QPainter& painter, const QRect& interior, const QColor& shown);

// A painted colour as the layout's colour value, for the layout's contrast rules.
ColourValue colourValueOf(const QColor& colour);

}  // namespace kuorina
