// What assistive technology is told of the window and reads in it, beside
// what the window shows: each action's outcome once, the rows and the empty
// cells at a glance, the text boxes read whole and written by the game
// untold, and a screen reader's click on a shown answer square.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "fonts.h"
#include "main_window.h"
#include "screen_reader_listener.h"
#include "window_test_support.h"
#include "written_puzzles.h"

using namespace kuorina;
using kuorina::testing::centreOf;
using kuorina::testing::clickAt;
using kuorina::testing::CountingBeeper;

namespace {

// What a screen reader hears, in order: the announcer's words and the
// status's messages as each shows, and the focused element's new
// description, which it speaks of the focus alone.
QStringList& heard() {
    static QStringList events;
    return events;
}
// The board's rows and status that told of a new name, and the text boxes
// that told of any change to their text, selection or caret.
QStringList& renamed() {
    static QStringList events;
    return events;
}
QStringList& textChanges() {
    static QStringList events;
    return events;
}

bool isTextEvent(QAccessible::Event type) {
    switch (type) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::ValueChanged: return true;
        default: return false;
    }
}

void record(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (object == nullptr) return;
    const QString name = object->objectName();
    QAccessibleInterface* accessible = event->accessibleInterface();
    const QString spoken = accessible ? accessible->text(QAccessible::Name) : QString();
    if (event->type() == QAccessible::ObjectShow && name == QLatin1String("announcer")) heard() << "told " + spoken;
    if (event->type() == QAccessible::ObjectShow && name == QLatin1String("Label3")) heard() << "status " + spoken;
    if (event->type() == QAccessible::DescriptionChanged && object == QApplication::focusWidget()) {
        heard() << "focus " + accessible->text(QAccessible::Description);
    }
    if (event->type() == QAccessible::NameChanged && name.startsWith(QLatin1String("board"))) renamed() << name;
    if (isTextEvent(event->type()) && qobject_cast<QLineEdit*>(object)) textChanges() << name;
    if (event->type() == QAccessible::Focus && qobject_cast<QLineEdit*>(object)) textChanges() << name + " focused";
}

constexpr int RED = 0, YELLOW = 2, GREEN = 3, CYAN = 4;  // palette slots

}  // namespace

class WindowToldTest : public QObject {
    Q_OBJECT

    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;

    QWidget* named(const QString& name) const { return window_->findChild<QWidget*>(name); }
    QAccessibleInterface* accessibleOf(const QString& name) const {
        return QAccessible::queryAccessibleInterface(name == QLatin1String("Form1") ? window_.get() : named(name));
    }
    QLineEdit* textBox(const char* name) const { return window_->findChild<QLineEdit*>(QLatin1String(name)); }
    QString cellName(int cell) const { return QStringLiteral("Picture1_%1").arg(cell); }

    void press(const char* name) { clickAt(*window_, centreOf(named(QLatin1String(name)), *window_)); }
    void setPuzzle(int number) {
        textBox("Text1")->setText(QString::number(number));
        press("Command1");
    }
    // With the mouse, which gives the box the focus: a cell just inside its border.
    void choose(int slot) { press(qPrintable(QStringLiteral("Picture2_%1").arg(slot))); }
    void clickCell(int cell) { clickAt(*window_, named(cellName(cell))->mapTo(window_.get(), QPoint(3, 3))); }
    // As a screen reader clicks, through the box's action; the focus stays.
    void actOn(const QString& name) {
        accessibleOf(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void chooseByAction(int slot) { actOn(QStringLiteral("Picture2_%1").arg(slot)); }
    void tick() {
        QVERIFY(QMetaObject::invokeMethod(window_->findChild<QTimer*>(QStringLiteral("Timer1")), "timeout"));
    }
    QStringList take(QStringList& events) { return std::exchange(events, {}); }

    // The board's rows and status, as the window lists them.
    QList<QAccessibleInterface*> childrenOfRole(QAccessible::Role role) const {
        QAccessibleInterface* window = accessibleOf(QStringLiteral("Form1"));
        QList<QAccessibleInterface*> found;
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->role() == role) found << window->child(i);
        }
        return found;
    }
    QStringList rowNames() const {
        QStringList names;
        for (QAccessibleInterface* row : childrenOfRole(QAccessible::Grouping)) names << row->text(QAccessible::Name);
        return names;
    }
    QString statusBarName() const { return childrenOfRole(QAccessible::StatusBar).value(0)->text(QAccessible::Name); }

private slots:
    void initTestCase() {
        installFontSubstitutes();
        QVERIFY(kuorina::testing::listenLikeAScreenReader(record));
    }
    void init() {
        beeper_.count = 0;
        window_ = std::make_unique<MainWindow>(beeper_);
        // Shown and active, so that a box takes the focus as a player's click gives it.
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        heard().clear();
        renamed().clear();
        textChanges().clear();
    }
    void cleanup() { window_.reset(); }

