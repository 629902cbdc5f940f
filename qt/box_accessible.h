// What assistive technology meets of a box: its role from the layout, the
// colour it shows, the click for the boxes a player clicks; and of the
// window that holds every box, an answer square among them.
#pragma once

#include <QAccessibleWidget>

namespace kuorina {

class BoxWidget;

class BoxAccessible final : public QAccessibleWidget {
public:
    // The role, the description and the click are read from the box at each
    // ask, so that the box may be described after its interface is made.
    explicit BoxAccessible(BoxWidget* box);

    // Where the layout's role and click and the box's description are kept
    // on a widget (a box reads them at each ask; other widgets take the role
    // when their interface is made).
    static constexpr char ROLE_PROPERTY[] = "kuorinaAccessibleRole";
    static constexpr char CLICK_PROPERTY[] = "kuorinaOffersClick";
    static constexpr char DESCRIPTION_PROPERTY[] = "kuorinaDescription";

    QAccessible::Role role() const override;
    QString text(QAccessible::Text text) const override;

    // A box has no children of its own. A board cell and the answer square
    // drawn inside it are children of their row (board_row.h), side by
    // side: a screen reader reads a cell with a child by that child's name,
    // and would call a cell with its answer shown by its answer's name.
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The click first, as the default action, then Qt's own. An answer
    // square's click is its cell's (accessibleClickTarget).
    QStringList actionNames() const override;
    QString localizedActionName(const QString& action) const override;
    QString localizedActionDescription(const QString& action) const override;
    void doAction(const QString& action) override;

    // The boxes drawn inside the window's boxes.
    static QList<BoxWidget*> innerBoxes(const QWidget& window);

private:
    bool offersClick() const;
};

// The window: its own widgets as Qt lists them but the board's cells, then
// the board's rows, which hold the cells and their answer squares, and the
// board's status.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QAccessibleInterface*> children() const;
};

}  // namespace kuorina
