// The built-in synthesiser through the real library: a drum pattern rendered to a WAV file
// with a real SoundFont is heard, and a drum panned hard left sounds in the left channel.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "beatlink_fixture.h"

namespace beatlink_test {
namespace {

struct StereoEnergy {
    double left = 0, right = 0;
    size_t frames = 0;
    double rms() const { return frames ? std::sqrt((left + right) / (2.0 * frames)) : 0; }
};

uint32_t le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Sums the squared samples of a 16-bit stereo PCM WAV file; frames stays 0 if it is not one.
StereoEnergy energyOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    StereoEnergy e;
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF") return e;
    bool pcm16stereo = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const size_t size = std::min<size_t>(le32(b, at + 4), b.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            const int format = static_cast<uint8_t>(b[body]) | static_cast<uint8_t>(b[body + 1])
                                                                   << 8;
            const int channels = static_cast<uint8_t>(b[body + 2]);
            const int bits = static_cast<uint8_t>(b[body + 14]);
            pcm16stereo = format == 1 && channels == 2 && bits == 16;
        } else if (id == "data" && pcm16stereo) {
            for (size_t i = body; i + 4 <= body + size; i += 4) {
                const double l = static_cast<int16_t>(static_cast<uint8_t>(b[i]) | b[i + 1] << 8);
                const double r =
                    static_cast<int16_t>(static_cast<uint8_t>(b[i + 2]) | b[i + 3] << 8);
                e.left += l * l;
                e.right += r * r;
                ++e.frames;
            }
        }
        at = body + size + (size & 1);
    }
    return e;
}

bool soundFontInstalled() {
    return std::filesystem::exists("/usr/share/sounds/sf2/default-GM.sf2") ||
           std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

class WavRender : public BeatlinkTest {
  protected:
    void TearDown() override {
        command(BEATLINK_RELEASE_OUTPUT);
        BeatlinkSetAudioFile(nullptr);
        BeatlinkTest::TearDown();
        std::filesystem::remove(path_);
    }

    // Renders two bars of a snare (drum 11) on every beat at 480 beats a minute.
    StereoEnergy render(int8_t snarePan) {
        BeatlinkSetAudioFile(path_.c_str());
        BeatlinkCapture(0);
        params().MidiOutDevice = BEATLINK_BUILTIN_SYNTH;
        command(BEATLINK_TAKE_OUTPUT);
        params().Column = 11;
        params().Setting = snarePan;
        command(BEATLINK_DRUM_PAN);
        for (int step = 1; step <= 32; step += 8) writeCell(step, 11, 127);
        setTempo(480);
        command(BEATLINK_START);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        command(BEATLINK_STOP);
        command(BEATLINK_RELEASE_OUTPUT);  // closes the file
        return energyOf(path_);
    }

    // One file per test and process: ctest runs tests side by side.
    std::string path_ = ::testing::TempDir() + "beatlink_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                        std::to_string(getpid()) + ".wav";
};

TEST_F(WavRender, SnarePannedHardLeftIsHeardOnTheLeft) {
    if (!soundFontInstalled()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const StereoEnergy e = render(0);
    ASSERT_GT(e.frames, 20000u) << "the render is missing or too short";
    EXPECT_GT(e.rms(), 100.0) << "the snare is not heard";
    EXPECT_GT(e.left, 10 * e.right) << "left " << e.left << ", right " << e.right;
}

TEST_F(WavRender, SnarePannedHardRightIsHeardOnTheRight) {
    if (!soundFontInstalled()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const StereoEnergy e = render(127);
    ASSERT_GT(e.frames, 20000u) << "the render is missing or too short";
    EXPECT_GT(e.rms(), 100.0) << "the snare is not heard";
    EXPECT_GT(e.right, 10 * e.left) << "left " << e.left << ", right " << e.right;
}

}  // namespace
}  // namespace beatlink_test
