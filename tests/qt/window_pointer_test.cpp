// The mouse on the real window as a quick or unsteady hand moves it, through
// Qt's own input path (the window system's events, double clicks included):
// a click counts whatever element the press just before it went to, and a
// pointer that moves while held still clicks where it is released.
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <memory>

#include "fonts.h"
#include "main_window.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::CountingBeeper;
using kuorina::testing::frontAt;

namespace {

// Window points, worked out from the layout's twips (15 to a pixel) and
// checked against the element in front before each use. Cell 0 spans
// x 32-72, y 24-64, with a 2-pixel border; the bar after the first column
// starts at x 72; cell 0's answer square lies at x 42-66, y 34-58.
constexpr QPoint ON_THE_BAR_AFTER_CELL_0{74, 40};
constexpr QPoint CELL_0_BESIDE_THE_BAR{70, 40};
constexpr QPoint IN_ANSWER_SQUARE_0{43, 45};
constexpr QPoint CELL_0_RING_BESIDE_ITS_SQUARE{39, 45};
constexpr QPoint CELL_0_RING_LOW{39, 60};
// The red palette box spans x 32-56, y 312-336; the window's own background
// lies left of it.
constexpr QPoint BACKGROUND_LEFT_OF_RED{29, 324};
constexpr QPoint ON_RED{33, 324};

const QColor RED(0xFF, 0x00, 0x00);
const QColor YELLOW(0xFF, 0xFF, 0x00);

}  // namespace

class WindowPointerTest : public QObject {
    Q_OBJECT

    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;
    QWindow* handle_ = nullptr;

    QWidget* named(const QString& name) const { return window_->findChild<QWidget*>(name); }
    QString misses() const { return window_->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(); }
    QColor swatch() const { return named(QStringLiteral("Picture2_9"))->palette().color(QPalette::Window); }
    QString frontName(QPoint point) const {
        QWidget* front = frontAt(*window_, point);
        return front ? front->objectName() : window_->objectName();
    }
    void press(const char* button) {
        QTest::mouseClick(named(QLatin1String(button)), Qt::LeftButton);
    }
    // QTest keeps its clicks a double-click time apart, so that none pairs
    // by chance; a quick hand's next press comes a millisecond after the
    // last release.
    void quickClick(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(handle_, button, {}, point);
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void init() {
        window_ = std::make_unique<MainWindow>(beeper_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        handle_ = window_->windowHandle();
        QVERIFY(handle_ != nullptr);
        // Puzzle 1, yellow chosen: cell 0 is empty and its answer is cyan,
        // so a click there is a miss.
        press("Command1");
        QTest::mouseClick(named(QStringLiteral("Picture2_2")), Qt::LeftButton);
        QCOMPARE(swatch(), YELLOW);
    }

    void aClickCountsWhateverThePressBeforeItWentTo_data() {
        QTest::addColumn<bool>("answersShown");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QString>("firstElement");
        QTest::addColumn<Qt::MouseButton>("firstButton");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<QString>("secondElement");
        QTest::addColumn<QString>("misses");
        QTest::addColumn<QColor>("swatch");
        QTest::newRow("a bar, then the cell beside it")
            << false << ON_THE_BAR_AFTER_CELL_0 << "Picture10_0" << Qt::LeftButton << CELL_0_BESIDE_THE_BAR
            << "Picture1_0" << "1" << YELLOW;
        QTest::newRow("the window's background, then the red box")
            << false << BACKGROUND_LEFT_OF_RED << "Form1" << Qt::LeftButton << ON_RED << "Picture2_0" << "0" << RED;
        QTest::newRow("a shown answer square, then its cell's ring")
            << true << IN_ANSWER_SQUARE_0 << "Picture3_0" << Qt::LeftButton << CELL_0_RING_BESIDE_ITS_SQUARE
            << "Picture1_0" << "1" << YELLOW;
        QTest::newRow("a right click, then a left click on the same cell")
            << false << CELL_0_RING_LOW << "Picture1_0" << Qt::RightButton << CELL_0_RING_LOW << "Picture1_0"
            << "1" << YELLOW;
        // The second press of a box's own double click is no second click.
        QTest::newRow("a double click on a cell")
            << false << CELL_0_RING_LOW << "Picture1_0" << Qt::LeftButton << CELL_0_RING_LOW << "Picture1_0"
            << "1" << YELLOW;
    }

    void aClickCountsWhateverThePressBeforeItWentTo() {
        QFETCH(bool, answersShown);
        QFETCH(QPoint, first);
        QFETCH(QString, firstElement);
        QFETCH(Qt::MouseButton, firstButton);
        QFETCH(QPoint, second);
        QFETCH(QString, secondElement);
        QFETCH(QString, misses);
        QFETCH(QColor, swatch);
        if (answersShown) press("Command2");
        QCOMPARE(frontName(first), firstElement);
        QCOMPARE(frontName(second), secondElement);
        const int distance = (second - first).manhattanLength();
        QVERIFY2(distance <= QGuiApplication::styleHints()->mouseDoubleClickDistance(), "the two presses would not pair");

        QTest::mouseClick(handle_, firstButton, {}, first);
        quickClick(second);
        QCOMPARE(this->misses(), misses);
        QCOMPARE(this->swatch(), swatch);
    }

    void aPointerThatMovesWhileHeldClicksWhereItIsReleased() {
        const QPoint pressed = CELL_0_RING_LOW;
        const QPoint released = pressed + QPoint(-3, -14);  // still in cell 0's ring
        QCOMPARE(frontName(released), QStringLiteral("Picture1_0"));
        QTest::mousePress(handle_, Qt::LeftButton, {}, pressed);
        QTest::mouseMove(handle_, pressed + QPoint(1, -6));
        QTest::mouseMove(handle_, released);
        QTest::mouseRelease(handle_, Qt::LeftButton, {}, released);
        QCOMPARE(misses(), QStringLiteral("1"));
    }
};

QTEST_MAIN(WindowPointerTest)
#include "window_pointer_test.moc"
