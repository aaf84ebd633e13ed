#pragma once
// The game's sounds, made at start from oscillators and envelopes (no sound files).
#include <cstdint>
#include <vector>

#include "game/core/SoundService.h"

namespace vorna {

class SoundSynth {
public:
    /// The clip of a role as mono samples in -1..1 at `rate` samples per second.
    static std::vector<float> Clip(SoundRole role, int rate);
    /// The background music: a loop of a few bars that joins up seamlessly.
    static std::vector<float> MusicLoop(int rate);
    /// Signed 16-bit samples, each mono sample repeated over `channels`, scaled by `gain`.
    static std::vector<std::int16_t> ToPcm16(const std::vector<float>& mono, int channels, float gain = 1);
    /// Largest absolute sample.
    static float Peak(const std::vector<float>& samples);
};

}  // namespace vorna
