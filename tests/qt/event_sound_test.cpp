// The bell's event sound with a fake sound library and fake sound servers:
// two beeps are heard one after the other, and the end of the program waits
// for a sound server that closes in time, and no longer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "canberra_calls.h"
#include "event_sound_beeper.h"

namespace kuorina {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A sound library whose sounds last `soundLength` and end on a thread of
// its own, as libcanberra's do. One at a time: the functions are plain ones.
struct FakeLibrary {
    std::chrono::milliseconds soundLength{100};
    std::chrono::milliseconds endToldAfter{0};  // a slow server's report comes this much later
    bool playFails = false;

    std::mutex mutex;
    std::condition_variable changed;
    int plays = 0;
    int playing = 0;
    int mostAtOnce = 0;
    std::vector<std::thread> sounds;

    ~FakeLibrary() {
        for (std::thread& sound : sounds) sound.join();
    }
    bool waitForPlays(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return plays >= count && playing == 0; });
    }
};

FakeLibrary* library = nullptr;
int fakeHandle = 0;  // what the fake hands out as a context or property list

int fakeCreate(void** made) {
    *made = &fakeHandle;
    return 0;
}
int fakeDestroy(void*) { return 0; }
int fakeChangeProps(void*, ...) { return 0; }
int fakeSetProperty(void*, const char*, const char*) { return 0; }

int fakePlayFull(void* context, std::uint32_t id, void*, CanberraFunctions::FinishedFn finished, void* userdata) {
    FakeLibrary& fake = *library;
    std::lock_guard lock(fake.mutex);
    if (fake.playFails) return -1;
    ++fake.plays;
    fake.mostAtOnce = std::max(fake.mostAtOnce, ++fake.playing);
    fake.changed.notify_all();
    fake.sounds.emplace_back([&fake, context, id, finished, userdata] {
        std::this_thread::sleep_for(fake.soundLength);
        {
            std::lock_guard ended(fake.mutex);
            --fake.playing;
            fake.changed.notify_all();
        }
        std::this_thread::sleep_for(fake.endToldAfter);
        finished(context, id, 0, userdata);
    });
    return 0;
}

constexpr CanberraFunctions FAKE_FUNCTIONS{fakeCreate,   fakeDestroy,     fakeChangeProps, fakeCreate,
                                           fakeDestroy,  fakeSetProperty, fakePlayFull};

class CanberraCallsTest : public ::testing::Test {
protected:
    FakeLibrary fake;
    void SetUp() override { library = &fake; }
    void TearDown() override { library = nullptr; }
};

TEST_F(CanberraCallsTest, TwoBeepsInOneClickAreHeardOneAfterTheOther) {
    auto beeper = std::make_unique<EventSoundBeeper>(makeCanberraCalls(FAKE_FUNCTIONS), 30s);
    const auto before = Clock::now();
    beeper->beep();  // a miss that also repeats a success beeps twice
    beeper->beep();
    // The interface thread never waits for a sound.
    EXPECT_LT(Clock::now() - before, fake.soundLength);
    ASSERT_TRUE(fake.waitForPlays(2));
    beeper.reset();
    EXPECT_EQ(fake.plays, 2);
    EXPECT_EQ(fake.mostAtOnce, 1) << "the second sound started while the first still played";
}

TEST_F(CanberraCallsTest, ASoundWhoseEndIsToldLateHoldsTheNextOnlySoLong) {
    fake.soundLength = 10ms;
    fake.endToldAfter = 300ms;  // told after the play gave up: it must touch nothing freed
    auto calls = makeCanberraCalls(FAKE_FUNCTIONS, 50ms);
    calls->open();
    const auto before = Clock::now();
    calls->play();
    calls->play();
    EXPECT_GE(Clock::now() - before, 100ms);  // each waited its longest
    calls->close();
    EXPECT_EQ(fake.plays, 2);
}

TEST_F(CanberraCallsTest, APlayThatFailsWaitsForNothing) {
    fake.playFails = true;
    auto calls = makeCanberraCalls(FAKE_FUNCTIONS, 30s);
    calls->open();
    calls->play();  // would wait 30 s for an end that never comes
    calls->close();
    EXPECT_EQ(fake.plays, 0);
}

// A sound server that takes its time to close the sound.
struct SlowServer {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
};

class SlowClosingCalls final : public EventSoundCalls {
public:
    SlowClosingCalls(std::shared_ptr<SlowServer> server, std::chrono::milliseconds closing)
        : server_(std::move(server)), closing_(closing) {}
    void open() override {}
    void play() override {}
    void close() override {
        std::this_thread::sleep_for(closing_);
        std::lock_guard lock(server_->mutex);
        server_->closed = true;
        server_->changed.notify_all();
    }

private:
    std::shared_ptr<SlowServer> server_;
    std::chrono::milliseconds closing_;
};

class ClosingWaitTest : public ::testing::TestWithParam<int> {};

TEST_P(ClosingWaitTest, TheEndWaitsForAServerThatClosesInTime) {
    const auto server = std::make_shared<SlowServer>();
    auto beeper = std::make_unique<EventSoundBeeper>(
        std::make_unique<SlowClosingCalls>(server, std::chrono::milliseconds(GetParam())));
    beeper->beep();
    beeper.reset();  // the default closing wait
    std::lock_guard lock(server->mutex);
    EXPECT_TRUE(server->closed) << "the beeper went before the sound was closed";
}

INSTANTIATE_TEST_SUITE_P(ClosingWithin200Ms, ClosingWaitTest, ::testing::Values(20, 100, 190),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

TEST(ClosingWait, TheEndWaitsLittleLongerForAServerThatClosesLate) {
    static_assert(EventSoundBeeper::CLOSING_WAIT == 200ms);
    const auto server = std::make_shared<SlowServer>();
    auto beeper = std::make_unique<EventSoundBeeper>(std::make_unique<SlowClosingCalls>(server, 1000ms));
    const auto before = Clock::now();
    beeper.reset();
    // Far below the server's second, with room for a busy machine above 0.2 s.
    EXPECT_LT(Clock::now() - before, 700ms);
    // The thread closes alone meanwhile, holding what it uses.
    std::unique_lock lock(server->mutex);
    EXPECT_TRUE(server->changed.wait_for(lock, 30s, [&] { return server->closed; }));
}

}  // namespace
}  // namespace kuorina
