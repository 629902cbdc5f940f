// A box's interface for assistive technology, over Qt's for any widget.
#include "box_accessible.h"

#include "accessible_names.h"
#include "box_widget.h"

namespace kuorina {

BoxAccessible::BoxAccessible(BoxWidget* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

QAccessible::Role BoxAccessible::role() const {
    const QVariant role = widget()->property(ROLE_PROPERTY);
    return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Graphic;
}

QWidgetList BoxAccessible::shownChildren() const {
    QWidgetList shown;
    for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden()) shown.append(child);
    }
    return shown;
}

int BoxAccessible::childCount() const { return static_cast<int>(shownChildren().size()); }

QAccessibleInterface* BoxAccessible::child(int index) const {
    const QWidgetList shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
}

int BoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
}

bool BoxAccessible::offersClick() const { return widget()->property(CLICK_PROPERTY).toBool(); }

QStringList BoxAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (offersClick()) names.prepend(pressAction());
    return names;
}

QString BoxAccessible::localizedActionName(const QString& action) const {
    if (action == pressAction() && offersClick()) {
        return QString::fromUtf8(CLICK_ACTION_NAME.data(), static_cast<qsizetype>(CLICK_ACTION_NAME.size()));
    }
    return QAccessibleWidget::localizedActionName(action);
}

// AT-SPI shows an action by its name and this description alone.
QString BoxAccessible::localizedActionDescription(const QString& action) const {
    if (action == pressAction() && offersClick()) return localizedActionName(action);
    return QAccessibleWidget::localizedActionDescription(action);
}

void BoxAccessible::doAction(const QString& action) {
    if (action == pressAction() && offersClick()) {
        static_cast<BoxWidget*>(widget())->click();
    } else {
        QAccessibleWidget::doAction(action);
    }
}

}  // namespace kuorina
