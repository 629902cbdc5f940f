// Every label, caption and text of the window whole at the desktop's scale
// and font size: run as the window opens at the standard 96 dots per inch,
// at twice the scale (QT_SCALE_FACTOR=2), at the font DPI a desktop sets for
// large text (Xft.dpi, on an X server), and with the desktop's font larger
// (KUORINA_TEST_FONT_POINTS). A label wraps at its width as designed; none
// may lose a line at its bottom, nor a one-line caption wrap.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <cstdio>
#include <memory>

#include "fonts.h"
#include "main_window.h"
#include "window_test_support.h"

#ifdef KUORINA_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

using namespace kuorina;
using kuorina::testing::CountingBeeper;
using kuorina::testing::PrivateSettings;

class WindowScaleTest : public QObject {
    Q_OBJECT

    PrivateSettings settings_;
    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;

    template <typename Widget = QWidget>
    Widget* named(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }

    // The height a text takes wrapped at the label's width, as the label draws it.
    static int wrappedHeight(const QLabel& label, const QString& text) {
        const QFontMetrics metrics(label.font(), &label);
        return metrics.boundingRect(QRect(0, 0, label.width(), 100000), int(label.alignment()) | Qt::TextWordWrap, text).height();
    }

private slots:
    void initTestCase() {
        installFontSubstitutes();
        window_ = std::make_unique<MainWindow>(beeper_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        qInfo("device pixels per pixel %.2f, logical DPI %.0f, button font %s",
              window_->devicePixelRatioF(), window_->screen()->logicalDotsPerInch(),
              qPrintable(named(QStringLiteral("Command1"))->font().toString()));
    }

    void everyLabelKeepsEveryLine() {
        // The status label holds each message the game writes, with a long time.
        const QStringList messages{QStringLiteral("お手つきは１０回までです。"), QStringLiteral("お手つきを１０回したのでやり直しです。"),
                                   QStringLiteral("正解です。時間は-32768:-32768:-32768でした。")};
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            const QStringList texts = label->objectName() == QLatin1String("Label3") ? messages : QStringList{label->text()};
            for (const QString& text : texts) {
                QVERIFY2(wrappedHeight(*label, text) <= label->height(),
                         qPrintable(QStringLiteral("%1 needs %2 of its %3 pixels for \"%4\"")
                                        .arg(label->objectName()).arg(wrappedHeight(*label, text)).arg(label->height()).arg(text)));
            }
        }
    }

    void oneLineCaptionsStayOnOneLine_data() {
        QTest::addColumn<QString>("element");
        for (const char* label : {"Label1", "Label2", "Label4", "Label5", "Label7", "Label8", "Label9", "Label12"}) {
            QTest::newRow(label) << label;
        }
    }

    void oneLineCaptionsStayOnOneLine() {
        QFETCH(QString, element);
        auto* label = named<QLabel>(element);
        const QFontMetrics metrics(label->font(), label);
        QCOMPARE(wrappedHeight(*label, label->text()), metrics.height());
    }

    void buttonCaptionsFitTheirFaces_data() {
        QTest::addColumn<QString>("element");
        for (const char* button : {"Command1", "Command2", "Command3", "Command4"}) QTest::newRow(button) << button;
    }

    void buttonCaptionsFitTheirFaces() {
        QFETCH(QString, element);
        auto* button = named<QPushButton>(element);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect face = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font(), button);
        QVERIFY2(metrics.horizontalAdvance(button->text()) <= face.width(),
                 qPrintable(QStringLiteral("%1 wide in %2").arg(metrics.horizontalAdvance(button->text())).arg(face.width())));
        QVERIFY(metrics.height() <= face.height());
    }

    void textBoxesShowTheirLongestTexts_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::newRow("the time at its start") << "Text3" << "-1:-1:-1";
        QTest::newRow("the time after an hour") << "Text3" << " 1: 0: 0";
        QTest::newRow("ten misses") << "Text2" << "10";
        QTest::newRow("puzzle 10") << "Text1" << "10";
    }

    void textBoxesShowTheirLongestTexts() {
        QFETCH(QString, element);
        QFETCH(QString, text);
        auto* box = named<QLineEdit>(element);
        // The room a line edit leaves for its text: its frame, and Qt's 2-pixel margin each side.
        const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        QVERIFY(QFontMetrics(box->font(), box).horizontalAdvance(text) <= room);
    }
};

// Before the application: the desktop's font DPI, as a desktop sets it in
// the X server's resources, and its font size.
int main(int argc, char* argv[]) {
#ifdef KUORINA_HAVE_X11
    // Held open to the end: a server whose last client leaves resets, and
    // forgets its resources.
    Display* display = nullptr;
    if (const QByteArray dpi = qgetenv("KUORINA_TEST_XFT_DPI"); !dpi.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::puts("no X display: skipped");
            return 77;
        }
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return 1;
        const QByteArray resources = "Xft.dpi:\t" + dpi + "\n";
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.constData()), static_cast<int>(resources.size()));
        XSync(display, False);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
    QApplication application(argc, argv);
    if (const int points = qEnvironmentVariableIntValue("KUORINA_TEST_FONT_POINTS"); points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    WindowScaleTest test;
    const int result = QTest::qExec(&test, argc, argv);
#ifdef KUORINA_HAVE_X11
    if (display != nullptr) XCloseDisplay(display);
#endif
    return result;
}

#include "window_scale_test.moc"
