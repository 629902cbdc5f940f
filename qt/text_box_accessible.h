// What assistive technology reads of the window's text boxes (the number,
// miss and time boxes), and the game's writes into them, which it is not told.
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace kuorina {

// What Qt 6.4's own interface for a line edit gives, from the line edit's
// public calls (Qt's is not exported), but for the text's attributes: Qt
// reports each character's as a run of no characters, and Orca 43, which
// joins the runs into the line it speaks, drops the line's last character
// ("1" is read as nothing, " 0: 0: 7" as " 0: 0: "). Here one run covers the
// whole text, which has no attributes.
class TextBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit* box);

    QString text(QAccessible::Text text) const override;
    void setText(QAccessible::Text text, const QString& value) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
};

// Writes the game's text into a text box without telling assistive
// technology of the change, which a screen reader would speak while the box
// has the focus: the clock's every tick, the count a miss tells itself.
// Read, the box gives its new text.
void setTextUntold(QLineEdit& box, const QString& text);

// Lets assistive technology hear a text box that Tab reaches once, as it
// takes the focus: Qt selects the box's text as it arrives and tells of the
// selection before the focus, and Orca reads the text for each. The text is
// selected first, untold, so that only the focus tells of it; and the
// selection let go as the focus leaves, which Orca would say of the box
// just left ("Text unselected").
void tellTextBoxFocusOnce(QLineEdit& box);

}  // namespace kuorina
