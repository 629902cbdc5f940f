// The program's identity towards the platform, and the choice of how a beep
// is heard on each platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "app_identity.h"
#include "event_sound_beeper.h"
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

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.platform << (c.desktopSoundsX11Bell ? ", the desktop sounds the X11 bell" : "")
         << (c.eventSoundAvailable ? ", with the event sound" : ", without the event sound");
}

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
                             RouteCase{"minimal", true, true, BeepRoute::Silent}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             const RouteCase& c = info.param;
                             return std::string(c.platform) + (c.desktopSoundsX11Bell ? "_DesktopSoundsBell" : "") +
                                    (c.eventSoundAvailable ? "_WithEventSound" : "_WithoutEventSound");
                         });

TEST(SystemBeeper, IsSilentOnTheOffscreenPlatform) {
    SystemBeeper beeper;
    EXPECT_EQ(beeper.route(), BeepRoute::Silent);
    beeper.beep();
}

using namespace std::chrono_literals;

// What the fake sound server has seen, shared with the beeper's thread.
struct SoundServer {
    std::mutex mutex;
    std::condition_variable changed;
    bool hangs = true;  // the first play waits until the test lets it go
    int plays = 0;
    bool closed = false;
    bool gone = false;  // the beeper's thread has let go of the calls

    // Waits for `condition`; far longer than any thread needs to get there.
    template <typename Condition>
    bool waitFor(Condition condition) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, condition);
    }
    void wake() {
        {
            std::lock_guard lock(mutex);
            hangs = false;
        }
        changed.notify_all();
    }
};

// The event-sound calls of a sound server that may hang inside a play.
class FakeSoundCalls final : public EventSoundCalls {
public:
    explicit FakeSoundCalls(std::shared_ptr<SoundServer> server) : server_(std::move(server)) {}
    ~FakeSoundCalls() override {
        {
            std::lock_guard lock(server_->mutex);
            server_->gone = true;
        }
        server_->changed.notify_all();
    }

    void open() override {}
    void play() override {
        std::unique_lock lock(server_->mutex);
        ++server_->plays;
        server_->changed.notify_all();
        server_->changed.wait(lock, [this] { return !server_->hangs; });
    }
    void close() override {
        std::lock_guard lock(server_->mutex);
        server_->closed = true;
    }

private:
    std::shared_ptr<SoundServer> server_;
};

TEST(EventSoundBeeper, GoesWithoutWaitingForASoundServerThatHangs) {
    const auto server = std::make_shared<SoundServer>();
    auto beeper = std::make_unique<EventSoundBeeper>(std::make_unique<FakeSoundCalls>(server), 50ms);
    beeper->beep();
    ASSERT_TRUE(server->waitFor([&] { return server->plays == 1; }));
    // Beeps queue behind the hung one and return at once.
    for (int i = 0; i < 10; ++i) beeper->beep();

    // Going, on a thread of the test's, so that a beeper that waits for the
    // server fails the test instead of hanging it.
    std::promise<void> went;
    std::future<void> wentFuture = went.get_future();
    std::thread going([&] {
        beeper.reset();
        went.set_value();
    });
    EXPECT_EQ(wentFuture.wait_for(30s), std::future_status::ready) << "the beeper waited for the hung server";
    {
        std::lock_guard lock(server->mutex);
        EXPECT_FALSE(server->gone) << "the thread let go of the calls while inside one";
    }

    // When the server wakes at last, the program would be ending: the thread
    // plays nothing more, leaves the sound library alone, and lets go.
    server->wake();
    going.join();
    ASSERT_TRUE(server->waitFor([&] { return server->gone; }));
    EXPECT_EQ(server->plays, 1);
    EXPECT_FALSE(server->closed);
}

TEST(EventSoundBeeper, PlaysAFewOfTheBeepsQueuedDuringAStallAndClosesTheSound) {
    const auto server = std::make_shared<SoundServer>();
    // Waiting as long as a test can, so a slow machine still sees the close.
    auto beeper = std::make_unique<EventSoundBeeper>(std::make_unique<FakeSoundCalls>(server), 30s);
    beeper->beep();
    ASSERT_TRUE(server->waitFor([&] { return server->plays == 1; }));
    for (int i = 0; i < 10; ++i) beeper->beep();
    server->wake();
    ASSERT_TRUE(server->waitFor([&] { return server->plays == 4; }));

    beeper.reset();
    std::lock_guard lock(server->mutex);
    EXPECT_EQ(server->plays, 4);  // the stalled one and three for the ten after it
    EXPECT_TRUE(server->closed);
}

}  // namespace
}  // namespace kuorina
