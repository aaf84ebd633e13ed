#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;

// The settings panel: the sound, music and daily-ghost switches. Each switch is a pair of buttons, one shown
// at a time, so the panel always shows the state you hear. The switches are kept in the prefs and
// handed to the sound service at start, whichever service plays.
class SettingsPanel : public Behaviour {
public:
    static constexpr const char* kMutedPref = "VORNA_SOUND_MUTED";
    static constexpr const char* kMusicPref = "VORNA_MUSIC_ON";

    static inline WorldSlot<SettingsPanel*> Instance;
    Ref<GameObject> settingsUI;
    Ref<GameObject> card;  // the switches' card; the assist options open from it too
    Ref<Button> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn, ghostOnBtn, ghostOffBtn, closeBtn, openBtn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowSettingsUI();
    void HideSettingsUI();
    /// Mutes or unmutes every sound, at once and for the next launches.
    void ToggleSound();
    /// Switches the music on or off, at once and for the next launches.
    void ToggleMusic();
    /// Shows or hides the day's best run beside a daily run, for the next daily runs.
    void ToggleGhost();
    /// The ghost's switch as the prefs hold it (on unless turned off).
    static bool GhostOn();
    void UpdateGhostButtons();
    /// Muted: the "sound off" button shows; else the "sound on" one.
    void UpdateMuteButtons();
    /// Music off: the "music off" button shows; else the "music on" one.
    void UpdateMusicButtons();

    /// Builds the panel (hidden) over the screens and puts the behaviour on `canvas`; `opener`
    /// is the menu button that opens it.
    static SettingsPanel* Build(Scene& s, GameObject* canvas, Button* opener);
};

}  // namespace vorna