    void eachOutcomeIsHeardOnceBesideTheStatus() {
        const auto& puzzle = kuorina::testing::WRITTEN_PUZZLES[0];
        QCOMPARE(puzzle.solutionAt(0), CYAN + 1);
        setPuzzle(1);
        choose(RED);
        clickCell(0);  // cyan: a miss, on the cell the click gave the focus
        choose(CYAN);
        clickCell(0);  // placed: the focused cell's new colour says it
        chooseByAction(YELLOW);
        actOn(cellName(3));  // placed on a cell without the focus
        actOn(cellName(3));  // filled already: a miss
        press("Command2");
        press("Command2");
        press("Command3");
        press("Command4");
        press("Command4");  // 1 stays 1, and says so
        QCOMPARE(take(heard()), QStringList({
                                    "status お手つきは１０回までです。",
                                    "told 赤を選択",
                                    "told お手つき1回",
                                    "told 水色を選択",
                                    "focus 水色",
                                    "told 黄を選択",
                                    "told 黄",
                                    "told お手つき2回",
                                    "told 解答を表示",
                                    "told 解答を非表示",
                                    "told 第2問",
                                    "told 第1問",
                                    "told 第1問",
                                }));

        // The tenth miss leaves its words to the status.
        for (int miss = 3; miss <= 10; ++miss) actOn(cellName(3));
        const QStringList tenth = take(heard());
        QCOMPARE(tenth.size(), 8);
        QCOMPARE(tenth.value(6), QStringLiteral("told お手つき9回"));
        QCOMPARE(tenth.value(7), QStringLiteral("status お手つきを１０回したのでやり直しです。"));
    }

    void theLastPlacementIsHeardBeforeTheSuccess() {
        const auto& puzzle = kuorina::testing::WRITTEN_PUZZLES[0];
        setPuzzle(1);
        for (int cell = 0; cell < 23; ++cell) {  // all but cell 23, the last empty one
            if (puzzle.givenAt(cell) != 0) continue;
            chooseByAction(puzzle.solutionAt(cell) - 1);
            actOn(cellName(cell));
        }
        heard().clear();
        chooseByAction(GREEN);
        actOn(cellName(23));
        QCOMPARE(take(heard()), QStringList({"told 緑を選択", "told 緑", "status 正解です。時間は 0: 0: 0でした。"}));
    }

    void theRowsAndTheStatusReadTheBoardAtAGlance() {
        QCOMPARE(rowNames().value(0), QStringLiteral("1行：対角線の色、無地、無地、無地、対角線の色"));
        QCOMPARE(statusBarName(), QStringLiteral("空きなし"));

        setPuzzle(1);
        QCOMPARE(rowNames(), QStringList({"1行：空き、青、空き、空き、空き", "2行：空き、空き、空き、水色、空き",
                                          "3行：空き、空き、黄、空き、空き", "4行：空き、空き、空き、空き、空き",
                                          "5行：空き、空き、空き、空き、赤"}));
        QCOMPARE(statusBarName(), QStringLiteral("空き21マス"));
        renamed().clear();
        chooseByAction(CYAN);
        actOn(cellName(0));
        chooseByAction(YELLOW);
        actOn(cellName(3));
        actOn(cellName(3));  // a miss changes nothing
        QCOMPARE(rowNames().value(0), QStringLiteral("1行：水色、青、空き、黄、空き"));
        QCOMPARE(statusBarName(), QStringLiteral("空き19マス"));
        // Only what changed tells of it.
        QCOMPARE(take(renamed()), QStringList({"boardRow_0", "boardStatus", "boardRow_0", "boardStatus"}));
    }

