#include "game/ui/LeaderboardPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/services/GameServices.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"

namespace vorna {

void LeaderboardPanel::Awake() {
    Instance = this;
}

void LeaderboardPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LeaderboardPanel::Start() {
    PanelControls::OnClick(openBtn, [this] { ShowLeaderboardUI(); });
    PanelControls::OnClick(closeBtn, [this] { HideLeaderboardUI(); });
}

void LeaderboardPanel::ShowLeaderboardUI() {
    const GameServices& services = GameServices::Current();
    if (!services.Initialized()) return;
    const auto runs = services.Leaderboard();
    for (int i = 0; i < kRows; ++i) {
        const bool has = std::size_t(i) < runs.size();
        PanelControls::SetText(rankText[i], has ? std::to_string(i + 1) : "");
        PanelControls::SetText(distanceText[i], has ? std::to_string(runs[i].distance) : "");
        PanelControls::SetText(heroText[i], has ? runs[i].character : "");
        PanelControls::SetText(dateText[i], has ? PanelControls::DateText(runs[i].dateMillis) : "");
    }
    PanelControls::SetText(emptyText, runs.empty() ? "No runs yet. Go and hop!" : "");
    PanelControls::SetShown(leaderboardUI, true);
}

void LeaderboardPanel::HideLeaderboardUI() {
    PanelControls::SetShown(leaderboardUI, false);
}

LeaderboardPanel* LeaderboardPanel::Build(Scene& s, GameObject* canvas, Button* opener) {
    auto* panel = canvas->AddComponent<LeaderboardPanel>();
    panel->openBtn = opener;
    GameObject* card = MakeModal(s, "LeaderboardUI", canvas, {640, 1000}, "Best runs");
    card->parent()->AddComponent<ModalPanel>();
    const float cols[] = {30, 110, 280, 440};
    const char* heads[] = {"#", "DISTANCE", "HERO", "DATE"};
    for (int c = 0; c < 4; ++c)
        UiBuild::Label(s, heads[c], card, kTopLeft, {cols[c], 120}, {170, 34}, heads[c], UiStyle::CaptionSize,
                       UiStyle::TextMuted, Text::Align::Left, true);
    for (int i = 0; i < kRows; ++i) {
        const float y = 164 + float(i) * 66;
        GameObject* row = UiBuild::Node(s, "Row" + std::to_string(i), card, kTopLeft, {16, y}, {608, 58});
        AddPanel(row, i % 2 ? UiStyle::Card : UiStyle::Pill);
        const Color first = i == 0 ? UiStyle::Gold : UiStyle::TextLight;
        panel->rankText[i] = UiBuild::Label(s, "Rank", row, {0, 0.5f}, {14, 0}, {60, 50}, "",
                                            UiStyle::BodySize - 4, first, Text::Align::Left, true);
        panel->distanceText[i] = UiBuild::Label(s, "Distance", row, {0, 0.5f}, {94, 0}, {150, 50}, "",
                                                UiStyle::BodySize - 4, first, Text::Align::Left, true);
        panel->heroText[i] =
            UiBuild::Label(s, "Hero", row, {0, 0.5f}, {264, 0}, {150, 50}, "", UiStyle::BodySize - 6,
                           UiStyle::TextLight, Text::Align::Left, false);
        panel->dateText[i] =
            UiBuild::Label(s, "Date", row, {0, 0.5f}, {424, 0}, {180, 50}, "", UiStyle::CaptionSize,
                           UiStyle::TextMuted, Text::Align::Left, false);
    }
    panel->emptyText = UiBuild::Label(s, "Empty", card, kTop, {0, 400}, {560, 50}, "", UiStyle::BodySize,
                                      UiStyle::TextMuted, Text::Align::Center, false);
    panel->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -30}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    panel->leaderboardUI = card->parent();
    return panel;
}

}  // namespace vorna
