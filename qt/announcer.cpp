// The announcer and its interface for assistive technology.
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace kuorina {
namespace {

class AnnouncerAccessible final : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer& announcer) : QAccessibleObject(&announcer) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text text) const override {
        return text == QAccessible::Name ? announcer().text() : QString();
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    Announcer& announcer() const { return *static_cast<Announcer*>(object()); }
};

}  // namespace

Announcer::Announcer(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("announcer")); }

void Announcer::announce(const QString& text) {
    if (text.isEmpty()) return;
    text_ = text;
    // Named first, so that a reader that keeps names hears the new one; a
    // screen reader speaks a notification's showing, not its naming, away
    // from the focus.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* accessibleInterfaceOf(Announcer& announcer) { return new AnnouncerAccessible(announcer); }

}  // namespace kuorina
