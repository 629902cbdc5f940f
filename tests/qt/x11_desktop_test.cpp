// The program on a real X server (Xvfb): the bell that a beep rings, and the
// caption, class and icon that the window hands to the window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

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
