// The player's aids in the window: their menu and settings, the colours'
// marks, and keyboard play's keys and focus ring.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>

#include "aid_settings.h"
#include "aids_menu.h"
#include "app_identity.h"
#include "box_widget.h"
#include "element_factory.h"
#include "focus_ring.h"
#include "keyboard_play.h"
#include "main_window.h"
#include "window_layout.h"

namespace kuorina {
namespace {

bool isSpaceOrEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The key's modifiers but the number pad's, which marks its arrows, digits and Enter.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent& event) { return event.modifiers() & ~Qt::KeypadModifier; }

std::string keyName(const QKeyEvent& event) {
    return QKeySequence(event.key()).toString(QKeySequence::PortableText).toStdString();
}

}  // namespace

void MainWindow::setUpAids() {
    aids_ = loadPlayerAids();
    colouredBoxes_ = {cells_.begin(), cells_.end()};
    colouredBoxes_.append({answerSquares_.begin(), answerSquares_.end()});
    for (int slot : PALETTE_BOX_SLOTS) {
        colouredBoxes_.append(static_cast<BoxWidget*>(elements_.value(elementObjectName(PALETTE_BOX, slot))));
    }
    focusRing_ = new FocusRing(*this);
    showAids();
}

void MainWindow::switchAid(Aid aid, bool on) {
    aids_.set(aid, on);
    showAids();
    if (!savePlayerAid(aid, on)) {
        QMessageBox::warning(this, QString::fromUtf8(APPLICATION_TITLE),
                             QString::fromUtf8(AID_NOT_KEPT_MESSAGE.data(),
                                               static_cast<qsizetype>(AID_NOT_KEPT_MESSAGE.size())));
    }
}

void MainWindow::showAids() {
    for (BoxWidget* box : colouredBoxes_) box->setMarkShown(aids_.colourMarks);
    focusRing_->setEnabled(aids_.keyboardPlay);
}

void MainWindow::openAidsMenu(const QPoint& globalPlace) {
    // Made when first asked for, so that the start-up makes no menu.
    if (aidsMenu_ == nullptr) {
        aidsMenu_ = new AidsMenu(aids_, this);
        connect(aidsMenu_, &AidsMenu::aidSwitched, this, &MainWindow::switchAid);
    }
    aidsMenu_->popup(globalPlace);
}

void MainWindow::openAidsMenuAtFocus() {
    // Over the focused element, where the player is looking.
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* at = focus != nullptr && isAncestorOf(focus) ? focus : this;
    openAidsMenu(at->mapToGlobal(at->rect().center()));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        openAidsMenu(event->globalPos());
    } else {
        openAidsMenuAtFocus();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (playKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::playKey(const QKeyEvent& event) {
    // A key reaches the window only when the focused element left it.
    QWidget* focus = QApplication::focusWidget();
    const ElementSpec* focused = focus != nullptr ? elementOf(*focus) : nullptr;
    const bool inTextBox = focused != nullptr && focused->kind == ElementKind::TextBox;
    if (event.key() == Qt::Key_F10 && modifiersOf(event) == Qt::ShiftModifier && !inTextBox) {
        openAidsMenuAtFocus();
        return true;
    }
    if (!aids_.keyboardPlay || modifiersOf(event) != Qt::NoModifier) return false;

    if (focused != nullptr && pressedByKeys(*focused) && isSpaceOrEnter(event)) {
        // Once a stroke, as a click is: a held key's repeats do nothing.
        if (!event.isAutoRepeat()) static_cast<BoxWidget*>(focus)->click();
        return true;
    }
    if (const std::optional<Arrow> arrow = arrowOfKey(keyName(event))) {
        if (focused == nullptr) return false;
        if (const std::optional<ElementRef> target = arrowTarget({focused->name, focused->index}, *arrow)) {
            elements_.value(elementObjectName(target->name, target->index))->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // At an edge of the board or the palette the focus stays, and the key is spent.
        return pressedByKeys(*focused);
    }
    if (const std::optional<int> slot = paletteSlotOfKey(event.text().toStdString())) {
        if (focused != nullptr && !choosesColourByKey(*focused)) return false;
        if (!event.isAutoRepeat()) {
            static_cast<BoxWidget*>(elements_.value(elementObjectName(PALETTE_BOX, *slot)))->click();
        }
        return true;
    }
    return false;
}

}  // namespace kuorina
