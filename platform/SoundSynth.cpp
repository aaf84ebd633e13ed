#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace vorna {
namespace {

constexpr float kTau = 6.28318530718f;

enum class Wave { Sine, Square, Triangle, Noise };

// One voice: a tone from f0 to f1 (exponential glide) with an attack/decay envelope.
struct Tone {
    // Callers fill these fields by position, so their order matters; trailing fields left out keep
    // the defaults given here.
    float start = 0, length = 0.1f;
    float f0 = 440, f1 = 440;
    Wave wave = Wave::Square;
    float volume = 0.5f;
    float attack = 0.005f;
    float vibrato = 0;  // depth as a frequency ratio, at 12 Hz
};

std::uint32_t g_noise = 0x12345678u;
float Noise() {
    g_noise ^= g_noise << 13;
    g_noise ^= g_noise >> 17;
    g_noise ^= g_noise << 5;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return float(g_noise & 0xffff) / 32767.5f - 1.0f;
}

void Mix(std::vector<float>& out, int rate, const Tone& t) {
    const int first = int(t.start * float(rate));
    const int count = int(t.length * float(rate));
    if (int(out.size()) < first + count) out.resize(std::size_t(first + count), 0.0f);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        float u = float(i) / float(count);
        float f = t.f0 * std::pow(t.f1 / t.f0, u);
        if (t.vibrato > 0) f *= 1 + t.vibrato * std::sin(kTau * 12.0f * float(i) / float(rate));
        phase += f / float(rate);
        phase -= std::floor(phase);
        float s = 0;
        switch (t.wave) {
            case Wave::Sine:
                s = std::sin(kTau * phase);
                break;
            case Wave::Square:
                s = phase < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Triangle:
                s = 4 * std::fabs(phase - 0.5f) - 1;
                break;
            case Wave::Noise:
                s = Noise();
                break;
        }
        float time = float(i) / float(rate);
        float env = time < t.attack ? time / t.attack : 1.0f;
        env *= (1 - u) * (1 - u);  // decays to silence at the end
        out[std::size_t(first + i)] += s * env * t.volume;
    }
}

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

void Normalise(std::vector<float>& v, float peak) {
    float p = SoundSynth::Peak(v);
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (p <= 0) return;
    for (float& s : v) s *= peak / p;
}

}  // namespace

float SoundSynth::Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

std::vector<float> SoundSynth::Clip(SoundRole role, int rate) {
    g_noise = 0x12345678u;  // the same sounds every start
    std::vector<float> out;
    switch (role) {
        case SoundRole::Jump:
            Mix(out, rate, {0, 0.12f, 320, 760, Wave::Triangle, 0.8f});
            Mix(out, rate, {0, 0.12f, 640, 1520, Wave::Square, 0.15f});
            break;
        case SoundRole::Rebound:
            Mix(out, rate, {0, 0.22f, 420, 140, Wave::Triangle, 0.8f, 0.005f, 0.08f});
            break;
        case SoundRole::Coin:
            Mix(out, rate, {0, 0.07f, Note(14), Note(14), Wave::Square, 0.4f});
            Mix(out, rate, {0.06f, 0.22f, Note(19), Note(19), Wave::Square, 0.4f});
            break;
        case SoundRole::Shield:
            for (int i = 0; i < 3; ++i)
                Mix(out, rate,
                    {0.03f * float(i), 0.4f, Note(3 + 4 * i), Note(15 + 4 * i), Wave::Sine, 0.35f, 0.02f,
                     0.01f});
            break;
        case SoundRole::Kill:
            Mix(out, rate, {0, 0.2f, 1, 1, Wave::Noise, 0.5f});
            Mix(out, rate, {0, 0.18f, 180, 50, Wave::Sine, 0.9f});
            break;
        case SoundRole::Skill:
            for (int i = 0; i < 6; ++i)
                Mix(out, rate,
                    {0.05f * float(i), 0.15f, Note(3 + 3 * i), Note(3 + 3 * i), Wave::Square, 0.3f});
            Mix(out, rate, {0, 0.45f, 200, 900, Wave::Sine, 0.4f});
            break;
        case SoundRole::GameOver: {
            const int notes[] = {7, 3, 0, -5};
            for (int i = 0; i < 4; ++i)
                Mix(out, rate,
                    {0.25f * float(i), i == 3 ? 0.7f : 0.3f, Note(notes[i]), Note(notes[i]), Wave::Triangle,
                     0.6f, 0.01f, 0.01f});
            break;
        }
        case SoundRole::ButtonClick:
            Mix(out, rate, {0, 0.04f, 1500, 900, Wave::Square, 0.5f, 0.001f});
            break;
        case SoundRole::PickUp:
            for (int i = 0; i < 3; ++i)
                Mix(out, rate,
                    {0.06f * float(i), 0.14f, Note(7 + 5 * i), Note(7 + 5 * i), Wave::Triangle, 0.6f});
            break;
        case SoundRole::Blow:
            // A dull thump with a crack on top: nothing like a kill's burst or a hop's rise.
            Mix(out, rate, {0, 0.05f, 1, 1, Wave::Noise, 0.7f, 0.001f});
            Mix(out, rate, {0, 0.25f, 150, 60, Wave::Square, 0.7f, 0.002f});
            Mix(out, rate, {0.01f, 0.16f, 900, 700, Wave::Triangle, 0.25f, 0.001f, 0.05f});
            break;
        case SoundRole::LevelUp: {
            // A rising major arpeggio that rings out.
            const int notes[] = {0, 4, 7, 12, 16};
            for (int i = 0; i < 5; ++i)
                Mix(out, rate,
                    {0.08f * float(i), i == 4 ? 0.6f : 0.2f, Note(notes[i] + 3), Note(notes[i] + 3),
                     Wave::Square, 0.35f, 0.005f});
            Mix(out, rate, {0.32f, 0.6f, Note(15), Note(15), Wave::Sine, 0.4f, 0.01f, 0.01f});
            break;
        }
        case SoundRole::Count:
            break;
    }
    Normalise(out, 0.8f);
    return out;
}

