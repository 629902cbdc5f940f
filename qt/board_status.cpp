// The board's status and its interface for assistive technology.
#include "board_status.h"

#include <QAccessible>
#include <QAccessibleObject>

#include "announcer.h"

namespace kuorina {
namespace {

class BoardStatusAccessible final : public QAccessibleObject {
public:
    explicit BoardStatusAccessible(BoardStatus& status) : QAccessibleObject(&status) {}

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text text) const override {
        return text == QAccessible::Name ? status().summary() : QString();
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(&status().announcer()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == &status().announcer() ? 0 : -1;
    }

private:
    BoardStatus& status() const { return *static_cast<BoardStatus*>(object()); }
};

}  // namespace

BoardStatus::BoardStatus(QObject* window) : QObject(window), announcer_(new Announcer(this)) {
    setObjectName(QStringLiteral("boardStatus"));
}

void BoardStatus::setSummary(const QString& summary) {
    if (summary == summary_) return;
    summary_ = summary;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

QAccessibleInterface* accessibleInterfaceOf(BoardStatus& status) { return new BoardStatusAccessible(status); }

}  // namespace kuorina
