// The player's aids in the window's context menu: where the menu opens and
// where it does not, a switch taking effect at once without touching the
// game, kept in the user's settings only once the player turns one, and
// found again at the next start.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "aids_menu.h"
#include "fonts.h"
#include "main_window.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::FreshWindowTest;

namespace {

const QString MARKS = QStringLiteral("色に字を添える");
const QString KEYBOARD = QStringLiteral("キーボードで遊ぶ");

enum class Opened { AidsMenu, OwnMenu, Nothing };

// What the game holds and the window shows of it, to compare before and after.
QStringList stateOf(const MainWindow& window) {
    const PuzzleGame& game = window.game();
    QStringList state;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        state << QStringLiteral("%1 %2 %3").arg(game.cellColour(cell).value).arg(game.answerColour(cell).value).arg(game.answerVisible(cell));
    }
    state << QString::number(game.swatchColour().value) << QString::number(game.selectedSlot())
          << QString::number(game.missCount()) << QString::number(game.emptyCellCount())
          << QString::fromStdString(game.statusText()) << QString::fromStdString(game.timeBoxText())
          << QString::number(game.clock().running());
    for (const char* box : {"Text1", "Text2", "Text3"}) state << window.findChild<QLineEdit*>(QLatin1String(box))->text();
    return state;
}

}  // namespace

class WindowAidsTest : public FreshWindowTest {
    Q_OBJECT

