// What assistive technology meets of a box: its role from the layout, only
// the children it shows, and the click for the boxes a player clicks.
#pragma once

#include <QAccessibleWidget>

namespace kuorina {

class BoxWidget;

class BoxAccessible final : public QAccessibleWidget {
public:
    // The role and the click are read from the box at each ask, so that
    // the box may be described after its interface is made.
    explicit BoxAccessible(BoxWidget* box);

    // Where the layout's role and click are kept on a widget (a box reads
    // them at each ask; other widgets take the role when their interface is made).
    static constexpr char ROLE_PROPERTY[] = "kuorinaAccessibleRole";
    static constexpr char CLICK_PROPERTY[] = "kuorinaOffersClick";

    QAccessible::Role role() const override;

    // A hidden answer square is no part of its cell: a screen reader that
    // reads a cell through its one named child would read the square.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The click first, as the default action, then Qt's own.
    QStringList actionNames() const override;
    QString localizedActionName(const QString& action) const override;
    QString localizedActionDescription(const QString& action) const override;
    void doAction(const QString& action) override;

private:
    bool offersClick() const;
    QWidgetList shownChildren() const;
};

}  // namespace kuorina
