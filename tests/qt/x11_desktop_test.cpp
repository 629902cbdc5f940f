// The program on a real X server (Xvfb): the bell that a beep rings, the
// caption, class and icon that the window hands to the window manager, keys
// through the server moving keyboard play's focus and ring and opening the
// aids' menu, and the real program closed as a window manager closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include "aids_menu.h"
#include "app_identity.h"
#include "main_window.h"
#include "system_beeper.h"
#include "window_layout.h"

namespace kuorina {
namespace {

using namespace std::chrono_literals;

// A second client of the server, that watches what the program sends it.
class Observer : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        int opcode = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        ASSERT_TRUE(XkbQueryExtension(display_, &opcode, &xkbEventBase_, &errorBase, &major, &minor));
        XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(display_, False);
    }

    void TearDown() override {
        if (!display_) return;
        setServerSoundsBell(true);
        XCloseDisplay(display_);
    }

    // A desktop that plays the bell itself turns the server's own bell off.
    void setServerSoundsBell(bool on) {
        XkbChangeEnabledControls(display_, XkbUseCoreKbd, XkbAudibleBellMask, on ? XkbAudibleBellMask : 0);
        XSync(display_, False);
    }

    bool bellArrivesWithin(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == xkbEventBase_ &&
                    reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

    std::vector<unsigned char> property(unsigned long window, const char* name) {
        const Atom atom = XInternAtom(display_, name, False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned char> bytes;
        if (XGetWindowProperty(display_, window, atom, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            // Xlib hands 32-bit items back as longs.
            const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
            bytes.assign(data, data + count * itemSize);
            XFree(data);
        }
        return bytes;
    }

    // The pixel the server holds at a point of a window, as 0xRRGGBB.
    unsigned long pixelAt(unsigned long window, int x, int y) {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Real input through the server, as a player's keyboard and mouse give it.
    static void xdotool(const QStringList& arguments) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(u' ').toStdString();
    }

    Display* display_ = nullptr;
    int xkbEventBase_ = 0;
};

using SystemBeeperOnX11 = Observer;

TEST_F(SystemBeeperOnX11, RingsTheBellThatTheDesktopSounds) {
    setServerSoundsBell(false);
    SystemBeeper beeper;
    EXPECT_EQ(beeper.route(), BeepRoute::PlatformBell);
    beeper.beep();
    EXPECT_TRUE(bellArrivesWithin(5s));
}

TEST_F(SystemBeeperOnX11, PlaysTheBellSoundWhenNoDesktopSoundsTheBell) {
    setServerSoundsBell(true);
    SystemBeeper beeper;
    if (!beeper.eventSoundAvailable()) {
        EXPECT_EQ(beeper.route(), BeepRoute::PlatformBell);
        GTEST_SKIP() << "libcanberra is not installed";
    }
    EXPECT_EQ(beeper.route(), BeepRoute::EventSound);
    beeper.beep();
    // The sound replaces the bell; it does not come on top of it.
    EXPECT_FALSE(bellArrivesWithin(300ms));
}

class SilentBeeper : public Beeper {
public:
    void beep() override {}
};

using WindowOnX11 = Observer;

TEST_F(WindowOnX11, CarriesItsExactCaptionClassAndIcon) {
    applyApplicationIdentity(*qApp);
    SilentBeeper beeper;
    MainWindow window(beeper);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const unsigned long id = window.winId();

    // Qt appends the application's display name to a caption that does not
    // end with it; this caption does, so it must arrive unchanged.
    const std::vector<unsigned char> name = property(id, "_NET_WM_NAME");
    EXPECT_EQ(std::string(name.begin(), name.end()), std::string(WINDOW_CAPTION));

    // WM_CLASS is the instance (the executable's base name) and the class,
    // which desktops match with the desktop entry's StartupWMClass.
    const std::vector<unsigned char> wmClass = property(id, "WM_CLASS");
    const std::string classText(wmClass.begin(), wmClass.end());
    EXPECT_EQ(classText.substr(classText.find('\0') + 1), std::string("kuorina\0", 8));

    // _NET_WM_ICON: width, height and the pixels of each size in turn.
    const std::vector<unsigned char> iconBytes = property(id, "_NET_WM_ICON");
    const long* items = reinterpret_cast<const long*>(iconBytes.data());
    const std::size_t count = iconBytes.size() / sizeof(long);
    std::set<long> sizes;
    for (std::size_t i = 0; i + 1 < count; i += 2 + static_cast<std::size_t>(items[i] * items[i + 1])) {
        EXPECT_EQ(items[i], items[i + 1]);
        sizes.insert(items[i]);
    }
    EXPECT_EQ(sizes, (std::set<long>{16, 32, 48, 64, 128}));
}

// Keyboard play switched on in settings of the test's own, and the window
// given the keyboard as a window manager would.
class KeyboardPlayOnX11 : public Observer {
protected:
    void SetUp() override {
        Observer::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kuorina"), QStringLiteral("kuorina"))
            .setValue(QStringLiteral("keyboardPlay"), true);
        window_ = std::make_unique<MainWindow>(beeper_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        XSetInputFocus(display_, window_->winId(), RevertToParent, CurrentTime);
        XSync(display_, False);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(window_->aids().keyboardPlay);
    }
    void TearDown() override {
        window_.reset();
        Observer::TearDown();
    }
    QString focused() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    // Once the window has handled what the server sent and drawn it.
    bool waitFor(const std::function<bool()>& done) {
        return QTest::qWaitFor([&] {
            XSync(display_, False);
            return done();
        }, 5000);
    }
    unsigned long shown(int x, int y) {
        QTest::qWait(50);  // the repaint after the focus moved
        XSync(display_, False);
        return pixelAt(window_->winId(), x, y);
    }

    QTemporaryDir settings_;
    SilentBeeper beeper_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(KeyboardPlayOnX11, KeysMoveTheFocusWithItsRingAndAClickHidesIt) {
    ASSERT_EQ(focused(), QStringLiteral("Picture1_0"));
    // Cell 1 spans 80-120 across, 24-64 down: its ring's left band lies 3
    // and 4 pixels in from its edge, half-way down; black on its white.
    EXPECT_EQ(shown(83, 44), 0xFFFFFFu);
    xdotool({QStringLiteral("key"), QStringLiteral("Right")});
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("Picture1_1"); })) << focused().toStdString();
    EXPECT_EQ(shown(83, 44), 0x000000u);
    EXPECT_EQ(shown(84, 44), 0x000000u);
    EXPECT_EQ(shown(82, 44), 0xFFFFFFu);

    const QPoint cell2 = window_->mapToGlobal(QPoint(130, 28));
    xdotool({QStringLiteral("mousemove"), QString::number(cell2.x()), QString::number(cell2.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("Picture1_2"); })) << focused().toStdString();
    EXPECT_EQ(shown(83, 44), 0xFFFFFFu);
    EXPECT_EQ(shown(131, 44), 0xFFFFFFu);

    // From the keyboard again: Down to cell 7 with its ring, and 4 choosing green there.
    xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("4")});
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("Picture1_7") && window_->game().swatchColour() == ColourValue{0x0000C000}; }))
        << focused().toStdString();
    EXPECT_EQ(shown(131, 92), 0x000000u);  // on the legend's pink
}

