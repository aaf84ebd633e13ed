#pragma once
// The sound service of the window: the synthesised clips and the music loop through SDL2_mixer.
// The switches are kept in the prefs: "VORNA_SOUND_MUTED" (1: every sound off) and
// "VORNA_MUSIC_ON" (0: no music; 1 by default).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/SoundService.h"

struct Mix_Chunk;

namespace vorna {

class SdlSoundService final : public SoundService {
public:
    SdlSoundService() = default;
    ~SdlSoundService() override;
    SdlSoundService(const SdlSoundService&) = delete;
    SdlSoundService& operator=(const SdlSoundService&) = delete;

    /// Opens the audio device and makes every clip; false with `error` if there is no device.
    bool Open(std::string& error);
    void Close();

    void Play(SoundRole role) override;
    /// The music switch (saved); the loop plays while it is on and sound is not muted.
    void PlayMusic(bool playing) override;
    void SetMusic(bool on) override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }
    bool MusicOn() const override { return musicOn_; }

    /// Length of a clip in seconds (0 if it is not made).
    double ClipSeconds(SoundRole role) const;
    /// The samples a clip plays, interleaved as the device takes them.
    const std::vector<std::int16_t>& Pcm(SoundRole role) const { return pcm_[std::size_t(role)]; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }

private:
    void RefreshMusic();
    std::array<Mix_Chunk*, std::size_t(SoundRole::Count)> chunks_{};
    std::array<std::vector<std::int16_t>, std::size_t(SoundRole::Count)> pcm_{};
    std::vector<std::int16_t> musicPcm_;
    Mix_Chunk* music_ = nullptr;
    int rate_ = 0, channels_ = 0;
    bool open_ = false, audioStarted_ = false;
    bool muted_ = false, musicOn_ = true, musicPlaying_ = false;
    bool runMusic_ = false;  // a run is on and wants its music
};

}  // namespace vorna
