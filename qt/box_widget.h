// A box of the window: a coloured rectangle with a thin sunken border that
// reports mouse presses and clicks, optionally showing a fixed image.
#pragma once

#include <QFrame>
#include <QPixmap>

namespace kuorina {

class BoxWidget : public QFrame {
    Q_OBJECT

public:
    BoxWidget(int index, QWidget* parent);

    void setColour(const QColor& colour);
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
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    bool clickArmed_ = false;
    QPixmap image_;
};

}  // namespace kuorina
