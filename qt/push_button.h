// A push button of the window: pressed by Enter as well as Space, once a
// stroke however long the key is held, able to show keyboard play's focus
// ring in place of the style's own focus, and with its caption in the
// desktop's button font, made smaller only where that would not fit the face.
#pragma once

#include <QPushButton>

#include "focus_ring.h"

namespace kuorina {

class PushButton final : public QPushButton, public FocusRingWidget {
    Q_OBJECT

public:
    PushButton(const QString& text, QWidget* parent);

    void setFocusRingShown(bool shown) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitCaption();

    bool enterDown_ = false;
    bool focusRingShown_ = false;
};

}  // namespace kuorina