TEST_F(KeyboardPlayOnX11, TheMenuKeyOpensTheAidsMenuBesideTheFocus) {
    xdotool({QStringLiteral("key"), QStringLiteral("Menu")});
    ASSERT_TRUE(waitFor([] { return qobject_cast<AidsMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(waitFor([&] { return window_->aids().colourMarks; }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The real program, as a desktop starts it, in a home of its own.
class ProgramOnX11 : public Observer {
protected:
    // The program's top-level window, once it is on the screen.
    unsigned long findWindow() {
        for (int tries = 0; tries < 200; ++tries) {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
                for (unsigned int i = 0; i < count; ++i) {
                    const std::vector<unsigned char> name = property(children[i], "_NET_WM_NAME");
                    XWindowAttributes attributes;
                    if (std::string(name.begin(), name.end()) == WINDOW_CAPTION &&
                        XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
                        const unsigned long found = children[i];
                        XFree(children);
                        return found;
                    }
                }
                if (children) XFree(children);
            }
            QTest::qWait(100);
        }
        return 0;
    }
};

TEST_F(ProgramOnX11, ClosedWhileTheClockRunsItEndsAtOnceSilentlyAndLeavesNothingBehind) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));  // fontconfig's, not looked at
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("CANBERRA_DRIVER"), QStringLiteral("null"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(KUORINA_PROGRAM), QStringList{});
    ASSERT_TRUE(game.waitForStarted(10000));
    const unsigned long window = findWindow();
    ASSERT_NE(window, 0u) << "the program's window never showed";

    // 問題セット (73 × 41 at 432, 40) clicked: the clock runs, and the
    // status label (217 × 49 at 288, 144) shows the new game's message in its dark red.
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
    xdotool({QStringLiteral("mousemove"), QString::number(left + 468), QString::number(top + 60), QStringLiteral("click"),
             QStringLiteral("1")});
    const auto messageShown = [&] {
        for (int y = 146; y < 190; ++y) {
            for (int x = 290; x < 500; x += 1) {
                if (pixelAt(window, x, y) == 0xC00000u) return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(messageShown, 10000)) << "the new game's message never showed";
    QTest::qWait(1200);  // a tick or so

    // As a window manager asks a window to close (the title bar's close button, Alt+F4).
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &close);
    XSync(display_, False);
    QElapsedTimer closing;
    closing.start();
    ASSERT_TRUE(game.waitForFinished(5000)) << "still running 5 s after the close";
    EXPECT_LT(closing.elapsed(), 2000) << "took " << closing.elapsed() << " ms to end";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(game.readAllStandardError().toStdString(), "");
    // No message box or other window of the program was left to answer.
    for (const char* folder : {"config", "data"}) {
        EXPECT_EQ(QDir(home.filePath(QLatin1String(folder))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
            << folder;
    }
}

}  // namespace
}  // namespace kuorina

// Exit code 77 tells CTest the test was skipped.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("no X display: skipped");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
