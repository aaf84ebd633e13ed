#include "platform/SdlSoundService.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/SoundSynth.h"

namespace vorna {
namespace {
constexpr int kMusicChannel = 0;  // reserved, so clips never take it
}

SdlSoundService::~SdlSoundService() {
    Close();
}

bool SdlSoundService::Open(std::string& error) {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        audioStarted_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Close();
        return false;
    }
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS) {
        error = "the audio device took another sample format";
        Mix_CloseAudio();
        Close();
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    for (int r = 0; r < int(SoundRole::Count); ++r) {
        auto& pcm = pcm_[std::size_t(r)];
        pcm = SoundSynth::ToPcm16(SoundSynth::Clip(SoundRole(r), rate_), channels_, 0.7f);
        chunks_[std::size_t(r)] = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                                    Uint32(pcm.size() * sizeof(std::int16_t)));
    }
    musicPcm_ = SoundSynth::ToPcm16(SoundSynth::MusicLoop(rate_), channels_, 0.5f);
    music_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(musicPcm_.data()),
                               Uint32(musicPcm_.size() * sizeof(std::int16_t)));
    muted_ = Prefs::GetInt("VORNA_SOUND_MUTED", 0) != 0;
    musicOn_ = Prefs::GetInt("VORNA_MUSIC_ON", 1) != 0;
    RefreshMusic();
    return true;
}

void SdlSoundService::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& c : chunks_) {
            if (c) Mix_FreeChunk(c);  // quick-loaded chunks do not own their samples
            c = nullptr;
        }
        if (music_) Mix_FreeChunk(music_);
        music_ = nullptr;
        Mix_CloseAudio();
        open_ = false;
        musicPlaying_ = false;
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void SdlSoundService::Play(SoundRole role) {
    if (!open_ || muted_ || role == SoundRole::Count) return;
    // Channel -1 takes a free unreserved channel; with all 15 busy the clip is dropped.
    if (Mix_Chunk* c = chunks_[std::size_t(role)]) Mix_PlayChannel(-1, c, 0);
}

void SdlSoundService::RefreshMusic() {
    if (!open_) return;
    // Only a change of this value acts, so repeated calls do not restart the loop.
    const bool want = runMusic_ && musicOn_ && !muted_ && music_;
    if (want && !musicPlaying_) Mix_PlayChannel(kMusicChannel, music_, -1);
    if (!want && musicPlaying_) Mix_HaltChannel(kMusicChannel);
    musicPlaying_ = want;
}

void SdlSoundService::PlayMusic(bool playing) {
    runMusic_ = playing;
    RefreshMusic();
}

void SdlSoundService::SetMusic(bool on) {
    musicOn_ = on;
    Prefs::SetInt("VORNA_MUSIC_ON", on ? 1 : 0);
    RefreshMusic();
}

void SdlSoundService::SetMuted(bool muted) {
    muted_ = muted;
    Prefs::SetInt("VORNA_SOUND_MUTED", muted ? 1 : 0);
    if (muted && open_) Mix_HaltGroup(-1);
    RefreshMusic();
}

double SdlSoundService::ClipSeconds(SoundRole role) const {
    // Samples are interleaved: 88200 of them at two channels and 44100 Hz last one second.
    if (!rate_ || !channels_ || role == SoundRole::Count) return 0;
    return double(pcm_[std::size_t(role)].size()) / double(channels_) / double(rate_);
}

}  // namespace vorna
