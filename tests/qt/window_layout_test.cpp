// The built window against what its layout promises: bars over every
// boundary of the board, answer squares inside their cells, the palette's
// colours, the exact captions and fonts, and which element is in front.
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "box_widget.h"
#include "element_factory.h"
#include "fonts.h"
#include "main_window.h"
#include "palette.h"
#include "qt_colour.h"
#include "window_layout.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::CountingBeeper;
using kuorina::testing::frontAt;

class WindowLayoutTest : public QObject {
    Q_OBJECT

    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;

    QWidget* named(const QString& name) const { return window_->findChild<QWidget*>(name); }
    QRect cellRect(int row, int column) const {
        return named(QStringLiteral("Picture1_%1").arg(row * 5 + column))->geometry();
    }
    QList<QRect> barRects() const {
        static const QRegularExpression barName(QStringLiteral("^Picture(5|6|7|8|9|10|12|14)_\\d+$"));
        QList<QRect> rects;
        for (const QWidget* widget : window_->findChildren<QWidget*>(barName)) rects.append(widget->geometry());
        return rects;
    }

private slots:
    void initTestCase() {
        installFontSubstitutes();
        window_ = std::make_unique<MainWindow>(beeper_);
    }

    void windowHasItsCaptionAndClientArea() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("velmoギャラリー　クオリナ"));
        QCOMPARE(window_->geometry(), QRect(114, 110, 545, 644));
        QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    }

    void everyBoundaryBetweenCellsLiesUnderExactlyOneBar() {
        const QList<QRect> bars = barRects();
        QCOMPARE(bars.size(), 36);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                // The gap to the right and the gap below, each with the one
                // pixel of both cells' borders beside it.
                QList<QRect> boundaries;
                if (column < 4) {
                    const QRect left = cellRect(row, column), right = cellRect(row, column + 1);
                    boundaries.append(QRect(QPoint(left.right(), left.top()), QPoint(right.left(), left.bottom())));
                }
                if (row < 4) {
                    const QRect above = cellRect(row, column), below = cellRect(row + 1, column);
                    boundaries.append(QRect(QPoint(above.left(), above.bottom()), QPoint(above.right(), below.top())));
                }
                for (const QRect& boundary : boundaries) {
                    const auto covering = std::count_if(bars.begin(), bars.end(),
                                                        [&](const QRect& bar) { return bar.contains(boundary); });
                    QVERIFY2(covering == 1, qPrintable(QStringLiteral("cell (%1, %2): %3 bars over a boundary")
                                                           .arg(row).arg(column).arg(covering)));
                }
            }
        }
    }

    void everySquareWhereFourCellsMeetIsCovered() {
        const QList<QRect> bars = barRects();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QRect square(QPoint(cellRect(row, column).right() + 1, cellRect(row, column).bottom() + 1),
                                   QPoint(cellRect(row + 1, column + 1).left() - 1,
                                          cellRect(row + 1, column + 1).top() - 1));
                QCOMPARE(square.size(), QSize(7, 7));
                for (int y = square.top(); y <= square.bottom(); ++y) {
                    for (int x = square.left(); x <= square.right(); ++x) {
                        QVERIFY2(std::any_of(bars.begin(), bars.end(), [&](const QRect& bar) { return bar.contains(x, y); }),
                                 qPrintable(QStringLiteral("pixel (%1, %2) uncovered").arg(x).arg(y)));
                    }
                }
            }
        }
    }

    void answerSquaresLieInsideTheirCellsInterior() {
        for (int cell = 0; cell < 25; ++cell) {
            auto* box = qobject_cast<BoxWidget*>(named(QStringLiteral("Picture1_%1").arg(cell)));
            QWidget* square = named(QStringLiteral("Picture3_%1").arg(cell));
            QVERIFY(box && square);
            QCOMPARE(square->parentWidget(), box);
            QVERIFY(box->contentsRect().contains(square->geometry()));
            QCOMPARE(square->geometry(), QRect(box->contentsRect().topLeft() + QPoint(8, 8), QSize(25, 25)));
            QCOMPARE(box->size(), QSize(41, 41));
        }
    }

    void paletteBoxesShowThePalette() {
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            const QWidget* box = named(QStringLiteral("Picture2_%1").arg(slot));
            const ColourValue colour = PALETTE[static_cast<std::size_t>(slot)];
            QCOMPARE(box->palette().color(QPalette::Window), QColor(colour.red(), colour.green(), colour.blue()));
            QCOMPARE(box->geometry(), QRect(32 + 32 * slot, 312, 25, 25));
        }
        QCOMPARE(named(QStringLiteral("Picture2_9"))->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(named(QStringLiteral("Picture2_5")) == nullptr);
    }

    void captionsAreExact_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        const QChar wide(0x3000);
        QTest::newRow("Label1") << "Label1" << QString(QStringLiteral("第") + QString(4, wide) + QStringLiteral("問"));
        QTest::newRow("Label2") << "Label2" << QStringLiteral("使用する色（５色）");
        QTest::newRow("Label4") << "Label4" << QString(QStringLiteral("お手つき回数") + QString(4, wide) + QStringLiteral("回"));
        QTest::newRow("Label5") << "Label5" << QString(wide + QStringLiteral("選択色"));
        QTest::newRow("Label6") << "Label6"
                                << QString(wide + QStringLiteral("クオリナ(全10問）") + QString(4, u' ') + QString(11, wide) +
                                           QString(5, u' ') + wide + QStringLiteral("ルール") + QString(2, wide) +
                                           QStringLiteral("5X5の枠に5色の色が縦・横・対角線および中央の＋の５個のマスに"
                                                          "重複しないように１色ずつ入ります。"));
        QTest::newRow("Label7") << "Label7" << QStringLiteral("時間");
        QTest::newRow("Label8") << "Label8" << QString(QStringLiteral("velmoギャラリー") + wide + QStringLiteral("パズルコーナー"));
        QTest::newRow("Label9") << "Label9" << QStringLiteral("クオリナ");
        QTest::newRow("Label12") << "Label12" << QStringLiteral("ご意見ご感想はこちらまで");
        QTest::newRow("Command1") << "Command1" << QStringLiteral("問題セット");
        QTest::newRow("Command2") << "Command2" << QStringLiteral("解答を見る");
        QTest::newRow("Command3") << "Command3" << QStringLiteral("▲");
        QTest::newRow("Command4") << "Command4" << QStringLiteral("▼");
        QTest::newRow("Text1") << "Text1" << QStringLiteral("1");
        QTest::newRow("Text2") << "Text2" << QString();
        QTest::newRow("Label3") << "Label3" << QString();
    }

    void captionsAreExact() {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QWidget* widget = named(element);
        QVERIFY(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else {
            QCOMPARE(qobject_cast<QLineEdit*>(widget)->text(), text);
        }
    }

    void fontsAreAsDrawn_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Label1") << "Label1" << 21 << false << false;
        QTest::newRow("Label3") << "Label3" << 15 << true << false;
        QTest::newRow("Label4") << "Label4" << 15 << false << false;
        QTest::newRow("Label6") << "Label6" << 19 << true << false;
        QTest::newRow("Label8") << "Label8" << 24 << false << false;
        QTest::newRow("Label9") << "Label9" << 19 << false << true;
        QTest::newRow("Text1") << "Text1" << 19 << false << false;
        QTest::newRow("Text2") << "Text2" << 15 << false << false;
        QTest::newRow("Text3") << "Text3" << 24 << true << false;
    }

    void fontsAreAsDrawn() {
        QFETCH(QString, element);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont font = named(element)->font();
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        // The design face resolves to a Japanese Gothic face, not a Latin one.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Monapo"));
    }

    void theDesignFaceHoldsEveryCharacterOfTheLabels() {
        // Labels take no fallback face: a character missing from the face
        // would show as a box.
        const QStringList messages{QStringLiteral("お手つきは１０回までです。"),
                                   QStringLiteral("お手つきを１０回したのでやり直しです。"),
                                   QStringLiteral("正解です。時間は-1:-1:-1 0123456789でした。")};
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            const QFontMetrics metrics(label->font());
            const QStringList texts = label->objectName() == QLatin1String("Label3") ? messages : QStringList{label->text()};
            for (const QString& text : texts) {
                for (const char32_t character : text.toUcs4()) {
                    QVERIFY2(metrics.inFontUcs4(character),
                             qPrintable(label->objectName() + QStringLiteral(": U+") + QString::number(character, 16)));
                }
            }
        }
    }

    void narrowCaptionsStayOnOneLine_data() {
        QTest::addColumn<QString>("element");
        QTest::newRow("Label1") << "Label1";
        QTest::newRow("Label4") << "Label4";
        QTest::newRow("Label2") << "Label2";
        QTest::newRow("Label5") << "Label5";
    }

    void narrowCaptionsStayOnOneLine() {
        QFETCH(QString, element);
        auto* label = qobject_cast<QLabel*>(named(element));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
    }

    void labelsAndTextBoxesAreAlignedAsTheTableSays() {
        int centred = 0;
        int left = 0;
        for (const ElementSpec& element : windowElements()) {
            if (element.kind != ElementKind::Label && element.kind != ElementKind::TextBox) continue;
            QWidget* widget = named(elementObjectName(element.name, element.index));
            QVERIFY(widget);
            const Qt::Alignment shown = element.kind == ElementKind::Label ? qobject_cast<QLabel*>(widget)->alignment()
                                                                          : qobject_cast<QLineEdit*>(widget)->alignment();
            const Qt::Alignment expected = element.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
            QVERIFY2((shown & Qt::AlignHorizontal_Mask) == expected, qPrintable(widget->objectName()));
            ++(element.alignment == TextAlignment::Centre ? centred : left);
        }
        QVERIFY(centred > 0 && left > 0);  // both kinds were seen
    }

    void buttonsUseTheDefaultFont() {
        QCOMPARE(named(QStringLiteral("Command1"))->font(), QApplication::font(named(QStringLiteral("Command1"))));
    }

    void theFrontElementTakesThePoint_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("front");
        QTest::newRow("bar over the right edge of cell 0") << QPoint(72, 44) << "Picture10_0";
        QTest::newRow("bar over the right edge of the centre") << QPoint(168, 140) << "Picture14_1";
        QTest::newRow("frame over the top edge of cell 2") << QPoint(140, 24) << "Picture5_0";
        QTest::newRow("answer square inside cell 6") << QPoint(100, 92) << "Picture3_6";
        QTest::newRow("cell 6 around its answer square") << QPoint(84, 76) << "Picture1_6";
        QTest::newRow("Text1 over Label1") << QPoint(344, 62) << "Text1";
        QTest::newRow("Label1 beside Text1") << QPoint(300, 62) << "Label1";
        QTest::newRow("Command4 over the bottom of Command3") << QPoint(412, 64) << "Command4";
        QTest::newRow("Command3 above it") << QPoint(412, 63) << "Command3";
        QTest::newRow("Text2 over Label4") << QPoint(396, 116) << "Text2";
        QTest::newRow("swatch over the bottom of Label5") << QPoint(230, 304) << "Picture2_9";
        QTest::newRow("Label4 over the top of Label3") << QPoint(300, 144) << "Label4";
    }

    void theFrontElementTakesThePoint() {
        QFETCH(QPoint, point);
        QFETCH(QString, front);
        QWidget* widget = frontAt(*window_, point);
        // A line edit or button may answer through an inner widget.
        while (widget && widget->objectName().isEmpty()) widget = widget->parentWidget();
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), front);
    }

    void assistiveTechnologyCanReadTheBoard_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("cell 7") << "Picture1_7" << int(QAccessible::Cell) << QStringLiteral("2行3列のマス");
        QTest::newRow("red") << "Picture2_0" << int(QAccessible::Button) << QStringLiteral("使用する色：赤");
        QTest::newRow("blue") << "Picture2_1" << int(QAccessible::Button) << QStringLiteral("使用する色：青");
        QTest::newRow("yellow") << "Picture2_2" << int(QAccessible::Button) << QStringLiteral("使用する色：黄");
        QTest::newRow("green") << "Picture2_3" << int(QAccessible::Button) << QStringLiteral("使用する色：緑");
        QTest::newRow("cyan") << "Picture2_4" << int(QAccessible::Button) << QStringLiteral("使用する色：水色");
        QTest::newRow("swatch") << "Picture2_9" << int(QAccessible::Button) << QStringLiteral("選択色");
        QTest::newRow("step up") << "Command3" << int(QAccessible::Button) << QStringLiteral("問題番号を増やす");
        QTest::newRow("number box") << "Text1" << int(QAccessible::EditableText) << QStringLiteral("問題番号");
        // The status label is named by the message it shows, none at the start;
        // a notification, which screen readers speak wherever the focus is.
        QTest::newRow("status") << "Label3" << int(QAccessible::Notification) << QString();
        QTest::newRow("window") << "Form1" << int(QAccessible::Window) << QStringLiteral("velmoギャラリー　クオリナ");
        // The grid bars only draw the board's lines.
        QTest::newRow("frame") << "Picture6_1" << int(QAccessible::Separator) << QStringLiteral("盤の外枠");
        QTest::newRow("plus") << "Picture8_1" << int(QAccessible::Separator) << QStringLiteral("中央の＋の枠");
        QTest::newRow("line") << "Picture12_2" << int(QAccessible::Separator) << QStringLiteral("盤の区切り線");
    }

    void assistiveTechnologyCanReadTheBoard() {
        QFETCH(QString, element);
        QFETCH(int, role);
        QFETCH(QString, name);
        QWidget* widget = element == window_->objectName() ? window_.get() : named(element);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void focusReachesTheButtonsAndBoxesInOrder() {
        QWidget* start = named(QStringLiteral("Picture1_0"));
        QCOMPARE(window_->focusWidget(), start);
        QStringList reacting;
        QWidget* widget = start;
        do {
            if (qobject_cast<QPushButton*>(widget) || qobject_cast<QLineEdit*>(widget)) reacting << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != start && reacting.size() < 20);
        QCOMPARE(reacting, QStringList({"Command1", "Command2", "Command3", "Command4", "Text1", "Text2", "Text3"}));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
