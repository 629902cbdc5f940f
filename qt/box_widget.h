// A box of the window: a coloured rectangle with a thin sunken border that
// reports mouse presses and clicks, optionally showing a fixed image, its
// colour's mark, or the keyboard's focus ring.
#pragma once

#include <QFrame>
#include <QPixmap>

#include "colour.h"
#include "focus_ring.h"

namespace kuorina {

class BoxWidget : public QFrame, public FocusRingWidget {
    Q_OBJECT

public:
    BoxWidget(int index, QWidget* parent);

    void setColour(ColourValue colour);
    // Whether the box shows its colour's mark, where the colour has one (colour_marks.h).
    void setMarkShown(bool shown);
    void setFocusRingShown(bool shown) override;
    // Drawn at its own size from the interior's top-left, cut off at its edges.
    void setImage(const QPixmap& image);
    // Does what a press and release of the primary button over the box do,
    // for assistive technology that clicks it.
    void click();

signals:
    // Any mouse button went down on the box.
    void pressed(int index);
    // The primary button went down and came up again over the box.
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawMark(QPainter& painter) const;

    int index_;
    bool clickArmed_ = false;
    QPixmap image_;
    ColourValue colour_ = SYSTEM_WINDOW_BACKGROUND;
    bool markShown_ = false;
    bool focusRingShown_ = false;
};

}  // namespace kuorina
