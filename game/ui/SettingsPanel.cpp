#include "game/ui/SettingsPanel.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/services/SoundService.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiParts.h"

namespace vorna {

void SettingsPanel::Awake() {
    Instance = this;
}

void SettingsPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingsPanel::Start() {
    // The prefs hold the player's switches; the service follows them from the first frame.
    SoundService& sound = SoundService::Current();
    sound.SetMuted(Prefs::GetInt(kMutedPref, 0) != 0);
    sound.SetMusic(Prefs::GetInt(kMusicPref, 1) != 0);
    PanelControls::OnClick(openBtn, [this] { ShowSettingsUI(); });
    PanelControls::OnClick(closeBtn, [this] { HideSettingsUI(); });
    PanelControls::OnClick(soundOnBtn, [this] { ToggleSound(); });
    PanelControls::OnClick(soundOffBtn, [this] { ToggleSound(); });
    PanelControls::OnClick(musicOnBtn, [this] { ToggleMusic(); });
    PanelControls::OnClick(musicOffBtn, [this] { ToggleMusic(); });
    if (GameObject* root = settingsUI.Get())
        if (auto* modal = root->GetComponent<ModalPanel>()) modal->close = [this] { HideSettingsUI(); };
}

void SettingsPanel::Update() {
    if (!PanelControls::Shown(settingsUI)) return;
    UpdateMuteButtons();
    UpdateMusicButtons();
}

void SettingsPanel::ShowSettingsUI() {
    PanelControls::SetShown(settingsUI, true);
    UpdateMuteButtons();
    UpdateMusicButtons();
}

void SettingsPanel::HideSettingsUI() {
    PanelControls::SetShown(settingsUI, false);
}

void SettingsPanel::ToggleSound() {
    SoundService& sound = SoundService::Current();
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

SettingsPanel* SettingsPanel::Build(Scene& s, GameObject* canvas, Button* opener) {
    auto* panel = canvas->AddComponent<SettingsPanel>();
    panel->openBtn = opener;
    GameObject* card = MakeModal(s, "SettingsUI", canvas, {560, 520}, "Settings");
    card->parent()->AddComponent<ModalPanel>();
    auto row = [&](const char* name, float y, const char* onLabel, const char* offLabel, Ref<Button>& on,
                   Ref<Button>& off) {
        UiBuild::Label(s, name, card, kTopLeft, {40, y + 20}, {200, 60}, name, UiStyle::BodySize,
                       UiStyle::TextMuted, Text::Align::Left, true);
        on = MakeButton(s, std::string(name) + "OnBtn", card, kTopRight, {-40, y}, {220, 100}, onLabel,
                        UiStyle::Primary, UiStyle::BodySize);
        off = MakeButton(s, std::string(name) + "OffBtn", card, kTopRight, {-40, y}, {220, 100}, offLabel,
                         UiStyle::Secondary, UiStyle::BodySize);
    };
    row("Sound", 130, "ON", "OFF", panel->soundOnBtn, panel->soundOffBtn);
    row("Music", 250, "ON", "OFF", panel->musicOnBtn, panel->musicOffBtn);
    panel->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -36}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    panel->settingsUI = card->parent();
    return panel;
}

}  // namespace vorna
