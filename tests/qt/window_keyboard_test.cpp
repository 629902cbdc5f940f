// The window played from the keyboard alone, keys going through Qt's own
// input path (the window system's events): keyboard play switched on from
// its menu, a whole game from the opening focus, the arrows' edges, the
// focus ring as the window draws it, Enter on the push buttons, and the
// boxes ignoring keys while keyboard play is off.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

#include "fonts.h"
#include "main_window.h"
#include "window_test_support.h"
#include "written_puzzles.h"

using namespace kuorina;
using kuorina::testing::FreshWindowTest;
using kuorina::testing::WRITTEN_EMPTY_RGB;
using kuorina::testing::WRITTEN_PALETTE_RGB;
using kuorina::testing::WRITTEN_PUZZLES;

namespace {

const QString NEW_GAME = QStringLiteral("お手つきは１０回までです。");
const QString TOO_MANY_MISSES = QStringLiteral("お手つきを１０回したのでやり直しです。");
const QString KEYBOARD_PLAY_ON = QStringLiteral("[General]\nkeyboardPlay=true\n");

QRgb written(int number) { return 0xFF000000u | WRITTEN_PALETTE_RGB[static_cast<std::size_t>(number - 1)]; }
constexpr QRgb EMPTY = 0xFF000000u | WRITTEN_EMPTY_RGB;
constexpr QRgb BLACK = 0xFF000000u;
constexpr QRgb WHITE = 0xFFFFFFFFu;

}  // namespace

class WindowKeyboardTest : public FreshWindowTest {
    Q_OBJECT

    QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    QString text(const char* name) const { return named<QLineEdit>(QLatin1String(name))->text(); }
    QString status() const { return named<QLabel>(QStringLiteral("Label3"))->text(); }
    QRgb colourOf(const QString& name) const { return named(name)->palette().color(QPalette::Window).rgba(); }
    QRgb cellColour(int cell) const { return colourOf(QStringLiteral("Picture1_%1").arg(cell)); }
    QRgb swatch() const { return colourOf(QStringLiteral("Picture2_9")); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(handle(), key, modifiers); }
    void keys(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) this->key(key, modifiers);
    }
    // A key held long enough to repeat, as the window system sends it.
    void hold(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
        using Delivery = QWindowSystemInterface::SynchronousDelivery;
        QWindowSystemInterface::handleKeyEvent<Delivery>(handle(), QEvent::KeyPress, key, modifiers, text);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QWindowSystemInterface::handleKeyEvent<Delivery>(handle(), QEvent::KeyRelease, key, modifiers, text, true);
            QWindowSystemInterface::handleKeyEvent<Delivery>(handle(), QEvent::KeyPress, key, modifiers, text, true);
        }
        QWindowSystemInterface::handleKeyEvent<Delivery>(handle(), QEvent::KeyRelease, key, modifiers, text);
    }
    // From the focused cell to another by arrows alone.
    void arrowTo(int cell) {
        const QString from = focused();
        QVERIFY2(from.startsWith(QLatin1String("Picture1_")), qPrintable(from));
        const int at = from.mid(9).toInt();
        const int down = cell / 5 - at / 5, right = cell % 5 - at % 5;
        keys(down > 0 ? Qt::Key_Down : Qt::Key_Up, std::abs(down));
        keys(right > 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(right));
        QCOMPARE(focused(), QStringLiteral("Picture1_%1").arg(cell));
    }
    void tick() { QVERIFY(QMetaObject::invokeMethod(window().findChild<QTimer*>(QStringLiteral("Timer1")), "timeout")); }

    // The pixel of the window as it draws itself now.
    QRgb pixel(QPoint point) const { return window().grab().toImage().pixel(point); }

