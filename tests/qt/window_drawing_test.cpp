// What the window draws, read back from its pixels against the window
// written out by hand (tests/support/window_elements.tsv): the labels'
// colours, the grid bars, 問題セット's red face and the cover picture as
// designed; and with the colour marks on, each colour's mark in its ink.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <map>
#include <memory>

#include "expected_elements.h"
#include "fonts.h"
#include "main_window.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::ExpectedElement;
using kuorina::testing::expectedElements;
using kuorina::testing::FreshWindowTest;

namespace {

// A table colour, 0x00BBGGRR, as the screen shows it.
QRgb fromTable(const std::string& value) {
    const auto bgr = static_cast<std::uint32_t>(std::stoul(value, nullptr, 16));
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF), static_cast<int>(bgr >> 16 & 0xFF));
}

QRect rectOf(const ExpectedElement& element) { return {element.left, element.top, element.width, element.height}; }

QString nameOf(const ExpectedElement& element) {
    const QString name = QString::fromStdString(element.element);
    return element.index < 0 ? name : name + u'_' + QString::number(element.index);
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

constexpr QRgb BLACK = 0xFF000000u;
constexpr QRgb WHITE = 0xFFFFFFFFu;

}  // namespace

class WindowDrawingTest : public FreshWindowTest {
    Q_OBJECT

    QImage drawn() const { return window().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The points of `rect` where the element itself is in front.
    QList<QPoint> visiblePoints(const QRect& rect, const QString& name) const {
        QList<QPoint> points;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QWidget* front = window().childAt(x, y);
                if (front != nullptr && front->objectName() == name) points << QPoint(x, y);
            }
        }
        return points;
    }
    void click(QPoint point) { QTest::mouseClick(handle(), Qt::LeftButton, {}, point); }

