// Whole games played with the mouse on the real window: what each step
// shows, what it sounds, what a screen reader hears, and what the timer does.
#include <QAccessible>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "fonts.h"
#include "main_window.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "screen_reader_listener.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::centreOf;
using kuorina::testing::clickAt;
using kuorina::testing::CountingBeeper;
using namespace std::chrono_literals;

namespace {

QColor qColour(ColourValue colour) { return QColor(colour.red(), colour.green(), colour.blue()); }

const Puzzle& puzzle(int number) { return puzzleCatalogue()[static_cast<std::size_t>(number - 1)]; }

// What a screen reader says of each palette colour, by slot.
const QStringList SPOKEN_COLOURS{QStringLiteral("赤"), QStringLiteral("青"), QStringLiteral("黄"), QStringLiteral("緑"),
                                 QStringLiteral("水色")};

// The status label's accessible name at each name-changed event it sent:
// what a screen reader hears of the status.
QStringList& statusAnnouncements() {
    static QStringList announced;
    return announced;
}
// Its name at each time it showed again, which screen readers speak of a
// notification wherever the focus is.
QStringList& statusShowings() {
    static QStringList shown;
    return shown;
}
// The elements that told of a new description, in order.
QStringList& describedElements() {
    static QStringList described;
    return described;
}

void recordAccessibilityEvent(QAccessibleEvent* event) {
    if (!event->object()) return;
    const QString name = event->object()->objectName();
    if (name == QLatin1String("Label3") && event->type() == QAccessible::NameChanged) {
        statusAnnouncements().append(event->accessibleInterface()->text(QAccessible::Name));
    }
    if (name == QLatin1String("Label3") && event->type() == QAccessible::ObjectShow) {
        statusShowings().append(event->accessibleInterface()->text(QAccessible::Name));
    }
    if (event->type() == QAccessible::DescriptionChanged) describedElements().append(name);
}

const QString NEW_GAME = QStringLiteral("お手つきは１０回までです。");

}  // namespace

class WindowPlayTest : public QObject {
    Q_OBJECT

    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;

    template <typename Widget = QWidget>
    Widget* named(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }
    QWidget* cell(int index) const { return named(QStringLiteral("Picture1_%1").arg(index)); }
    QWidget* answerSquare(int index) const { return named(QStringLiteral("Picture3_%1").arg(index)); }
    QString text(const char* name) const { return named<QLineEdit>(QLatin1String(name))->text(); }
    QString status() const { return named<QLabel>(QStringLiteral("Label3"))->text(); }
    QString statusName() const {
        return QAccessible::queryAccessibleInterface(named(QStringLiteral("Label3")))->text(QAccessible::Name);
    }
    // The messages announced since the last look, each both named and shown
    // as a notification once.
    QStringList heardStatus() {
        const QStringList shown = std::exchange(statusShowings(), {});
        const QStringList named = std::exchange(statusAnnouncements(), {});
        return shown == named ? named : QStringList{QStringLiteral("named %1, shown %2").arg(named.join(u'|'), shown.join(u'|'))};
    }
    QAccessibleInterface* accessibleOf(const QString& name) const {
        QWidget* widget = name == window_->objectName() ? window_.get() : named(name);
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    QTimer* timer() const { return window_->findChild<QTimer*>(QStringLiteral("Timer1")); }
    QColor cellColour(int index) const { return cell(index)->palette().color(QPalette::Window); }

    void press(const char* button) { clickAt(*window_, centreOf(named(QLatin1String(button)), *window_)); }
    void setPuzzle(const QString& number) {
        named<QLineEdit>(QStringLiteral("Text1"))->setText(number);
        press("Command1");
    }
    void choose(int slot) { clickAt(*window_, centreOf(named(QStringLiteral("Picture2_%1").arg(slot)), *window_)); }
    // Just inside the cell's border, outside its answer square.
    void clickCell(int index) { clickAt(*window_, cell(index)->mapTo(window_.get(), QPoint(3, 3))); }
    void tick() { QVERIFY(QMetaObject::invokeMethod(timer(), "timeout")); }
    QString spokenDescription(const QString& name) const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named(name));
        return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("(no interface)");
    }

