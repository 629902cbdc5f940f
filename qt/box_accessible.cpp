// A box's interface for assistive technology, and the window's, over Qt's
// for any widget.
#include "box_accessible.h"

#include "accessible_names.h"
#include "board_row.h"
#include "board_status.h"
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
    if (BoardRow* row = BoardRow::of(*widget())) return QAccessible::queryAccessibleInterface(row);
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
        // An answer square's click is its cell's.
        auto* drawnIn = qobject_cast<BoxWidget*>(widget()->parentWidget());
        (drawnIn ? drawnIn : static_cast<BoxWidget*>(widget()))->click();
    } else {
        QAccessibleWidget::doAction(action);
    }
}

QList<QAccessibleInterface*> WindowAccessible::children() const {
    QList<QAccessibleInterface*> children;
    for (int own = 0; own < QAccessibleWidget::childCount(); ++own) {
        QAccessibleInterface* child = QAccessibleWidget::child(own);
        const bool inRow = child && child->object() && child->object()->isWidgetType() &&
                           BoardRow::of(*static_cast<QWidget*>(child->object()));
        if (child && !inRow) children.append(child);
    }
    for (QObject* added : widget()->children()) {
        if (qobject_cast<BoardRow*>(added) || qobject_cast<BoardStatus*>(added)) {
            children.append(QAccessible::queryAccessibleInterface(added));
        }
    }
    return children;
}

int WindowAccessible::childCount() const { return static_cast<int>(children().size()); }

QAccessibleInterface* WindowAccessible::child(int index) const { return children().value(index); }

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child ? static_cast<int>(children().indexOf(const_cast<QAccessibleInterface*>(child))) : -1;
}

}  // namespace kuorina
