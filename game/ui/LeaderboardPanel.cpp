#include "game/ui/LeaderboardPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GameServices.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"

namespace vorna {
namespace {
constexpr float kAssistSize = UiStyle::CaptionSize - 6;
constexpr float kAssistWidth = 500;
// Characters of the assist line that fit its width (the font's average advance, measured on screen).
constexpr std::size_t kAssistChars = std::size_t(kAssistWidth / (0.55f * kAssistSize));
constexpr float kLineLift = 12;  // an assisted row's first line moves up to make room

void Lift(const Ref<Text>& t, bool up) {
    if (Text* text = t.Get())
        if (auto* r = text->gameObject()->GetComponent<RectTransform>())
            r->anchoredPosition.y = up ? -kLineLift : 0;
}
}  // namespace

std::string LeaderboardPanel::AssistLine(const std::string& assists, std::size_t maxChars) {
    const std::string head = "ASSISTED", dot = " \u00B7 ", more = "\u2026";
    if (assists.empty()) return head;
    // Glyphs, not bytes: the dot and the ellipsis are one glyph each, and the options are plain text.
    const std::size_t before = head.size() + 3;
    if (before + assists.size() <= maxChars) return head + dot + assists;
    std::string cut = assists;
    for (std::size_t comma; (comma = cut.rfind(", ")) != std::string::npos;) {
        cut.resize(comma);
        if (before + cut.size() + 3 <= maxChars) return head + dot + cut + ", " + more;
    }
    cut.resize(maxChars > before + 1 ? std::min(cut.size(), maxChars - before - 1) : 0);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return head + dot + cut + more;
}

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
        const bool assisted = has && runs[i].assisted;
        PanelControls::SetText(assistText[i], assisted ? AssistLine(runs[i].assists, kAssistChars) : "");
        for (const auto* line : {&rankText, &distanceText, &heroText, &dateText}) Lift((*line)[i], assisted);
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
        panel->assistText[i] = UiBuild::Label(s, "Assisted", row, {0, 0.5f}, {94, 15}, {kAssistWidth, 26}, "",
                                              kAssistSize, UiStyle::XpLight, Text::Align::Left, false);
    }
    panel->emptyText = UiBuild::Label(s, "Empty", card, kTop, {0, 400}, {560, 50}, "", UiStyle::BodySize,
                                      UiStyle::TextMuted, Text::Align::Center, false);
    panel->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -30}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    panel->leaderboardUI = card->parent();
    return panel;
}

}  // namespace vorna
