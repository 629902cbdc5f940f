// Keeps the keyboard focus ring on the focused element of a window.
#include "focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "colour_marks.h"

namespace kuorina {

FocusRing::FocusRing(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusRing::follow);
}

void FocusRing::setEnabled(bool enabled) {
    enabled_ = enabled;
    follow();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: keyboardInUse_ = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: keyboardInUse_ = false; break;
        default: return false;
    }
    // A key that moves the focus moves it after this; the focus change follows again.
    if (watched->isWidgetType()) follow();
    return false;
}

void FocusRing::follow() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* ringed = enabled_ && keyboardInUse_ && focus != nullptr && focus->window() == &window_ ? focus : nullptr;
    if (ringed != nullptr && dynamic_cast<FocusRingWidget*>(ringed) == nullptr) ringed = nullptr;
    if (ringed == ringed_) return;
    if (auto* previous = dynamic_cast<FocusRingWidget*>(ringed_.data())) previous->setFocusRingShown(false);
    ringed_ = ringed;
    if (auto* next = dynamic_cast<FocusRingWidget*>(ringed)) next->setFocusRingShown(true);
}

void drawFocusRing(QPainter& painter, const QRect& interior, const QColor& shown) {
    const ColourValue ink = contrastingInk(colourValueOf(shown));
    // One pixel of the element's colour outside the ring, the rest inside it.
    const int gap = 1;
    const QRect outer = interior.adjusted(gap, gap, -gap, -gap);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(ink.red(), ink.green(), ink.blue()));
    // Four bands, so that an element too small for a whole ring is filled, not overdrawn.
    const int thick = std::min({FOCUS_RING_PIXELS, outer.width() / 2, outer.height() / 2});
    if (thick > 0) {
        painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), thick));
        painter.drawRect(QRect(outer.left(), outer.bottom() - thick + 1, outer.width(), thick));
        painter.drawRect(QRect(outer.left(), outer.top() + thick, thick, outer.height() - 2 * thick));
        painter.drawRect(QRect(outer.right() - thick + 1, outer.top() + thick, thick, outer.height() - 2 * thick));
    }
    painter.restore();
}

ColourValue colourValueOf(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return ColourValue{static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
                       static_cast<std::uint32_t>(rgb.blue()) << 16};
}

}  // namespace kuorina