private slots:
    void initTestCase() {
        installFontSubstitutes();
        QVERIFY(kuorina::testing::listenLikeAScreenReader(recordAccessibilityEvent));
    }
    void init() {
        beeper_.count = 0;
        window_ = std::make_unique<MainWindow>(beeper_);
        statusAnnouncements().clear();
        statusShowings().clear();
        describedElements().clear();
    }

    void opensWithTheClockStopped() {
        QCOMPARE(text("Text3"), QStringLiteral("-1:-1:-1"));
        QVERIFY(!timer()->isActive());
        QCOMPARE(text("Text2"), QString());
        QCOMPARE(status(), QString());
        QCOMPARE(statusName(), QString());
        QCOMPARE(spokenDescription(QStringLiteral("Picture2_9")), QStringLiteral("未選択"));
        QVERIFY(answerSquare(1)->isVisibleTo(window_.get()));
        QCOMPARE(cellColour(0), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(cellColour(12), QColor(0xFF, 0x80, 0xFF));
    }

    void aPuzzleIsPlayedToItsEnd() {
        setPuzzle(QStringLiteral("1"));
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QCOMPARE(status(), NEW_GAME);
        QCOMPARE(statusName(), NEW_GAME);
        QCOMPARE(heardStatus(), QStringList{NEW_GAME});
        QCOMPARE(text("Text3"), QStringLiteral(" 0: 0: 0"));
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 1000);
        QCOMPARE(cellColour(1), qColour(PALETTE[1]));
        QCOMPARE(cellColour(0), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(!answerSquare(0)->isVisibleTo(window_.get()));

        tick();
        tick();
        QCOMPARE(text("Text3"), QStringLiteral(" 0: 0: 2"));

        const Puzzle& first = puzzle(1);
        for (int index = 0; index < 25; ++index) {
            if (first.givens[static_cast<std::size_t>(index)] != 0) continue;
            const int slot = first.solution[static_cast<std::size_t>(index)] - 1;
            choose(slot);
            clickCell(index);
            QCOMPARE(cellColour(index), qColour(PALETTE[static_cast<std::size_t>(slot)]));
        }
        QCOMPARE(beeper_.count, 1);  // the success, and no miss
        const QString solved = QStringLiteral("正解です。時間は 0: 0: 2でした。");
        QCOMPARE(status(), solved);
        QCOMPARE(statusName(), solved);
        QCOMPARE(heardStatus(), QStringList{solved});
        QCOMPARE(text("Text3"), QString());
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QVERIFY(!timer()->isActive());
    }

    void theTenthMissEndsTheGame() {
        setPuzzle(QStringLiteral("1"));
        choose(0);  // red; cell 0's answer is cyan
        QCOMPARE(heardStatus(), QStringList{NEW_GAME});
        for (int miss = 1; miss <= 10; ++miss) {
            clickCell(0);
            QCOMPARE(beeper_.count, miss);
            QCOMPARE(text("Text2"), QString::number(miss));
        }
        const QString over = QStringLiteral("お手つきを１０回したのでやり直しです。");
        QCOMPARE(status(), over);
        QCOMPARE(statusName(), over);
        QCOMPARE(heardStatus(), QStringList{over});
        QVERIFY(!timer()->isActive());
        QCOMPARE(text("Text3"), QStringLiteral(" 0: 0: 0"));

        // Cell 2's answer is red, but the game is over: nothing is placed.
        clickCell(2);
        QCOMPARE(beeper_.count, 10);
        QCOMPARE(cellColour(2), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(text("Text2"), QStringLiteral("10"));

        setPuzzle(QStringLiteral("1"));
        QVERIFY(timer()->isActive());
        clickCell(2);
        QCOMPARE(cellColour(2), qColour(PALETTE[0]));
        QCOMPARE(heardStatus(), QStringList{NEW_GAME});
    }

    void theSameMessageWrittenAgainIsHeardAgain() {
        setPuzzle(QStringLiteral("1"));
        setPuzzle(QStringLiteral("2"));
        QCOMPARE(heardStatus(), QStringList({NEW_GAME, NEW_GAME}));
        QCOMPARE(statusName(), NEW_GAME);
        press("Command2");  // writes no message
        QCOMPARE(heardStatus(), QStringList());
    }

    void aClickBetweenTicksLeavesTheNextTickWhereItWas() {
        setPuzzle(QStringLiteral("1"));
        QVERIFY(timer()->isActive());
        // 600 ms into the second, with no event handled meanwhile, a miss
        // writes the time box. Were that to re-arm the timer, the next tick
        // would be a whole second away, and clicking faster than once a
        // second would stop the clock.
        std::this_thread::sleep_for(600ms);
        choose(0);
        clickCell(0);
        QCOMPARE(text("Text2"), QStringLiteral("1"));
        QVERIFY(timer()->isActive());
        QVERIFY2(timer()->remainingTime() <= 400,
                 qPrintable(QStringLiteral("the next tick is %1 ms away").arg(timer()->remainingTime())));
    }

    void theAnswerButtonShowsAndHidesTheSolution() {
        press("Command2");  // before any puzzle: the legend's squares hide
        QVERIFY(!answerSquare(1)->isVisibleTo(window_.get()));
        press("Command2");
        QVERIFY(answerSquare(1)->isVisibleTo(window_.get()));

        setPuzzle(QStringLiteral("1"));
        press("Command2");
        for (int index = 0; index < 25; ++index) {
            QVERIFY(answerSquare(index)->isVisibleTo(window_.get()));
            const auto number = puzzle(1).solution[static_cast<std::size_t>(index)];
            QCOMPARE(answerSquare(index)->palette().color(QPalette::Window), qColour(PALETTE[number - 1u]));
        }
        // A click inside a shown answer square reaches no cell.
        choose(0);
        clickAt(*window_, centreOf(answerSquare(0), *window_));
        QCOMPARE(beeper_.count, 0);
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        // Around it, the cell still takes the click: a miss.
        clickCell(0);
        QCOMPARE(beeper_.count, 1);
        QVERIFY(timer()->isActive());
    }

    void screenReadersHearTheColoursOfTheCellsAndTheSwatch() {
        QCOMPARE(spokenDescription(QStringLiteral("Picture2_9")), QStringLiteral("未選択"));
        setPuzzle(QStringLiteral("1"));
        for (int index = 0; index < 25; ++index) {
            const int given = puzzle(1).givens[static_cast<std::size_t>(index)];
            QCOMPARE(spokenDescription(QStringLiteral("Picture1_%1").arg(index)),
                     given == 0 ? QStringLiteral("空き") : SPOKEN_COLOURS[given - 1]);
        }
        for (int slot = 0; slot < 5; ++slot) {
            choose(slot);
            QCOMPARE(spokenDescription(QStringLiteral("Picture2_9")), SPOKEN_COLOURS[slot]);
        }
        choose(2);
        clickCell(3);  // cell 3's answer is yellow: placed
        QCOMPARE(spokenDescription(QStringLiteral("Picture1_3")), SPOKEN_COLOURS[2]);
    }

    void typedTextInTheMissAndTimeBoxesStaysUntilTheGameWritesThem() {
        setPuzzle(QStringLiteral("1"));
        named<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("abc"));
        named<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("xyz"));
        choose(2);
        press("Command2");
        QCOMPARE(text("Text2"), QStringLiteral("abc"));
        QCOMPARE(text("Text3"), QStringLiteral("xyz"));
        tick();
        QCOMPARE(text("Text3"), QStringLiteral(" 0: 0: 1"));
        QCOMPARE(text("Text2"), QStringLiteral("abc"));
        clickCell(3);  // cell 3's answer is yellow: a correct placement
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QCOMPARE(beeper_.count, 0);
    }

    void theTextBoxesHaveNoLengthLimit() {
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            const QString longText(40000, u'９');
            named<QLineEdit>(QLatin1String(name))->setText(longText);
            QCOMPARE(text(name), longText);
        }
        press("Command1");  // a text that is no number names no puzzle
        QCOMPARE(status(), QStringLiteral("お手つきは１０回までです。"));
    }

    void aPaletteClickNeedsItsReleaseOverTheSameBoxWithThePrimaryButton() {
        QWidget* red = named(QStringLiteral("Picture2_0"));
        QWidget* swatch = named(QStringLiteral("Picture2_9"));
        QTest::mousePress(red, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(60, 5));  // released over the next box
        QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QTest::mouseClick(red, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        // The primary button down, another one up over the box: no click,
        // and the primary's own release later clicks nothing either.
        QTest::mousePress(red, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(red, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(swatch->palette().color(QPalette::Window), qColour(PALETTE[0]));

        // The same on a board cell: no click, so no miss.
        setPuzzle(QStringLiteral("1"));
        QTest::mousePress(cell(0), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(cell(0), Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(beeper_.count, 0);
        QCOMPARE(text("Text2"), QStringLiteral("0"));
    }

    void theNumberBoxTakesFullWidthInputAndTextsThatAreNoNumber() {
        QLineEdit* box = named<QLineEdit>(QStringLiteral("Text1"));
        box->clear();
        box->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１０"));
        QApplication::sendEvent(box, &commit);
        QCOMPARE(box->text(), QStringLiteral("１０"));
        press("Command1");
        QCOMPARE(cellColour(6), qColour(PALETTE[2]));  // puzzle 10's given at cell 6

        box->setText(QStringLiteral("12abc"));
        choose(0);
        clickCell(0);
        press("Command1");
        QCOMPARE(text("Text2"), QStringLiteral("0"));  // a fresh count and clock on the same board
        QCOMPARE(cellColour(6), qColour(PALETTE[2]));
        QCOMPARE(text("Text3"), QStringLiteral(" 0: 0: 0"));
    }

    void theStatusIsANotificationThoughQtMadeItsInterfaceEarly() {
        // Accessibility is on here, so the label's interface was made as
        // its text was first set, before it had its role.
        for (const auto& [element, role] : {std::pair{"Label3", QAccessible::Notification}, {"Form1", QAccessible::Window}}) {
            QAccessibleInterface* accessible = accessibleOf(QLatin1String(element));
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), role);
        }
        QVERIFY(accessibleOf(QStringLiteral("Label3"))->state().readOnly);  // as Qt's own for a label
    }

    void aPlacementTellsOnlyOfTheCellItPainted() {
        setPuzzle(QStringLiteral("1"));
        choose(2);
        describedElements().clear();
        clickCell(3);  // cell 3's answer is yellow: placed
        QCOMPARE(describedElements(), QStringList{QStringLiteral("Picture1_3")});
        choose(2);  // the same colour again: the swatch says nothing new
        QCOMPARE(describedElements(), QStringList{QStringLiteral("Picture1_3")});
    }

    void anAnswerSquareStandsBesideItsCellAndTellsOfItsColourWhileShown() {
        QAccessibleInterface* cell = accessibleOf(QStringLiteral("Picture1_6"));
        QAccessibleInterface* square = accessibleOf(QStringLiteral("Picture3_6"));
        // Not its cell's child, which a screen reader would read by it, shown
        // or not, but its row's, next after the cell.
        QCOMPARE(cell->childCount(), 0);
        QCOMPARE(cell->child(0), nullptr);
        QCOMPARE(cell->indexOfChild(square), -1);
        QAccessibleInterface* row = square->parent();
        QCOMPARE(cell->parent(), row);
        QCOMPARE(row->indexOfChild(square), row->indexOfChild(cell) + 1);
        QCOMPARE(row->child(row->indexOfChild(square)), square);
        QCOMPARE(square->text(QAccessible::Description), QStringLiteral("対角線の色"));  // what the legend marks there

        // Coloured as they hide, the squares tell nothing: only the cells do.
        setPuzzle(QStringLiteral("1"));
        QCoreApplication::processEvents();
        QVERIFY2(!describedElements().join(u' ').contains(QStringLiteral("Picture3_")), qPrintable(describedElements().join(u' ')));
        QCOMPARE(describedElements().size(), 25);

        // Shown, each tells of its colour, and is read by its own name and colour.
        describedElements().clear();
        press("Command2");
        QCoreApplication::processEvents();
        QCOMPARE(describedElements().size(), 25);
        QVERIFY(describedElements().contains(QStringLiteral("Picture3_6")));
        QCOMPARE(square->text(QAccessible::Name), QStringLiteral("2行2列のマスの解答"));
        QCOMPARE(square->text(QAccessible::Description), QStringLiteral("緑"));  // puzzle 1's answer at cell 6
        QCOMPARE(cell->childCount(), 0);

        // Hidden and shown again with nothing new, they tell nothing.
        describedElements().clear();
        press("Command2");
        press("Command2");
        QCoreApplication::processEvents();
        QCOMPARE(describedElements(), QStringList());
    }

    void assistiveTechnologyClicksTheBoxesAsTheMouseDoes() {
        QAccessibleInterface* yellow = accessibleOf(QStringLiteral("Picture2_2"));
        QAccessibleActionInterface* click = yellow->actionInterface();
        QVERIFY(click);
        QCOMPARE(click->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QCOMPARE(click->localizedActionName(QAccessibleActionInterface::pressAction()), QStringLiteral("クリック"));
        QCOMPARE(click->localizedActionDescription(QAccessibleActionInterface::pressAction()), QStringLiteral("クリック"));

        // A palette click is its press, then its click: the swatch takes the colour.
        setPuzzle(QStringLiteral("1"));
        click->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(named(QStringLiteral("Picture2_9"))->palette().color(QPalette::Window), qColour(PALETTE[2]));
        accessibleOf(QStringLiteral("Picture1_3"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(cellColour(3), qColour(PALETTE[2]));  // cell 3's answer is yellow
        QCOMPARE(spokenDescription(QStringLiteral("Picture1_3")), SPOKEN_COLOURS[2]);
        // A wrong one is a miss, as with the mouse.
        accessibleOf(QStringLiteral("Picture1_0"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(text("Text2"), QStringLiteral("1"));
        QCOMPARE(beeper_.count, 1);

        // Keys still do nothing on a box.
        QWidget* cell = this->cell(0);
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_Space);
        QTest::keyClick(cell, Qt::Key_Return);
        QCOMPARE(text("Text2"), QStringLiteral("1"));
    }

    void onlyTheBoxesAPlayerClicksOfferTheClick_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("offered");
        QTest::newRow("cell") << "Picture1_24" << true;
        QTest::newRow("palette box") << "Picture2_4" << true;
        QTest::newRow("swatch") << "Picture2_9" << true;
        QTest::newRow("answer square") << "Picture3_0" << true;  // its cell's click
        QTest::newRow("grid bar") << "Picture9_0" << false;
        QTest::newRow("cover picture") << "Picture4" << false;
    }

    void onlyTheBoxesAPlayerClicksOfferTheClick() {
        QFETCH(QString, element);
        QFETCH(bool, offered);
        QAccessibleInterface* accessible = accessibleOf(element);
        QVERIFY(accessible);
        const QStringList actions = accessible->actionInterface() ? accessible->actionInterface()->actionNames() : QStringList{};
        QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), offered);
        if (!offered) {
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());  // asked all the same
            QCOMPARE(text("Text2"), QString());
        }
    }

    void theStepButtonsMoveTheNumber_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("presses");  // ▲ (Command3) or ▼ (Command4), pressed with the mouse in turn
        QTest::addColumn<QStringList>("after");    // the box's text after each
        const QString up = QStringLiteral("Command3"), down = QStringLiteral("Command4");
        QTest::newRow("1 down") << "1" << QStringList{down} << QStringList{"1"};
        QTest::newRow("1 up") << "1" << QStringList{up} << QStringList{"2"};
        QTest::newRow("0 down") << "0" << QStringList{down} << QStringList{"1"};
        QTest::newRow("0 up") << "0" << QStringList{up} << QStringList{"1"};
        QTest::newRow("-5 down") << "-5" << QStringList{down} << QStringList{"1"};
        QTest::newRow("-5 up") << "-5" << QStringList{up} << QStringList{"-4"};
        QTest::newRow("2.5 down to 0.5, then 1") << "2.5" << QStringList{down, down, down} << QStringList{"1.5", "0.5", "1"};
        QTest::newRow("99 up to 100, which stays") << "99" << QStringList{up, up} << QStringList{"100", "100"};
        QTest::newRow("99.5 up to 100.5, then 100") << "99.5" << QStringList{up, up} << QStringList{"100.5", "100"};
        QTest::newRow("150 up to 100") << "150" << QStringList{up} << QStringList{"100"};
        QTest::newRow("150 down") << "150" << QStringList{down} << QStringList{"149"};
        QTest::newRow("full-width 5 up") << "５" << QStringList{up} << QStringList{"6"};
    }

    void theStepButtonsMoveTheNumber() {
        QFETCH(QString, before);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, after);
        named<QLineEdit>(QStringLiteral("Text1"))->setText(before);
        QStringList shown;
        for (const QString& button : presses) {
            press(qPrintable(button));
            shown << text("Text1");
        }
        QCOMPARE(shown, after);
    }
};

QTEST_MAIN(WindowPlayTest)
#include "window_play_test.moc"