    void theRowsHoldTheCellsAndTheStatusTheAnnouncer() {
        QAccessibleInterface* window = accessibleOf(QStringLiteral("Form1"));
        const QList<QAccessibleInterface*> rows = childrenOfRole(QAccessible::Grouping);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(childrenOfRole(QAccessible::Cell).size(), 0);  // every cell is in its row
        QAccessibleInterface* third = rows.at(2);
        QCOMPARE(third->parent(), window);
        QCOMPARE(window->child(window->indexOfChild(third)), third);
        QCOMPARE(third->childCount(), 10);
        QCOMPARE(third->child(0), accessibleOf(cellName(10)));
        QCOMPARE(third->child(1), accessibleOf(QStringLiteral("Picture3_10")));
        QCOMPARE(third->child(9), accessibleOf(QStringLiteral("Picture3_14")));
        // Round its cells, on the screen.
        const QRect first = named(cellName(10))->geometry(), last = named(cellName(14))->geometry();
        QCOMPARE(third->rect(), QRect(window_->mapToGlobal(first.topLeft()), window_->mapToGlobal(last.bottomRight())));

        const QList<QAccessibleInterface*> bars = childrenOfRole(QAccessible::StatusBar);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.at(0)->rect(), QRect());  // nothing of it on the screen
        QCOMPARE(bars.at(0)->childCount(), 1);
        QCOMPARE(bars.at(0)->child(0)->role(), QAccessible::Notification);
        QCOMPARE(bars.at(0)->child(0)->parent(), bars.at(0));
    }

    void aScreenReadersClickOnAShownAnswerSquareIsItsCells() {
        setPuzzle(1);
        press("Command2");
        chooseByAction(YELLOW);
        actOn(QStringLiteral("Picture3_3"));  // cell 3's answer is yellow
        QCOMPARE(accessibleOf(cellName(3))->text(QAccessible::Description), QStringLiteral("黄"));
        QCOMPARE(textBox("Text2")->text(), QStringLiteral("0"));
        actOn(QStringLiteral("Picture3_3"));  // filled: a miss, as a click on the cell is
        QCOMPARE(textBox("Text2")->text(), QStringLiteral("1"));
        QCOMPARE(beeper_.count, 1);

        // At the square's middle assistive technology finds the square while
        // it shows, where the mouse's click goes, and the cell once it hides.
        const QPoint middle = named(QStringLiteral("Picture3_3"))->mapToGlobal(QPoint(12, 12));
        const auto foundAt = [this](QPoint point) {
            QAccessibleInterface* found = accessibleOf(QStringLiteral("Form1"));
            while (QAccessibleInterface* inner = found->childAt(point.x(), point.y())) found = inner;
            return found;
        };
        QCOMPARE(foundAt(middle), accessibleOf(QStringLiteral("Picture3_3")));
        press("Command2");
        QCOMPARE(foundAt(middle), accessibleOf(cellName(3)));
    }

    void theGameWritesItsTextBoxesUntold() {
        setPuzzle(1);
        textChanges().clear();  // the test's own write into the number box
        tick();
        tick();
        chooseByAction(RED);
        actOn(cellName(0));  // a miss
        press("Command3");
        QCOMPARE(take(textChanges()), QStringList());
        QAccessibleTextInterface* time = accessibleOf(QStringLiteral("Text3"))->textInterface();
        QCOMPARE(time->text(0, time->characterCount()), QStringLiteral(" 0: 0: 2"));
        QAccessibleTextInterface* misses = accessibleOf(QStringLiteral("Text2"))->textInterface();
        QCOMPARE(misses->text(0, misses->characterCount()), QStringLiteral("1"));

        // What the player types is told as Qt tells it.
        textBox("Text2")->setFocus();
        QTest::keyClick(textBox("Text2"), Qt::Key_5);
        QVERIFY(take(textChanges()).contains(QStringLiteral("Text2")));
    }

    void aTextBoxIsReadWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one digit") << "1";
        QTest::newRow("the time") << " 0: 0: 7";
    }

    void aTextBoxIsReadWhole() {
        // One run of attributes over the whole text: Orca joins the runs into
        // the line it reads, and dropped the last character of runs of none.
        QFETCH(QString, text);
        textBox("Text3")->setText(text);
        QAccessibleTextInterface* box = accessibleOf(QStringLiteral("Text3"))->textInterface();
        for (int offset = 0; offset < text.size(); ++offset) {
            int start = -1, end = -1;
            QCOMPARE(box->attributes(offset, &start, &end), QString());
            QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(text.size())));
        }
        int start = -1, end = -1;
        QCOMPARE(box->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
        // Each character where the box draws it, left to right.
        const QRect boxOnScreen(textBox("Text3")->mapToGlobal(QPoint(0, 0)), textBox("Text3")->size());
        const QRect last = box->characterRect(static_cast<int>(text.size()) - 1);
        QVERIFY(boxOnScreen.contains(last));
        QVERIFY(box->characterRect(0).left() <= last.left());
        QCOMPARE(box->characterRect(static_cast<int>(text.size())), QRect());
    }

    void tabIntoATextBoxTellsOnlyOfTheFocus() {
        // Qt selects a text box's text as Tab brings the focus and lets the
        // selection go as it leaves; Orca would read the text for the
        // selection and again for the focus, and say "unselected" after.
        setPuzzle(1);  // the miss box shows 0
        textChanges().clear();
        named(QStringLiteral("Command4"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), textBox("Text1"));
        QVERIFY(textBox("Text1")->hasSelectedText());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), textBox("Text2"));
        QVERIFY(!textBox("Text1")->hasSelectedText());
        QCOMPARE(take(textChanges()), QStringList({"Text1 focused", "Text2 focused"}));
    }
};

QTEST_MAIN(WindowToldTest)
#include "window_told_test.moc"
