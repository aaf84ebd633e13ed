/*
 * Checks the synthesised sounds first as plain arrays of samples, with no audio device involved,
 * then through an SDL service opened on the dummy driver. The last test opens two services one
 * after the other and reloads the prefs between them, so the mute and music switches can reach the
 * second only through the stored prefs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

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

}  // namespace
}  // namespace vorna