    void restart() { open(); }
    Opened opened() const {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) return Opened::Nothing;
        return qobject_cast<AidsMenu*>(popup) ? Opened::AidsMenu : Opened::OwnMenu;
    }
    void closeMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // Right-clicks the window's background and clicks the switch's item.
    void turn(const QString& label) {
        QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(29, 324));
        auto* menu = qobject_cast<AidsMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (QAction* item : menu->actions()) {
            if (item->text() == label) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                QCOMPARE(opened(), Opened::Nothing);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no item ") + label));
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init() {
        startFresh();
        open();
    }
    void cleanup() {
        closeMenus();
        finish();
    }

    void theMenuHoldsBothSwitchesUnderTheirHeading() {
        QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(29, 324));
        auto* menu = qobject_cast<AidsMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList items;
        for (const QAction* item : menu->actions()) {
            items << (item->isSeparator() ? QStringLiteral("heading ") : item->isChecked() ? QStringLiteral("on ") : QStringLiteral("off ")) + item->text();
            QCOMPARE(item->isCheckable(), !item->isSeparator());
        }
        QCOMPARE(items, QStringList({QStringLiteral("heading 遊び方の補助"), QStringLiteral("off ") + MARKS, QStringLiteral("off ") + KEYBOARD}));
        QCOMPARE(menu->title(), QStringLiteral("遊び方の補助"));
    }

    void theMenuOpensOnTheBackgroundAndFromTheKeyboard_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("where");  // an element, or a point of the window as "x,y"
        QTest::addColumn<int>("expected");
        QTest::newRow("right click on the window") << "mouse" << "29,324" << int(Opened::AidsMenu);
        QTest::newRow("right click on a label") << "mouse" << "Label8" << int(Opened::AidsMenu);
        QTest::newRow("right click on a button") << "mouse" << "Command2" << int(Opened::AidsMenu);
        QTest::newRow("right click on a cell") << "mouse" << "Picture1_6" << int(Opened::Nothing);
        QTest::newRow("right click on a palette box") << "mouse" << "Picture2_3" << int(Opened::Nothing);
        QTest::newRow("right click on a grid bar") << "mouse" << "Picture5_0" << int(Opened::Nothing);
        QTest::newRow("right click on a text box") << "mouse" << "Text1" << int(Opened::OwnMenu);
        QTest::newRow("Menu key on a cell") << "menu key" << "Picture1_0" << int(Opened::AidsMenu);
        QTest::newRow("Menu key on an answer square") << "menu key" << "Picture3_0" << int(Opened::AidsMenu);
        QTest::newRow("Menu key on a button") << "menu key" << "Command1" << int(Opened::AidsMenu);
        QTest::newRow("Menu key in a text box") << "menu key" << "Text2" << int(Opened::OwnMenu);
        QTest::newRow("Shift+F10 on the swatch") << "shift+F10" << "Picture2_9" << int(Opened::AidsMenu);
        QTest::newRow("Shift+F10 in a text box") << "shift+F10" << "Text1" << int(Opened::Nothing);
    }

    void theMenuOpensOnTheBackgroundAndFromTheKeyboard() {
        QFETCH(QString, how);
        QFETCH(QString, where);
        QFETCH(int, expected);
        QWidget* element = named(where);
        if (how == QLatin1String("mouse")) {
            const QStringList xy = where.split(u',');
            const QPoint point = element ? element->mapTo(&window(), QPoint(2, element->height() / 2))
                                         : QPoint(xy.value(0).toInt(), xy.value(1).toInt());
            if (element) QCOMPARE(window().childAt(point), element);
            QTest::mouseClick(handle(), Qt::RightButton, {}, point);
        } else {
            element->setFocus();
            if (how == QLatin1String("menu key")) {
                // The Menu key, as the window system hands it on after its key press.
                QTest::keyClick(handle(), Qt::Key_Menu);
                QWindowSystemInterface::handleContextMenuEvent(handle(), false, QPoint(), QPoint(), Qt::NoModifier);
                QWindowSystemInterface::flushWindowSystemEvents();
            } else {
                QTest::keyClick(handle(), Qt::Key_F10, Qt::ShiftModifier);
            }
        }
        QCOMPARE(int(opened()), expected);
        QCOMPARE(window().game().missCount(), 0);
    }

    void aSwitchTakesEffectAtOnceAndChangesNothingOfTheGame() {
        // Mid-game: puzzle 1 set, blue chosen, a miss, the answers shown, typing in the miss box.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(468, 60));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(76, 324));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(35, 27));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(468, 108));
        qobject_cast<QLineEdit*>(named(QStringLiteral("Text2")))->setText(QStringLiteral("typed"));
        auto* timer = window().findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        const QStringList before = stateOf(window());
        const int remaining = timer->remainingTime();

        turn(MARKS);
        QVERIFY(window().aids().colourMarks);
        turn(KEYBOARD);
        QVERIFY(window().aids().keyboardPlay);
        QCOMPARE(stateOf(window()), before);
        QVERIFY(timer->isActive());
        QVERIFY2(timer->remainingTime() <= remaining, "the timer was started again");  // not re-armed
        QCOMPARE(subject().beeper().count, 1);

        // At once: the next key plays.
        named(QStringLiteral("Picture1_0"))->setFocus();
        QTest::keyClick(handle(), Qt::Key_3);
        QCOMPARE(window().game().swatchColour(), ColourValue{0x0000FFFF});
        turn(KEYBOARD);
        QTest::keyClick(handle(), Qt::Key_1);
        QCOMPARE(window().game().swatchColour(), ColourValue{0x0000FFFF});
    }

    void nothingIsWrittenUntilTheFirstSwitch() {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(468, 60));
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(35, 27));
        QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(29, 324));
        QCOMPARE(opened(), Opened::AidsMenu);
        QTest::keyClick(handle(), Qt::Key_Escape);
        QCOMPARE(opened(), Opened::Nothing);
        restart();
        subject().close();
        QCOMPARE(subject().settings().files(), QStringList());

        open();
        turn(KEYBOARD);
        QCOMPARE(subject().settings().files(), QStringList({QStringLiteral("kuorina"), QStringLiteral("kuorina/kuorina.conf")}));
    }

    void aSwitchIsFoundAgainAtTheNextStart() {
        turn(MARKS);
        restart();
        QCOMPARE(subject().settings().windowSettingsText(), QStringLiteral("[General]\ncolourMarks=true\n"));
        QVERIFY(window().aids().colourMarks);
        QVERIFY(!window().aids().keyboardPlay);
        turn(KEYBOARD);
        turn(MARKS);
        restart();
        QCOMPARE(subject().settings().windowSettingsText(), QStringLiteral("[General]\ncolourMarks=false\nkeyboardPlay=true\n"));
        QVERIFY(!window().aids().colourMarks);
        QVERIFY(window().aids().keyboardPlay);
        // The menu shows them as they are.
        QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(29, 324));
        QStringList checked;
        for (const QAction* item : QApplication::activePopupWidget()->actions()) {
            if (item->isChecked()) checked << item->text();
        }
        QCOMPARE(checked, QStringList{KEYBOARD});
    }

    void aFileEditedByHandTurnsNothingOnButWhatASwitchWrites() {
        subject().close();
        subject().settings().write(QStringLiteral("[General]\ncolourMarks=yes\nkeyboardPlay=1\n"));
        open();
        QCOMPARE(window().aids(), PlayerAids{});
        subject().settings().write(QStringLiteral("[General]\ncolourMarks=true\nkeyboardPlay=true\n"));
        restart();
        QCOMPARE(window().aids(), (PlayerAids{true, true}));
    }

    void aSwitchThatCannotBeKeptIsSaidAndHoldsTillTheEnd() {
        // A settings folder under a plain file can never be made.
        QTemporaryDir place;
        QFile blocker(place.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
        QString said;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&said] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible()) continue;
                said = box->windowTitle() + u'|' + box->text();
                box->accept();
            }
        });
        answer.start(20);
        turn(MARKS);
        QCOMPARE(said, QStringLiteral("クオリナ|この切り替えを保存できませんでした。次に起動したときは元に戻ります。"));
        QVERIFY(window().aids().colourMarks);
    }
};

QTEST_MAIN(WindowAidsTest)
#include "window_aids_test.moc"
