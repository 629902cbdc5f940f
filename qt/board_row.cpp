// The board's rows and their interface for assistive technology.
#include "board_row.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace kuorina {
namespace {

// Where a box keeps the row that holds it.
constexpr char ROW_PROPERTY[] = "kuorinaBoardRow";

class BoardRowAccessible final : public QAccessibleObject {
public:
    explicit BoardRowAccessible(BoardRow& row) : QAccessibleObject(&row) {}

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text text) const override {
        return text == QAccessible::Name ? row().overview() : QString();
    }
    QRect rect() const override {
        QRect round;
        for (QWidget* box : row().boxes()) round |= QAccessible::queryAccessibleInterface(box)->rect();
        return round;
    }
    // The box in front at a point: a shown answer square over its cell.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (auto box = row().boxes().crbegin(); box != row().boxes().crend(); ++box) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(*box);
            if (!accessible->state().invisible && accessible->rect().contains(x, y)) return accessible;
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return static_cast<int>(row().boxes().size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? QAccessible::queryAccessibleInterface(row().boxes().at(index))
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(row().boxes().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    BoardRow& row() const { return *static_cast<BoardRow*>(object()); }
};

}  // namespace

BoardRow::BoardRow(int row, QList<QWidget*> boxes, QObject* window) : QObject(window), boxes_(std::move(boxes)) {
    setObjectName(QStringLiteral("boardRow_%1").arg(row));
    for (QWidget* box : boxes_) box->setProperty(ROW_PROPERTY, QVariant::fromValue(static_cast<QObject*>(this)));
}

void BoardRow::setOverview(const QString& overview) {
    if (overview == overview_) return;
    overview_ = overview;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

BoardRow* BoardRow::of(const QWidget& box) {
    return qobject_cast<BoardRow*>(box.property(ROW_PROPERTY).value<QObject*>());
}

QAccessibleInterface* accessibleInterfaceOf(BoardRow& row) { return new BoardRowAccessible(row); }

}  // namespace kuorina
