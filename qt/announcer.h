// What the window tells assistive technology of an action's outcome, beside
// the status message: a notification of the window's own, which shows
// nothing on the screen. Qt 6.4 has no announcement of its own, and Orca 43
// heeds none of AT-SPI's; it speaks a notification wherever the focus is as
// it shows, after what it is saying.
#pragma once

#include <QObject>
#include <QString>

class QAccessibleInterface;

namespace kuorina {

class Announcer final : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QObject* parent);

    // Tells `text` once: names the notification by it and shows it again,
    // the same text as last time included. Nothing for an empty text.
    void announce(const QString& text);

    // The text told last, which assistive technology reads as its name.
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Its interface for assistive technology: a notification with no place on
// the screen, a child of the announcer's parent.
QAccessibleInterface* accessibleInterfaceOf(Announcer& announcer);

}  // namespace kuorina
