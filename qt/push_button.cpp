// Enter on a focused button, and the button's focus ring.
#include "push_button.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kuorina {
namespace {

// Return, or Enter on the number pad, with no modifier but the pad's own.
bool isEnter(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The standard thin border of the window's elements, which a button's face
// lies inside too.
constexpr int BORDER_PIXELS = 2;

// Below this a caption is no longer read; it is cut rather than made smaller.
constexpr int SMALLEST_CAPTION_PIXELS = 8;

}  // namespace

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PushButton::setFocusRingShown(bool shown) {
    if (shown == focusRingShown_) return;
    focusRingShown_ = shown;
    update();
}

// As Space does: the button goes down with the key and is pressed as it
// comes up; the key's repeats while held press nothing more.
void PushButton::keyPressEvent(QKeyEvent* event) {
    if (!isEnter(*event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        enterDown_ = true;
        setDown(true);
    }
    event->accept();
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
    if (!isEnter(*event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !enterDown_) return;
    enterDown_ = false;
    setDown(false);
    click();
}

void PushButton::focusOutEvent(QFocusEvent* event) {
    // A key held as the focus leaves presses nothing when it comes up elsewhere.
    if (enterDown_) {
        enterDown_ = false;
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}

void PushButton::paintEvent(QPaintEvent* event) {
    if (!focusRingShown_) {
        QPushButton::paintEvent(event);
        return;
    }
    // The style's own focus gives way to the ring, which contrasts with the
    // button's face whatever its colour.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
    drawFocusRing(painter, rect().adjusted(BORDER_PIXELS, BORDER_PIXELS, -BORDER_PIXELS, -BORDER_PIXELS),
                  palette().color(QPalette::Button));
}

void PushButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitCaption();
}

void PushButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::StyleChange) fitCaption();
}

// The window's places are fixed, but the desktop's font is the player's: a
// large one would cut "解答を見る" off at both ends of its 73-pixel face.
void PushButton::fitCaption() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QFont caption = QApplication::font(this);
    const int desktopPixels = QFontInfo(caption).pixelSize();
    int pixels = desktopPixels;
    const auto fits = [&] {
        const QFontMetrics metrics(caption, this);
        return metrics.horizontalAdvance(text()) <= face.width() && metrics.height() <= face.height();
    };
    while (!fits() && pixels > SMALLEST_CAPTION_PIXELS) caption.setPixelSize(--pixels);
    if (pixels != desktopPixels) {
        setFont(caption);
    } else if (font().resolveMask() != 0) {
        setFont(QFont());  // the desktop's own font again, as it changes
    }
}

}  // namespace kuorina
