/*
 * Runs the settings card and keeps its switches in step with the prefs and the sound service.
 * Build lays out the card and fills the references; Start then loads the stored sound and music
 * choices into the service and attaches the clicks. A sound or music toggle changes the service,
 * writes the pref and redraws its pair of buttons. The ghost switch has no copy outside the prefs,
 * so it is read from there each time.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/core/SoundService.h"
#include "game/daily/DailyGhost.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiSprites.h"

namespace vorna {

void SettingsPanel::Awake() {
    Instance = this;
}

void SettingsPanel::OnDestroy() {
    // Clears the slot only while it still names this panel, so destroying an old panel does not
    // wipe out the registration of a newer one.
    if (Instance == this) Instance = nullptr;
}

void SettingsPanel::Start() {
    // The prefs hold the player's switches; the service follows them from the first frame.
    SoundService& sound = SoundService::Current();
    // With nothing stored yet, the defaults give sound unmuted (0) and music on (1).
    sound.SetMuted(Prefs::GetInt(kMutedPref, 0) != 0);
    sound.SetMusic(Prefs::GetInt(kMusicPref, 1) != 0);
    PanelControls::OnClick(openBtn, [this] { ShowSettingsUI(); });
    PanelControls::OnClick(closeBtn, [this] { HideSettingsUI(); });
    // Both buttons of a pair run the same toggle. It flips the current state and does not set a
    // fixed one, so it does not matter which of the two was tapped.
    PanelControls::OnClick(soundOnBtn, [this] { ToggleSound(); });
    PanelControls::OnClick(soundOffBtn, [this] { ToggleSound(); });
    PanelControls::OnClick(musicOnBtn, [this] { ToggleMusic(); });
    PanelControls::OnClick(musicOffBtn, [this] { ToggleMusic(); });
    PanelControls::OnClick(ghostOnBtn, [this] { ToggleGhost(); });
    PanelControls::OnClick(ghostOffBtn, [this] { ToggleGhost(); });
    // The modal closes through the same method as the CLOSE button. The component is found on the
    // root because Build puts it on the object that settingsUI refers to.
    if (GameObject* root = settingsUI.Get())
        if (auto* modal = root->GetComponent<ModalPanel>()) modal->close = [this] { HideSettingsUI(); };
}

void SettingsPanel::Update() {
    // While the card is open the buttons are read afresh every frame, so a change made elsewhere
    // shows too. A hidden card skips the work.
    if (!PanelControls::Shown(settingsUI)) return;
    UpdateMuteButtons();
    UpdateMusicButtons();
    UpdateGhostButtons();
}

void SettingsPanel::ShowSettingsUI() {
    PanelControls::SetShown(settingsUI, true);
    // Refreshed here as well, so the card does not wait for the next Update to show the right
    // buttons.
    UpdateMuteButtons();
    UpdateMusicButtons();
    UpdateGhostButtons();
}

void SettingsPanel::HideSettingsUI() {
    PanelControls::SetShown(settingsUI, false);
}

void SettingsPanel::ToggleSound() {
    SoundService& sound = SoundService::Current();
    // The new state comes from what the service reports now, not from the pref, which is written
    // afterwards to match.
    const bool muted = !sound.Muted();
    sound.SetMuted(muted);
    Prefs::SetInt(kMutedPref, muted ? 1 : 0);
    UpdateMuteButtons();
    // Unmuting answers with the click the player would have heard.
    if (!muted) sound.Play(SoundRole::ButtonClick);
}

void SettingsPanel::ToggleMusic() {
    SoundService& sound = SoundService::Current();
    const bool on = !sound.MusicOn();
    sound.SetMusic(on);
    Prefs::SetInt(kMusicPref, on ? 1 : 0);
    UpdateMusicButtons();
}

bool SettingsPanel::GhostOn() {
    // A missing pref counts as on, and so does any value other than 0.
    return Prefs::GetInt(DailyGhost::kPrefGhost, 1) != 0;
}

void SettingsPanel::ToggleGhost() {
    Prefs::SetInt(DailyGhost::kPrefGhost, GhostOn() ? 0 : 1);
    UpdateGhostButtons();
}

void SettingsPanel::UpdateGhostButtons() {
    const bool on = GhostOn();
    PanelControls::SetShown(ghostOnBtn, on);
    PanelControls::SetShown(ghostOffBtn, !on);
}

void SettingsPanel::UpdateMuteButtons() {
    const bool muted = SoundService::Current().Muted();
    PanelControls::SetShown(soundOnBtn, !muted);
    PanelControls::SetShown(soundOffBtn, muted);
}

void SettingsPanel::UpdateMusicButtons() {
    const bool on = SoundService::Current().MusicOn();
    PanelControls::SetShown(musicOffBtn, !on);
    PanelControls::SetShown(musicOnBtn, on);
}

// Puts the behaviour on the canvas and fills in the references that Start needs for its listeners,
// so they must be set before Start runs.
SettingsPanel* SettingsPanel::Build(Scene& s, GameObject* canvas, Button* opener) {
    auto* panel = canvas->AddComponent<SettingsPanel>();
    panel->openBtn = opener;
    GameObject* card = MakeModal(s, "SettingsUI", canvas, {560, 760}, "Settings");
    panel->card = card;
    // MakeModal returns the card; its parent is the modal's root, which is shown and hidden as a
    // whole and is stored as settingsUI below.
    card->parent()->AddComponent<ModalPanel>();
    // Each switch is two buttons in one place, one shown at a time: the picture says the state
    // by its shape (a speaker with waves or a cross, a note whole or struck through), the word
    // beside it says it again.
    auto row = [&](const char* name, float y, const char* onSprite, const char* offSprite, Ref<Button>& on,
                   Ref<Button>& off) {
        // The label is 60 tall and the button 100, so the offset of 20 centres the word beside its
        // switch.
        UiBuild::Label(s, name, card, kTopLeft, {40, y + 20}, {240, 60}, name, UiStyle::BodySize,
                       UiStyle::TextMuted, Text::Align::Left, true);
        auto toggle = [&](const std::string& id, const char* sprite, const char* word, Color back) {
            // The id joins the row's name and the suffix, so "Sound" with "OnBtn" gives
            // "SoundOnBtn". Both buttons of a row get the same position and size.
            Button* b =
                MakeButton(s, std::string(name) + id, card, kTopRight, {-40, y}, {220, 100}, "", back);
            if (sprite)
                SpriteImage(UiBuild::Node(s, "Icon", b->gameObject(), {0, 0.5f}, {14, 0}, {76, 76}), sprite);
            // Without a picture the word alone says the state, in the middle.
            UiBuild::Label(s, "State", b->gameObject(), sprite ? Vec2{1, 0.5f} : kCentre,
                           {sprite ? -16.0f : 0.0f, 0}, {110, 60}, word, UiStyle::BodySize,
                           UiStyle::TextLight, Text::Align::Center, true);
            return b;
        };
        on = toggle("OnBtn", onSprite, "ON", UiStyle::Primary);
        off = toggle("OffBtn", offSprite, "OFF", UiStyle::Secondary);
    };
    // Rows are 100 tall, so starting at 130 and 250 leaves 20 between them. Keep y values apart by
    // more than 100 when adding a row.
    row("Sound", 130, UiSprites::SoundOn, UiSprites::SoundOff, panel->soundOnBtn, panel->soundOffBtn);
    row("Music", 250, UiSprites::MusicOn, UiSprites::MusicOff, panel->musicOnBtn, panel->musicOffBtn);
    // Under the assist options' button, which opens from this card at 380.
    row("Daily ghost", 490, nullptr, nullptr, panel->ghostOnBtn, panel->ghostOffBtn);
    panel->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -36}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    panel->settingsUI = card->parent();
    return panel;
}

}  // namespace vorna
