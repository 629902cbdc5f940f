// The system beeper's spacing of its sounds, on a stand-in sound that notes
// when it starts, and its reading of a wave file's length.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "system_beeper.h"
#include "wave_length.h"

using namespace kuorina;

namespace {

std::vector<ULONGLONG> soundStarts;
void noteSound() { soundStarts.push_back(GetTickCount64()); }

// Runs the thread's messages until `sounds` have started or three seconds pass.
void waitForSounds(std::size_t sounds) {
    const ULONGLONG start = GetTickCount64();
    while (soundStarts.size() < sounds && GetTickCount64() - start < 3000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

TEST(SystemBeeperTest, ABeepWhileOneSoundsWaitsForItsEndWithoutBlocking) {
    constexpr DWORD LENGTH = 300;
    // Timers may come due a tick of the system clock early.
    constexpr ULONGLONG SLACK = 20;
    soundStarts.clear();
    SystemBeeper beeper(&noteSound, LENGTH);
    beeper.beep();
    beeper.beep();
    beeper.beep();
    EXPECT_EQ(soundStarts.size(), 1u) << "the first sounds at once, the others wait";
    waitForSounds(3);
    ASSERT_EQ(soundStarts.size(), 3u);
    EXPECT_GE(soundStarts[1] - soundStarts[0], LENGTH - SLACK);
    EXPECT_GE(soundStarts[2] - soundStarts[1], LENGTH - SLACK);
    // Once all is quiet, a beep sounds at once again.
    Sleep(LENGTH + 50);
    beeper.beep();
    EXPECT_EQ(soundStarts.size(), 4u);
}

// A wave file's first bytes, written out as its chunks: a tag, a size, data.
class WaveStart {
public:
    explicit WaveStart(const char* riff = "RIFF", const char* form = "WAVE") {
        tag(riff);
        number(0);
        tag(form);
    }
    WaveStart& chunk(const char* name, const std::vector<std::uint8_t>& data) {
        tag(name);
        number(static_cast<std::uint32_t>(data.size()));
        for (std::uint8_t byte : data) bytes.push_back(byte);
        if (data.size() % 2 != 0) bytes.push_back(0);  // padded to an even size
        return *this;
    }
    // A "data" chunk's header naming `size` bytes, with none of them.
    WaveStart& dataOf(std::uint32_t size) {
        tag("data");
        number(size);
        return *this;
    }
    std::vector<std::uint8_t> bytes;

private:
    void tag(const char* name) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(name[i]));
    }
    void number(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
};

// A "fmt " chunk of 16-bit stereo PCM at 22050 Hz: 88200 bytes a second.
const std::vector<std::uint8_t> FORMAT{1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 0x01, 0, 4, 0, 16, 0};

TEST(WaveLengthTest, ReadsTheLengthFromTheChunkHeaders) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> start;
        std::optional<DWORD> milliseconds;
    };
    const Case CASES[] = {
        {"half a second", WaveStart().chunk("fmt ", FORMAT).dataOf(44100).bytes, 500},
        {"rounded up", WaveStart().chunk("fmt ", FORMAT).dataOf(44101).bytes, 501},
        {"after a padded odd chunk", WaveStart().chunk("fmt ", FORMAT).chunk("LIST", {1, 2, 3}).dataOf(88200).bytes,
         1000},
        {"data before its format", WaveStart().dataOf(44100).bytes, std::nullopt},
        {"no data chunk", WaveStart().chunk("fmt ", FORMAT).bytes, std::nullopt},
        {"no wave", WaveStart("RIFF", "AVI ").chunk("fmt ", FORMAT).dataOf(44100).bytes, std::nullopt},
        {"no RIFF", WaveStart("RIFX").chunk("fmt ", FORMAT).dataOf(44100).bytes, std::nullopt},
        {"cut short", {'R', 'I', 'F', 'F'}, std::nullopt},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(waveMilliseconds(c.start), c.milliseconds);
    }
}

TEST(WaveLengthTest, TheDefaultBeepsLengthIsBounded) {
    const DWORD length = defaultBeepMilliseconds();
    EXPECT_GT(length, 0u);
    EXPECT_LE(length, LONGEST_BEEP_WAIT_MILLISECONDS);
}

}  // namespace