private slots:
    void initTestCase() { installFontSubstitutes(); }
    void init() { startFresh(); }
    void cleanup() { finish(); }

    void labelsShowTheirColours() {
        open();
        const QImage image = drawn();
        const QPalette palette = QApplication::palette();
        int checked = 0;
        for (const ExpectedElement& label : expectedElements()) {
            if (label.kind != "label") continue;
            const QString name = nameOf(label);
            const QList<QPoint> points = visiblePoints(rectOf(label), name);
            QVERIFY2(!points.isEmpty(), qPrintable(name));
            std::map<QRgb, int> counts;
            for (const QPoint& point : points) ++counts[image.pixel(point)];
            const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
            const QRgb background = label.background == "default" ? palette.color(QPalette::Window).rgb() : fromTable(label.background);
            QVERIFY2(most->first == background, qPrintable(QStringLiteral("%1's background is %2").arg(name, QColor(most->first).name())));
            if (label.text.empty()) continue;
            // The text's own colour where its strokes cover (almost) whole pixels.
            const QRgb ink = label.foreground == "default" ? palette.color(QPalette::WindowText).rgb() : fromTable(label.foreground);
            const auto inked = std::count_if(points.begin(), points.end(), [&](QPoint p) { return near(image.pixel(p), ink, 0x30); });
            QVERIFY2(inked >= 10, qPrintable(QStringLiteral("%1: %2 pixels of its text colour %3").arg(name).arg(inked).arg(QColor(ink).name())));
            ++checked;
        }
        QCOMPARE(checked, 12);  // every label but the status, empty at the start
    }

    void theGridBarsShowTheirColours() {
        open();
        const QImage image = drawn();
        int bars = 0;
        for (const ExpectedElement& bar : expectedElements()) {
            if (bar.element.rfind("Picture", 0) != 0 || bar.role != "separator") continue;
            // Inside the bar's 2-pixel border, where it is in front.
            const QList<QPoint> points = visiblePoints(rectOf(bar).adjusted(2, 2, -2, -2), nameOf(bar));
            QVERIFY2(!points.isEmpty(), qPrintable(nameOf(bar)));
            for (const QPoint& point : points) {
                QVERIFY2(image.pixel(point) == fromTable(bar.background),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(nameOf(bar)).arg(point.x()).arg(point.y())));
            }
            ++bars;
        }
        QCOMPARE(bars, 36);
    }

    void theSetPuzzleButtonsFaceIsRed() {
        open();
        const QImage image = drawn();
        // Its whole face, down a line left of the caption: red, which the
        // style shades from a lighter top to a darker bottom.
        for (int y = 42; y <= 78; ++y) {
            const QRgb face = image.pixel(440, y);
            QVERIFY2(qRed(face) >= 0xF0 && qGreen(face) == qBlue(face) && qGreen(face) <= 0x90,
                     qPrintable(QStringLiteral("440,%1 is %2").arg(y).arg(QColor(face).name())));
        }
        // ▲ beside it keeps the window's face.
        QCOMPARE(QColor(image.pixel(404, 44)).red(), QColor(image.pixel(404, 44)).blue());
    }

    void theCoverIsDrawnAtItsOwnSizeFromTheTopLeftCutAtItsEdges() {
        open();
        const QImage image = drawn();
        const QImage cover = QImage(QStringLiteral(KUORINA_COVER_PNG)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(cover.size(), QSize(95, 134));
        // The box: 97 × 137 at 368, 240, its interior 93 × 133 inside a 2-pixel border.
        for (int y = 0; y < 133; ++y) {
            for (int x = 0; x < 93; ++x) {
                if (image.pixel(370 + x, 242 + y) != cover.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("cover pixel %1,%2 drawn as %3, not %4").arg(x).arg(y)
                                         .arg(QColor(image.pixel(370 + x, 242 + y)).name(), QColor(cover.pixel(x, y)).name())));
                }
            }
        }
        // Cut at the edges: the border beyond is drawn as every box's is
        // (the swatch's, 41 × 41 at 224, 304, the same pixels from its edge).
        for (int y = 10; y < 130; y += 10) {
            QCOMPARE(image.pixel(368 + 95, 240 + y), image.pixel(224 + 39, 304 + 20));
            QCOMPARE(image.pixel(368 + 96, 240 + y), image.pixel(224 + 40, 304 + 20));
        }
        QCOMPARE(image.pixel(368 + 50, 240 + 135), image.pixel(224 + 20, 304 + 39));
        QCOMPARE(image.pixel(368 + 50, 240 + 136), image.pixel(224 + 20, 304 + 40));
    }

    void eachColourShowsItsMarkInItsInk_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("setUp");  // what the player does first
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QRgb>("ink");       // 0: no mark
        QTest::addColumn<int>("markPixels");  // the mark's size in this box
        // Black on every colour but blue, where white contrasts more.
        QTest::newRow("red box") << "Picture2_0" << "" << qRgb(0xFF, 0, 0) << BLACK << 14;
        QTest::newRow("blue box") << "Picture2_1" << "" << qRgb(0, 0, 0xFF) << WHITE << 14;
        QTest::newRow("yellow box") << "Picture2_2" << "" << qRgb(0xFF, 0xFF, 0) << BLACK << 14;
        QTest::newRow("green box") << "Picture2_3" << "" << qRgb(0, 0xC0, 0) << BLACK << 14;
        QTest::newRow("cyan box") << "Picture2_4" << "" << qRgb(0, 0xFF, 0xFF) << BLACK << 14;
        QTest::newRow("the swatch before a colour") << "Picture2_9" << "" << qRgb(0xC0, 0xC0, 0xC0) << QRgb(0) << 23;
        QTest::newRow("the swatch, blue") << "Picture2_9" << "blue" << qRgb(0, 0, 0xFF) << WHITE << 23;
        QTest::newRow("a given blue cell") << "Picture1_1" << "puzzle 1" << qRgb(0, 0, 0xFF) << WHITE << 23;
        QTest::newRow("an empty cell") << "Picture1_0" << "puzzle 1" << qRgb(0xC0, 0xC0, 0xC0) << QRgb(0) << 23;
        QTest::newRow("a red cell placed") << "Picture1_2" << "puzzle 1, red on cell 2" << qRgb(0xFF, 0, 0) << BLACK << 23;
        QTest::newRow("a green answer shown") << "Picture3_6" << "puzzle 1, answers" << qRgb(0, 0xC0, 0) << BLACK << 14;
        QTest::newRow("the legend's diagonal cell") << "Picture1_0" << "legend hidden" << qRgb(0xC0, 0xFF, 0xC0) << BLACK << 23;
        QTest::newRow("the legend's plus cell") << "Picture1_7" << "legend hidden" << qRgb(0xFF, 0x80, 0xFF) << BLACK << 23;
        QTest::newRow("the legend's diagonal square") << "Picture3_0" << "" << qRgb(0xC0, 0xFF, 0xFF) << BLACK << 14;
        QTest::newRow("the legend's plus square") << "Picture3_7" << "" << qRgb(0xFF, 0xC0, 0xFF) << BLACK << 14;
        QTest::newRow("a plain cell of the legend") << "Picture1_1" << "legend hidden" << qRgb(0xFF, 0xFF, 0xFF) << QRgb(0) << 23;
    }

    void eachColourShowsItsMarkInItsInk() {
        QFETCH(QString, box);
        QFETCH(QString, setUp);
        QFETCH(QRgb, colour);
        QFETCH(QRgb, ink);
        QFETCH(int, markPixels);
        for (const bool marks : {false, true}) {
            startFresh();
            open(marks ? QStringLiteral("[General]\ncolourMarks=true\n") : QString());
            if (setUp.startsWith(QLatin1String("puzzle 1"))) click({468, 60});
            if (setUp == QLatin1String("blue")) click({76, 324});
            if (setUp.endsWith(QLatin1String("red on cell 2"))) {
                click({44, 324});
                click({130, 28});
            }
            if (setUp.endsWith(QLatin1String("answers")) || setUp == QLatin1String("legend hidden")) click({468, 108});

            QWidget* widget = window().findChild<QWidget*>(box);
            const QRect outer(widget->mapTo(&window(), QPoint()), widget->size());
            const QImage image = drawn();
            QCOMPARE(image.pixel(outer.topLeft() + QPoint(3, 3)), colour);  // the box's own colour, inside its border
            // The mark's square, centred, and the rest of the box's inside.
            const QRect mark(outer.center() - QPoint(markPixels / 2, markPixels / 2), QSize(markPixels + 1, markPixels + 1));
            int inked = 0, strayInk = 0;
            for (int y = outer.top() + 2; y < outer.bottom() - 1; ++y) {
                for (int x = outer.left() + 2; x < outer.right() - 1; ++x) {
                    const bool inkHere = ink != 0 && near(image.pixel(x, y), ink, 0x50);
                    if (mark.contains(x, y)) {
                        inked += inkHere;
                    } else if (inkHere && !widget->findChild<QWidget*>()) {
                        ++strayInk;
                    }
                }
            }
            const QRgb centre = image.pixel(outer.center());
            if (!marks || ink == 0) {
                QCOMPARE(inked, 0);
                // Nothing drawn on the colour where it has no mark.
                if (!widget->findChild<QWidget*>() || box.startsWith(QLatin1String("Picture2"))) {
                    for (int y = mark.top(); y <= mark.bottom(); ++y) {
                        for (int x = mark.left(); x <= mark.right(); ++x) QCOMPARE(image.pixel(x, y), colour);
                    }
                }
                (void)centre;
            } else {
                QVERIFY2(inked >= markPixels, qPrintable(QStringLiteral("%1 pixels of ink in the mark's square").arg(inked)));
                QCOMPARE(strayInk, 0);
            }
            subject().close();
        }
    }
};

QTEST_MAIN(WindowDrawingTest)
#include "window_drawing_test.moc"