private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init() { startFresh(); }
    void cleanup() { finish(); }

    void aWholeGameByKeysAlone() {
        open();
        QCOMPARE(focused(), QStringLiteral("Picture1_0"));

        // Keyboard play switched on from the window's menu: its second item.
        key(Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        keys(Qt::Key_Down, 2);
        key(Qt::Key_Return);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(window().aids().keyboardPlay);
        QVERIFY(!window().aids().colourMarks);
        QCOMPARE(focused(), QStringLiteral("Picture1_0"));

        // Puzzle 3, typed into the number box: 25 cells with their answer
        // squares and the 6 palette boxes, then the 4 buttons, lie before it.
        keys(Qt::Key_Tab, 60);
        QCOMPARE(focused(), QStringLiteral("Text1"));
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_3);  // a digit in a text box is typed, not a colour
        QCOMPARE(text("Text1"), QStringLiteral("3"));
        QCOMPARE(swatch(), EMPTY);
        keys(Qt::Key_Tab, 4, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("Command1"));
        key(Qt::Key_Return);
        QCOMPARE(status(), NEW_GAME);
        const auto& puzzle = WRITTEN_PUZZLES[2];
        QCOMPARE(cellColour(4), written(puzzle.givenAt(4)));

        // Back onto the board: the swatch, the palette, then the last cell
        // (the answer squares are hidden now, out of the Tab order).
        keys(Qt::Key_Tab, 7, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("Picture1_24"));

        // Cyan chosen on the palette by arrows and Space, and placed.
        QCOMPARE(puzzle.solutionAt(24), 5);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Picture2_0"));
        keys(Qt::Key_Right, 4);
        QCOMPARE(focused(), QStringLiteral("Picture2_4"));
        key(Qt::Key_Space);
        QCOMPARE(swatch(), written(5));
        keys(Qt::Key_Tab, 5, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("Picture1_24"));
        key(Qt::Key_Space);
        QCOMPARE(cellColour(24), written(5));
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QCOMPARE(subject().beeper().count, 0);

        // Wrong: Enter on the cell now filled, then red (1) on an empty cell whose answer is blue.
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(text("Text2"), QStringLiteral("1"));
        arrowTo(22);
        QCOMPARE(puzzle.solutionAt(22), 2);
        key(Qt::Key_1);
        QCOMPARE(swatch(), written(1));
        key(Qt::Key_Space);
        QCOMPARE(cellColour(22), EMPTY);
        QCOMPARE(text("Text2"), QStringLiteral("2"));
        QCOMPARE(subject().beeper().count, 2);

        // The answers shown with 解答を見る; a shown answer square takes the
        // key and does nothing, and its cell still takes the colour.
        keys(Qt::Key_Tab, 10);
        QCOMPARE(focused(), QStringLiteral("Command2"));
        key(Qt::Key_Space);
        QVERIFY(named(QStringLiteral("Picture3_22"))->isVisibleTo(&window()));
        keys(Qt::Key_Tab, 9, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("Picture1_24"));
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        QCOMPARE(focused(), QStringLiteral("Picture1_22"));
        key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Picture3_22"));
        key(Qt::Key_Space);
        QCOMPARE(text("Text2"), QStringLiteral("2"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_2);
        key(Qt::Key_Space);
        QCOMPARE(cellColour(22), written(2));
        QCOMPARE(text("Text2"), QStringLiteral("2"));

        // Eight more on the filled cell: the tenth miss ends the game.
        for (int miss = 3; miss <= 10; ++miss) {
            key(Qt::Key_Space);
            QCOMPARE(text("Text2"), QString::number(miss));
        }
        QCOMPARE(status(), TOO_MANY_MISSES);
        QCOMPARE(subject().beeper().count, 10);

        // A new game with 問題セット, solved with the digits, two seconds in.
        keys(Qt::Key_Tab, 12);
        QCOMPARE(focused(), QStringLiteral("Command1"));
        key(Qt::Key_Space);
        QCOMPARE(status(), NEW_GAME);
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        keys(Qt::Key_Tab, 7, Qt::ShiftModifier);
        tick();
        tick();
        for (int cell = 24; cell >= 0; --cell) {
            if (puzzle.givenAt(cell) != 0) continue;
            arrowTo(cell);
            key(static_cast<Qt::Key>(Qt::Key_0 + puzzle.solutionAt(cell)));
            key(Qt::Key_Space);
            QCOMPARE(cellColour(cell), written(puzzle.solutionAt(cell)));
        }
        QCOMPARE(status(), QStringLiteral("正解です。時間は 0: 0: 2でした。"));
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QCOMPARE(subject().beeper().count, 11);  // the success
        QCOMPARE(subject().settings().windowSettingsText(), QStringLiteral("[General]\nkeyboardPlay=true\n"));
    }

    void arrowsStopAtTheEdges_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("arrow");
        QTest::addColumn<QString>("to");
        QTest::newRow("left from the first cell") << "Picture1_0" << Qt::Key_Left << "Picture1_0";
        QTest::newRow("up from the first cell") << "Picture1_0" << Qt::Key_Up << "Picture1_0";
        QTest::newRow("down from the last cell") << "Picture1_24" << Qt::Key_Down << "Picture1_24";
        QTest::newRow("right from a row's end") << "Picture1_9" << Qt::Key_Right << "Picture1_9";
        QTest::newRow("right from a row's start") << "Picture1_10" << Qt::Key_Right << "Picture1_11";
        QTest::newRow("up from the centre") << "Picture1_12" << Qt::Key_Up << "Picture1_7";
        QTest::newRow("down from an answer square") << "Picture3_6" << Qt::Key_Down << "Picture1_11";
        QTest::newRow("left from red") << "Picture2_0" << Qt::Key_Left << "Picture2_0";
        QTest::newRow("up from red") << "Picture2_0" << Qt::Key_Up << "Picture2_0";
        QTest::newRow("right from cyan to the swatch") << "Picture2_4" << Qt::Key_Right << "Picture2_9";
        QTest::newRow("right from the swatch") << "Picture2_9" << Qt::Key_Right << "Picture2_9";
        QTest::newRow("left from the swatch") << "Picture2_9" << Qt::Key_Left << "Picture2_4";
        // Elsewhere an arrow keeps what it did before: Qt's own step to the next button.
        QTest::newRow("down from a button") << "Command1" << Qt::Key_Down << "Command2";
    }

    void arrowsStopAtTheEdges() {
        QFETCH(QString, from);
        QFETCH(Qt::Key, arrow);
        QFETCH(QString, to);
        open(KEYBOARD_PLAY_ON);
        named(from)->setFocus();
        key(arrow);
        QCOMPARE(focused(), to);
    }

    void aKeyShowsTheFocusRingAndAClickHidesIt() {
        open(KEYBOARD_PLAY_ON);
        // Points on a ring: an element's left band, one pixel in from its
        // 2-pixel border, half-way down; and the pixel just outside that,
        // which keeps the element's colour.
        const auto ringAt = [](const QRect& element) { return QPoint(element.left() + 3, element.center().y()); };
        const QRect cell0(32, 24, 41, 41), cell1(80, 24, 41, 41), cell2(128, 24, 41, 41);
        const QRect blue(64, 312, 25, 25), setPuzzle(432, 40, 73, 41);
        const QRgb lightGreen = 0xFFC0FFC0;  // the legend's diagonal

        QCOMPARE(pixel(ringAt(cell0)), lightGreen);  // the opening focus shows nothing
        key(Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("Picture1_1"));
        QCOMPARE(pixel(ringAt(cell1)), BLACK);  // on the white of a plain cell
        QCOMPARE(pixel(ringAt(cell1) + QPoint(1, 0)), BLACK);
        QCOMPARE(pixel(ringAt(cell1) - QPoint(1, 0)), WHITE);
        QCOMPARE(pixel(ringAt(cell1) + QPoint(2, 0)), WHITE);

        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(130, 28));  // cell 2, outside its square
        QCOMPARE(focused(), QStringLiteral("Picture1_2"));
        QCOMPARE(pixel(ringAt(cell2)), WHITE);
        QCOMPARE(pixel(ringAt(cell1)), WHITE);

        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(36, 324));  // the red box
        QCOMPARE(pixel(ringAt(blue)), written(2));
        key(Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("Picture2_1"));
        QCOMPARE(pixel(ringAt(blue)), WHITE);  // white on blue

        keys(Qt::Key_Tab, 5);
        QCOMPARE(focused(), QStringLiteral("Command1"));
        QCOMPARE(pixel(ringAt(setPuzzle)), BLACK);  // black on the red face
        QCOMPARE(pixel(ringAt(setPuzzle) + QPoint(1, 0)), BLACK);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, setPuzzle.center());
        QCOMPARE(focused(), QStringLiteral("Command1"));
        QVERIFY(pixel(ringAt(setPuzzle)) != BLACK);
    }

    void withKeyboardPlayOffTheBoxesIgnoreKeys() {
        open();
        QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(468, 60));  // 問題セット: puzzle 1
        QCOMPARE(status(), NEW_GAME);
        const QImage before = window().grab().toImage();
        for (const QString& box : {QStringLiteral("Picture1_0"), QStringLiteral("Picture2_1"), QStringLiteral("Picture2_9")}) {
            named(box)->setFocus();
            for (Qt::Key ignored : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_1, Qt::Key_3,
                                    Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
                key(ignored);
                QCOMPARE(focused(), box);
            }
        }
        QCOMPARE(swatch(), EMPTY);
        QCOMPARE(text("Text2"), QStringLiteral("0"));
        QCOMPARE(subject().beeper().count, 0);
        named(QStringLiteral("Picture1_0"))->setFocus();
        QCOMPARE(window().grab().toImage(), before);  // no ring
    }

    void enterPressesAFocusedButtonOnceAStroke_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const char* button : {"Command1", "Command2", "Command3", "Command4"}) {
            QTest::addRow("%s, Return", button) << button << Qt::Key_Return << Qt::KeyboardModifiers();
            QTest::addRow("%s, keypad Enter", button) << button << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        }
        QTest::newRow("Command1, Space as ever") << "Command1" << Qt::Key_Space << Qt::KeyboardModifiers();
    }

    void enterPressesAFocusedButtonOnceAStroke() {
        QFETCH(QString, button);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        for (const QString& settings : {QString(), KEYBOARD_PLAY_ON}) {
            open(settings);
            auto* pushButton = named<QPushButton>(button);
            QSignalSpy clicks(pushButton, &QPushButton::clicked);
            pushButton->setFocus();
            this->key(key, modifiers);
            QCOMPARE(clicks.size(), 1);
            hold(key, modifiers);
            QCOMPARE(clicks.size(), 2);
            QCOMPARE(focused(), button);
        }
    }

    void enterInATextBoxKeepsWhatItDid() {
        open(KEYBOARD_PLAY_ON);
        QLineEdit* box = named<QLineEdit>(QStringLiteral("Text1"));
        QSignalSpy setPuzzle(named<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked);
        box->setFocus();
        key(Qt::Key_End);
        key(Qt::Key_2);
        key(Qt::Key_Return);
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(box->text(), QStringLiteral("12"));
        QCOMPARE(focused(), QStringLiteral("Text1"));
        QCOMPARE(setPuzzle.size(), 0);
        QCOMPARE(swatch(), EMPTY);
    }
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
