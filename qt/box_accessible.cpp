// A box's interface for assistive technology, and the window's, over Qt's
// for any widget.
#include "box_accessible.h"

#include "accessible_names.h"
#include "box_widget.h"

namespace kuorina {

BoxAccessible::BoxAccessible(BoxWidget* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

QAccessible::Role BoxAccessible::role() const {
    const QVariant role = widget()->property(ROLE_PROPERTY);
    return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Graphic;
}

QString BoxAccessible::text(QAccessible::Text text) const {
    if (text == QAccessible::Description) return widget()->property(DESCRIPTION_PROPERTY).toString();
    return QAccessibleWidget::text(text);
}

QAccessibleInterface* BoxAccessible::parent() const {
    if (qobject_cast<const BoxWidget*>(widget()->parentWidget())) {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
    return QAccessibleWidget::parent();
}

QList<BoxWidget*> BoxAccessible::innerBoxes(const QWidget& window) {
    QList<BoxWidget*> inner;
    for (const BoxWidget* box : window.findChildren<BoxWidget*>(Qt::FindDirectChildrenOnly)) {
        inner += box->findChildren<BoxWidget*>(Qt::FindDirectChildrenOnly);
    }
    return inner;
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

int WindowAccessible::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(BoxAccessible::innerBoxes(*widget()).size());
}

QAccessibleInterface* WindowAccessible::child(int index) const {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    const QList<BoxWidget*> inner = BoxAccessible::innerBoxes(*widget());
    return index - own < inner.size() ? QAccessible::queryAccessibleInterface(inner.at(index - own)) : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr || !child->object()) return -1;
    const int own = QAccessibleWidget::indexOfChild(child);
    if (own >= 0) return own;
    const auto* box = qobject_cast<BoxWidget*>(child->object());
    const int inner = static_cast<int>(BoxAccessible::innerBoxes(*widget()).indexOf(box));
    return inner < 0 ? -1 : QAccessibleWidget::childCount() + inner;
}

}  // namespace kuorina
