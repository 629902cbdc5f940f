// The window's status for assistive technology alone, where screen readers
// look for an application's status (Orca's "read status bar"): a status bar
// named by how many cells are still empty ("空き20マス"), holding the
// announcer that tells each action's outcome, whose words Orca then speaks
// without calling them a notification. It has no place on the screen and
// draws nothing.
#pragma once

#include <QObject>
#include <QString>

class QAccessibleInterface;

namespace kuorina {

class Announcer;

class BoardStatus final : public QObject {
    Q_OBJECT

public:
    explicit BoardStatus(QObject* window);

    Announcer& announcer() const { return *announcer_; }

    const QString& summary() const { return summary_; }
    // Tells assistive technology of a new summary; nothing when it is the same.
    void setSummary(const QString& summary);

private:
    Announcer* announcer_;
    QString summary_;
};

// Its interface for assistive technology: a status bar named by the
// summary, a child of the window, with the announcer its one child.
QAccessibleInterface* accessibleInterfaceOf(BoardStatus& status);

}  // namespace kuorina