std::vector<float> SoundSynth::MusicLoop(int rate) {
    g_noise = 0x2468ace1u;
    // Eight bars at 112 beats per minute: a bass line, a plucked melody and a soft hi-hat.
    const float beat = 60.0f / 112.0f;
    const int bars = 8;
    std::vector<float> out(std::size_t(float(bars * 4) * beat * float(rate)), 0.0f);
    const int roots[bars] = {-12, -12, -16, -16, -19, -19, -14, -14};  // A, F, D, E (in A minor)
    const int melody[bars][4] = {{12, 15, 19, 15}, {12, 15, 17, 19}, {8, 12, 15, 12}, {8, 12, 15, 17},
                                 {5, 8, 12, 8},    {5, 8, 12, 15},   {7, 11, 14, 11}, {7, 11, 14, 19}};
    for (int b = 0; b < bars; ++b)
        for (int q = 0; q < 4; ++q) {
            const float t = float(b * 4 + q) * beat;
            Mix(out, rate,
                {t, beat * 0.9f, Note(roots[b] - 12), Note(roots[b] - 12), Wave::Triangle, 0.45f, 0.01f});
            Mix(out, rate,
                {t, beat * 0.45f, Note(melody[b][q]), Note(melody[b][q]), Wave::Square, 0.12f, 0.005f});
            Mix(out, rate,
                {t + beat * 0.5f, beat * 0.4f, Note(melody[b][(q + 2) % 4]), Note(melody[b][(q + 2) % 4]),
                 Wave::Sine, 0.12f});
            Mix(out, rate, {t + beat * 0.5f, 0.04f, 1, 1, Wave::Noise, 0.06f, 0.001f});
        }
    // Mix() may run a note past the end: fold the tail onto the start so the loop joins up.
    const std::size_t loop = std::size_t(float(bars * 4) * beat * float(rate));
    for (std::size_t i = loop; i < out.size(); ++i) out[i - loop] += out[i];
    out.resize(loop);
    Normalise(out, 0.5f);
    return out;
}

std::vector<std::int16_t> SoundSynth::ToPcm16(const std::vector<float>& mono, int channels, float gain) {
    channels = std::max(1, channels);
    std::vector<std::int16_t> pcm(mono.size() * std::size_t(channels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // Clamping before the cast keeps the value within ±32767, so loud input flattens instead
        // of wrapping. A sample of 0.8 at gain 0.7 gives 18350.
        auto v = std::int16_t(std::lround(std::clamp(mono[i] * gain, -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels; ++c) pcm[i * std::size_t(channels) + std::size_t(c)] = v;
    }
    return pcm;
}

}  // namespace vorna
