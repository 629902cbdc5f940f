// The program's identity towards the platform, and the choice of how a beep
// is heard on each platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>

#include "app_identity.h"
#include "system_beeper.h"

namespace kuorina {
namespace {

TEST(ApplicationIdentity, NamesTheProgramTowardsThePlatform) {
    applyApplicationIdentity(*qApp);
    EXPECT_EQ(QApplication::applicationDisplayName(), QString::fromUtf8("クオリナ"));
    EXPECT_EQ(QApplication::applicationVersion(), QString("1.00"));
    EXPECT_EQ(QApplication::applicationName(), QString("kuorina"));
    EXPECT_EQ(QApplication::desktopFileName(), QString("com.example.kuorina"));
}

// The icon lives in the static library's resources, which the linker drops
// unless they are kept on purpose.
TEST(ApplicationIdentity, IconHasEverySizeFromTheResources) {
    applyApplicationIdentity(*qApp);
    for (const QIcon& icon : {programIcon(), QApplication::windowIcon()}) {
        for (int size : {16, 32, 48, 64, 128}) {
            SCOPED_TRACE(size);
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            ASSERT_EQ(image.size(), QSize(size, size));
            // The window's body is white and the title bar cyan at every size.
            EXPECT_TRUE(image.pixelColor(size * 3 / 8, size / 2) == QColor(Qt::white));
            EXPECT_TRUE(image.pixelColor(size * 3 / 16, size * 3 / 16) == QColor(Qt::cyan));
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
}

struct RouteCase {
    const char* platform;
    bool desktopSoundsX11Bell;
    bool eventSoundAvailable;
    BeepRoute expected;
};

class BeepRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(BeepRouteTest, ChoosesWhatThePlayerHears) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(chooseBeepRoute(QString::fromLatin1(c.platform), c.desktopSoundsX11Bell, c.eventSoundAvailable),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Platforms, BeepRouteTest,
                         ::testing::Values(
                             // X11: the bell where the desktop sounds it, else the event sound.
                             RouteCase{"xcb", true, true, BeepRoute::PlatformBell},
                             RouteCase{"xcb", false, true, BeepRoute::EventSound},
                             // Without libcanberra the server's bell is the only chance.
                             RouteCase{"xcb", false, false, BeepRoute::PlatformBell},
                             // Qt 6.4 has no bell on Wayland.
                             RouteCase{"wayland", false, true, BeepRoute::EventSound},
                             RouteCase{"wayland", false, false, BeepRoute::Silent},
                             RouteCase{"windows", false, false, BeepRoute::PlatformBell},
                             RouteCase{"cocoa", false, true, BeepRoute::PlatformBell},
                             // Nobody is there to hear it, and tests stay quiet.
                             RouteCase{"offscreen", false, true, BeepRoute::Silent},
                             RouteCase{"minimal", true, true, BeepRoute::Silent}));

TEST(SystemBeeper, IsSilentOnTheOffscreenPlatform) {
    SystemBeeper beeper;
    EXPECT_EQ(beeper.route(), BeepRoute::Silent);
    beeper.beep();
}

}  // namespace
}  // namespace kuorina

int main(int argc, char* argv[]) {
    // Also when CTest lists the cases, which it does without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
