// Boxes take every mouse event they receive, so a click on an answer square
// or a grid bar never reaches the cell or the window behind it.
#include "box_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace kuorina {

BoxWidget::BoxWidget(int index, QWidget* parent) : QFrame(parent), index_(index) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    // In the tab chain like every box, but a box shows no focus and ignores keys.
    setFocusPolicy(Qt::StrongFocus);
}

void BoxWidget::setColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

void BoxWidget::setImage(const QPixmap& image) {
    image_ = image;
    update();
}

void BoxWidget::click() {
    emit pressed(index_);
    emit clicked(index_);
}

void BoxWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    clickArmed_ = event->button() == Qt::LeftButton;
    emit pressed(index_);
}

void BoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool isClick = clickArmed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (isClick) emit clicked(index_);
}

void BoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is neither a press nor a click:
    // the window has no double-click action, and a quick second click on a
    // cell must not count as another miss.
    event->accept();
    clickArmed_ = false;
}

void BoxWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void BoxWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (image_.isNull()) return;
    QPainter painter(this);
    const QRect interior = contentsRect();
    painter.setClipRect(interior);
    painter.drawPixmap(interior.topLeft(), image_);
}

}  // namespace kuorina
