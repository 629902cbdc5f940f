// The text boxes' interface for assistive technology, and the focus's
// arrival and leaving told once.
#include "text_box_accessible.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>

namespace kuorina {
namespace {

// Runs `change` without telling assistive technology of anything it does.
template <typename Change>
void withoutTelling(Change change) {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    change();
    QAccessible::installUpdateHandler(previous);
}

// Qt's line edit selects its text as Tab brings the focus, unless some is
// selected already, and lets go of the selection as the focus leaves for
// another element; the same is done here just before, untold.
class FocusSelection final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                 reason == Qt::ShortcutFocusReason;
            if (selects && !box->hasSelectedText()) withoutTelling([box] { box->selectAll(); });
        } else {
            const bool deselects = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
            if (deselects && box->hasSelectedText()) withoutTelling([box] { box->deselect(); });
        }
        return false;
    }
};

}  // namespace

TextBoxAccessible::TextBoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit* TextBoxAccessible::box() const { return static_cast<QLineEdit*>(widget()); }

QString TextBoxAccessible::text(QAccessible::Text text) const {
    if (text == QAccessible::Value && !box()->text().isEmpty()) return box()->text();
    return QAccessibleWidget::text(text);
}

void TextBoxAccessible::setText(QAccessible::Text text, const QString& value) {
    if (text == QAccessible::Value) {
        box()->setText(value);
    } else {
        QAccessibleWidget::setText(text, value);
    }
}

QAccessible::State TextBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText()) return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int TextBoxAccessible::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void TextBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) box()->deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void TextBoxAccessible::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString TextBoxAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

// An offset of -2 names the caret, as AT-SPI has it.
QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                            int* endOffset) const {
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset, boundary,
                                                      startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                           int* endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset, boundary, startOffset,
                                                     endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const {
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset, boundary, startOffset,
                                                  endOffset);
}

int TextBoxAccessible::characterCount() const { return static_cast<int>(box()->text().size()); }

// Measured from the caret, which the box places (its alignment and scroll
// included), by the widths of the text between.
QRect TextBoxAccessible::characterRect(int offset) const {
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int left = caret.left() + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    const QRect local(left, caret.top(), metrics.horizontalAdvance(text.at(offset)), caret.height());
    return {box()->mapToGlobal(local.topLeft()), local.size()};
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int length = characterCount();
    if (offset < 0 || offset >= length) {
        *startOffset = *endOffset = offset;
    } else {
        *startOffset = 0;
        *endOffset = length;
    }
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) {
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void TextBoxAccessible::insertText(int offset, const QString& text) {
    box()->setText(box()->text().insert(offset, text));
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

void tellTextBoxFocusOnce(QLineEdit& box) { box.installEventFilter(new FocusSelection(&box)); }

void setTextUntold(QLineEdit& box, const QString& text) {
    withoutTelling([&box, &text] { box.setText(text); });
}

}  // namespace kuorina
