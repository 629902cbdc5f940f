// Boxes take every mouse event they receive, so a click on an answer square
// or a grid bar never reaches the cell or the window behind it.
#include "box_widget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "colour_marks.h"
#include "fonts.h"
#include "qt_colour.h"

namespace kuorina {
namespace {

// Which widget took the press before the latest one, anywhere in the
// application. Qt pairs a press with the one before it into a double click
// by time and distance alone, whatever element each went to, and delivers
// the second as a double-click event only: a box must tell its own double
// click from a quick press that follows one on a bar, a square or the
// window beside it.
class PressWatcher final : public QObject {
public:
    static PressWatcher& instance() {
        static QPointer<PressWatcher> watcher;
        if (!watcher) {
            watcher = new PressWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        return *watcher;
    }

    const QWidget* previous() const { return previous_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (!press || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const quint64 time = static_cast<QMouseEvent*>(event)->timestamp();
        // A press that a widget leaves goes on to its parents: one press still.
        if (latest_ && widget != latest_ && widget->isAncestorOf(latest_) && time == latestTime_) return false;
        previous_ = latest_;
        latest_ = widget;
        latestTime_ = time;
        return false;
    }

private:
    using QObject::QObject;

    QPointer<QWidget> latest_;
    QPointer<QWidget> previous_;
    quint64 latestTime_ = 0;
};

}  // namespace

BoxWidget::BoxWidget(int index, QWidget* parent) : QFrame(parent), index_(index) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    // In the tab chain like every box. Without keyboard play a box shows no
    // focus and ignores keys, which go on to the window.
    setFocusPolicy(Qt::StrongFocus);
    PressWatcher::instance();  // watching before the first press can reach a box
}

void BoxWidget::setColour(ColourValue colour) {
    colour_ = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(colour, colours));
    setPalette(colours);
}

void BoxWidget::setMarkShown(bool shown) {
    if (shown == markShown_) return;
    markShown_ = shown;
    update();
}

void BoxWidget::setFocusRingShown(bool shown) {
    if (shown == focusRingShown_) return;
    focusRingShown_ = shown;
    update();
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
    // The second press of the box's own double click is neither a press nor
    // a click: the window has no double-click action, and a quick second
    // click on a cell must not count as another miss. A double click whose
    // first press went elsewhere is this box's first press.
    if (PressWatcher::instance().previous() != this) {
        mousePressEvent(event);
        return;
    }
    event->accept();
    clickArmed_ = false;
}

void BoxWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void BoxWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A right press on a box is the box's own press; the Menu key goes on
    // to the window's menu.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
    } else {
        event->ignore();
    }
}

void BoxWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (image_.isNull() && !markShown_ && !focusRingShown_) return;
    QPainter painter(this);
    const QRect interior = contentsRect();
    if (!image_.isNull()) {
        painter.save();
        painter.setClipRect(interior);
        painter.drawPixmap(interior.topLeft(), image_);
        painter.restore();
    }
    if (markShown_) drawMark(painter);
    if (focusRingShown_) drawFocusRing(painter, interior, palette().color(QPalette::Window));
}

void BoxWidget::drawMark(QPainter& painter) const {
    const std::optional<ColourMark> mark = colourMarkOf(colour_);
    if (!mark) return;
    // Centred on the whole box, whose border is the same all round.
    painter.setFont(designFont(static_cast<int>(colourMarkPixels(height()))));
    painter.setPen(QColor(mark->ink.red(), mark->ink.green(), mark->ink.blue()));
    painter.drawText(rect(), Qt::AlignCenter,
                     QString::fromUtf8(mark->text.data(), static_cast<qsizetype>(mark->text.size())));
}

}  // namespace kuorina
