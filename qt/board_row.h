// A row of the board as assistive technology reads it: the parent of its
// five cells, each with its answer square, named by what the row now holds
// ("1行：緑、空き、黄、赤、青"). Orca reads a container's name as the focus
// enters it, so the row is heard whenever Tab (or an arrow) brings the
// focus into it. It takes no focus and draws nothing: Tab finds the cells
// where it did.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAccessibleInterface;
class QWidget;

namespace kuorina {

class BoardRow final : public QObject {
    Q_OBJECT

public:
    // `boxes`: the row's cells, each followed by its answer square, left to right.
    BoardRow(int row, QList<QWidget*> boxes, QObject* window);

    const QList<QWidget*>& boxes() const { return boxes_; }
    const QString& overview() const { return overview_; }
    // Tells assistive technology of a new overview; nothing when it is the same.
    void setOverview(const QString& overview);

    // The row that holds a cell or an answer square, or none.
    static BoardRow* of(const QWidget& box);

private:
    QList<QWidget*> boxes_;
    QString overview_;
};

// Its interface for assistive technology: a grouping named by the
// overview, round its cells, a child of the window.
QAccessibleInterface* accessibleInterfaceOf(BoardRow& row);

}  // namespace kuorina
