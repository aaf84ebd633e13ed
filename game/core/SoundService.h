#pragma once
#include <array>

namespace vorna {

// What a clip is for; the front end picks the sound.
// Blow: an enemy's blow that throws the character back; LevelUp: a level reached.
enum class SoundRole {
    Jump,
    Rebound,
    Coin,
    Shield,
    Kill,
    Skill,
    GameOver,
    ButtonClick,
    PickUp,
    Blow,
    LevelUp,
    Count
};

// Plays clips by role and the music loop, with the mute and music switches.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void Play(SoundRole role) = 0;
    /// Starts or stops the music loop of a run; it sounds only while the music switch is on.
    virtual void PlayMusic(bool playing) = 0;
    /// The player's music switch (kept in the prefs by real services).
    virtual void SetMusic(bool on) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;
    virtual bool MusicOn() const = 0;

    /// The service in use: the null one unless the front end installed another.
    static SoundService& Current();
    static void Install(SoundService* service);
};

// Plays nothing; counts what was asked for, for tests.
class NullSoundService final : public SoundService {
public:
    std::array<int, int(SoundRole::Count)> counts{};
    SoundRole last = SoundRole::Count;
    bool music = true;
    bool musicPlaying = false;
    bool muted = false;
    void Play(SoundRole role) override {
        if (muted) return;
        ++counts[std::size_t(role)];
        last = role;
    }
    int Count(SoundRole role) const { return counts[std::size_t(role)]; }
    void PlayMusic(bool playing) override { musicPlaying = playing; }
    void SetMusic(bool on) override { music = on; }
    void SetMuted(bool m) override { muted = m; }
    bool Muted() const override { return muted; }
    bool MusicOn() const override { return music; }
};

}  // namespace vorna
