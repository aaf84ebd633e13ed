#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "platform/SdlSoundService.h"
#include "platform/SoundSynth.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

TEST(SoundSynth, EveryClipIsAudibleAndShort) {
    for (int r = 0; r < int(SoundRole::Count); ++r) {
        const auto clip = SoundSynth::Clip(SoundRole(r), 44100);
        const double seconds = double(clip.size()) / 44100.0;
        EXPECT_GT(SoundSynth::Peak(clip), 0.5f) << "role " << r;
        EXPECT_LE(SoundSynth::Peak(clip), 1.0f) << "role " << r;
        EXPECT_GT(seconds, 0.03) << "role " << r;
        EXPECT_LT(seconds, 2.0) << "role " << r;
        // Energy is spread over the clip, not a single click.
        int loud = 0;
        // Counts samples louder than 0.05. A clip of 0.1 s has 4410 samples, so more than 441 of
        // them must be loud.
        for (float s : clip) loud += std::fabs(s) > 0.05f;
        EXPECT_GT(loud, int(clip.size() / 10)) << "role " << r;
    }
}

TEST(SoundSynth, TheMusicLoopsSeamlesslyAndTheSameEveryTime) {
    const auto music = SoundSynth::MusicLoop(22050);
    const double seconds = double(music.size()) / 22050.0;
    EXPECT_GT(seconds, 10);
    EXPECT_LT(seconds, 30);
    EXPECT_GT(SoundSynth::Peak(music), 0.3f);
    // When the loop wraps, the last sample is followed by the first, so a big jump between them
    // would be heard as a click on each pass.
    EXPECT_LT(std::fabs(music.back() - music.front()), 0.3f);
    EXPECT_EQ(music, SoundSynth::MusicLoop(22050));
    // Each input sample comes out twice. -2.0 is clamped to full scale, which is 32767 both ways,
    // so the lowest value is -32767 and not -32768.
    const auto pcm = SoundSynth::ToPcm16({0.0f, 1.0f, -2.0f}, 2, 1);
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 0, 32767, 32767, -32767, -32767}));
}

class SdlSoundTest : public SceneFixture {};

TEST_F(SdlSoundTest, OpensOnTheDummyDeviceAndKeepsTheSwitchesInThePrefs) {
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when audio
    // starts, so this has to come before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        SdlSoundService sound;
        std::string error;
        ASSERT_TRUE(sound.Open(error)) << error;
        EXPECT_FALSE(sound.Muted());
        EXPECT_TRUE(sound.MusicOn()) << "music is on by default";
        for (int r = 0; r < int(SoundRole::Count); ++r) {
            EXPECT_GT(sound.ClipSeconds(SoundRole(r)), 0.03) << r;
            EXPECT_LT(sound.ClipSeconds(SoundRole(r)), 2.0) << r;
            sound.Play(SoundRole(r));
        }
        sound.SetMuted(true);
        sound.SetMusic(false);
        sound.Play(SoundRole::Coin);
    }
    EXPECT_EQ(Prefs::GetInt("VORNA_SOUND_MUTED"), 1);
    EXPECT_EQ(Prefs::GetInt("VORNA_MUSIC_ON"), 0);
    Prefs::Reload();
    SdlSoundService again;
    std::string error;
    ASSERT_TRUE(again.Open(error)) << error;
    EXPECT_TRUE(again.Muted());
    EXPECT_FALSE(again.MusicOn());
}

// What the game plays reaches the audio out: SDL's disk driver writes the mix to a file, and each
// clip shows up there sample for sample; muted, the file goes on silent.
class DiskAudioTest : public SceneFixture {
protected:
    std::filesystem::path file;
    void SetUp() override {
        SceneFixture::SetUp();
        file = dataDir / "mix.raw";
    }
    std::vector<std::uint8_t> Read() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// The file once it holds `bytes` more than `from`; waits for the audio thread to write them,
    /// within a generous while.
    std::vector<std::uint8_t> After(std::size_t from, std::size_t bytes) {
        for (int i = 0; i < 2000; ++i) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= from + bytes && !ec) return Read();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the disk audio stopped at " << std::filesystem::file_size(file) << " bytes";
        return Read();
    }
};

TEST_F(DiskAudioTest, EveryClipReachesTheAudioOutAndMuteSilencesThem) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio was opened on another driver in this process";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "4", 1);  // a buffer every 4 ms: faster than real time
    Prefs::SetInt("VORNA_MUSIC_ON", 0);    // the clips alone in the mix
    SdlSoundService sound;
    std::string error;
    const bool opened = sound.Open(error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened) << error;
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    constexpr std::size_t kFrame = 4;                   // 16-bit stereo
    constexpr std::size_t kMargin = 8 * 1024 * kFrame;  // a few buffers of the mixer
    for (SoundRole role : {SoundRole::Jump, SoundRole::Blow, SoundRole::Kill, SoundRole::Coin,
                           SoundRole::GameOver, SoundRole::LevelUp, SoundRole::ButtonClick}) {
        SCOPED_TRACE(int(role));
        const std::size_t from = Read().size();
        const std::size_t clip = std::size_t(sound.ClipSeconds(role) * 44100) * kFrame;
        sound.Play(role);
        const auto mix = After(from, clip + kMargin);
        // The clip's opening samples, as its own PCM has them, somewhere in what was written since.
        const auto& pcm = sound.Pcm(role);
        std::size_t first = 0;
        while (first < pcm.size() && pcm[first] == 0) ++first;
        ASSERT_LT(first + 512, pcm.size());
        const auto* want = reinterpret_cast<const std::uint8_t*>(pcm.data() + first);
        const std::size_t n = 512 * sizeof(std::int16_t);
        bool found = false;
        for (std::size_t at = from; !found && at + n <= mix.size(); at += 2)
            found = std::memcmp(mix.data() + at, want, n) == 0;
        EXPECT_TRUE(found) << "not heard";
    }
    sound.SetMuted(true);
    const std::size_t from = After(Read().size(), kMargin).size();  // what was playing has ended
    sound.Play(SoundRole::Coin);
    sound.Play(SoundRole::Blow);
    const auto mix = After(from, 4 * kMargin);
    std::size_t loud = 0;
    for (std::size_t at = from; at < mix.size(); ++at) loud += mix[at] != 0;
    EXPECT_EQ(loud, 0u) << "muted, the mix stays silent";
}

}  // namespace
}  // namespace vorna
