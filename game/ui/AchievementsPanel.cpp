/*
 * Shows the achievements list in a modal and announces newly unlocked ones in a toast on the
 * results screen. BuildToast runs first, and its result is passed to Build, which creates the
 * modal and stores the widgets in the component's fields. From then on the buttons and the
 * ScreenShown event drive it: opening fills the rows afresh from the game services, and each
 * screen change decides whether the toast is visible.
 */
#include "game/ui/AchievementsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/services/GameServices.h"
#include "game/services/GameServicesReporter.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"

namespace vorna {

void AchievementsPanel::Awake() {
    Instance = this;
}

void AchievementsPanel::OnDestroy() {
    // Cleared only if it still points here, so a panel that has since taken over stays registered.
    if (Instance == this) Instance = nullptr;
}

void AchievementsPanel::Start() {
    PanelControls::OnClick(openBtn, [this] { ShowAchievementsUI(); });
    PanelControls::OnClick(closeBtn, [this] { HideAchievementsUI(); });
}

void AchievementsPanel::OnEnable() {
    // Runs for every screen shown, so the toast is also hidden again as soon as a screen other
    // than GameOver appears.
    Listen(UIManager::ScreenShown, [this](UIManager::Screen screen) {
        const GameServicesReporter* reporter = GameServicesReporter::Instance;
        const bool fresh =
            screen == UIManager::Screen::GameOver && reporter && !reporter->LastUnlocked().empty();
        if (fresh) {
            std::string names;
            // The separator goes before each name except the first, giving "A, B" for two.
            for (const std::string& t : reporter->LastUnlocked()) names += (names.empty() ? "" : ", ") + t;
            PanelControls::SetText(bannerText, "\u2605 Unlocked: " + names);
        }
        PanelControls::SetShown(unlockedBanner, fresh);
    });
}

void AchievementsPanel::ShowAchievementsUI() {
    const GameServices& services = GameServices::Current();
    // Without initialised services there is no list to show, so the button does nothing.
    if (!services.Initialized()) return;
    const auto list = services.Achievements();
    int unlocked = 0;
    for (int i = 0; i < kRows; ++i) {
        // The rows are a fixed set built once: with three achievements, rows 0 to 2 are filled and
        // the rest hidden, which also clears rows left from an earlier opening.
        const bool has = std::size_t(i) < list.size();
        PanelControls::SetShown(rows[i], has);
        if (!has) continue;
        const GameServices::Achievement& a = list[std::size_t(i)];
        unlocked += a.unlocked ? 1 : 0;
        PanelControls::SetText(titleText[i], a.title);
        PanelControls::SetText(descriptionText[i], a.description);
        PanelControls::SetText(stateText[i], a.unlocked ? PanelControls::DateText(a.dateMillis) : "locked");
        if (Image* m = mark[i].Get()) m->sprite = a.unlocked ? UiSprites::Awards : UiSprites::AwardLocked;
        if (Text* t = titleText[i].Get()) t->color = a.unlocked ? UiStyle::TextLight : UiStyle::TextMuted;
    }
    PanelControls::SetText(summaryText,
                           std::to_string(unlocked) + " of " + std::to_string(list.size()) + " unlocked");
    // Shown last, when the texts are already up to date.
    PanelControls::SetShown(achievementsUI, true);
}

void AchievementsPanel::HideAchievementsUI() {
    PanelControls::SetShown(achievementsUI, false);
}

GameObject* AchievementsPanel::BuildToast(Scene& s, GameObject* canvas) {
    // A toast of a run's new achievements, in the room between MAIN MENU and the row along the
    // bottom, where it covers no control. Built before the panels, it lies under any of them
    // opened over the results; it rises in once the figures have counted up.
    GameObject* banner = UiBuild::Node(s, "UnlockedBanner", canvas, kTop, {0, 1040}, {620, 80});
    // The card ignores pointer input, so it cannot take clicks meant for something beneath it.
    AddCard(banner, UiStyle::GoldDark)->raycastTarget = false;
    // Landscape: over the board at the top, between MENU and the rewards' row.
    banner->GetComponent<RectTransform>()->SetWide(kTop, {0, 28});
    ScreenTransition::Rise(banner, 30)->delay = 1.2f;
    UiBuild::Label(s, "Text", banner, kCentre, {0, 0}, {596, 72}, "", UiStyle::CaptionSize, UiStyle::TextDark,
                   Text::Align::Center, true);
    // Starts hidden; the ScreenShown handler turns it on when there is something to announce.
    banner->SetActive(false);
    return banner;
}

// The component sits on the canvas rather than on the modal, so hiding the modal does not disable
// the component that has to reopen it and listen for screens.
AchievementsPanel* AchievementsPanel::Build(Scene& s, GameObject* canvas, Button* opener, GameObject* toast) {
    auto* panel = canvas->AddComponent<AchievementsPanel>();
    panel->openBtn = opener;
    panel->unlockedBanner = toast;
    // Depends on BuildToast naming its label "Text"; the two must change together.
    panel->bannerText = toast->transform.Find("Text")->gameObject().GetComponent<Text>();

    GameObject* card = MakeModal(s, "AchievementsUI", canvas, {660, 1160}, "Achievements");
    // Landscape: the list in two columns on a wide card, clear of the screen's top and bottom.
    constexpr int kPerColumn = (kRows + 1) / 2;
    // The column length is rounded up, so an odd row count puts the extra row on the left: 13 rows
    // would give 7 per column and a height of 164 + 518 + 128 = 810.
    card->GetComponent<RectTransform>()->SetWide(kCentre, {0, 0}, Vec2{1320, 164 + kPerColumn * 74.0f + 128});
    card->parent()->AddComponent<ModalPanel>();
    panel->summaryText = UiBuild::Label(s, "Summary", card, kTop, {0, 100}, {600, 34}, "",
                                        UiStyle::CaptionSize, UiStyle::Gold, Text::Align::Center, true);
    for (int i = 0; i < kRows; ++i) {
        GameObject* row =
            UiBuild::Node(s, "Row" + std::to_string(i), card, kTopLeft, {16, 144 + float(i) * 74}, {628, 68});
        row->GetComponent<RectTransform>()->SetWide(
            kTopLeft, {16 + float(i / kPerColumn) * 660, 144 + float(i % kPerColumn) * 74});
        AddPanel(row, i % 2 ? UiStyle::Card : UiStyle::Pill);
        // Starts with the locked sprite; opening the panel sets the right one for each filled row.
        panel->mark[i] =
            SpriteImage(UiBuild::Node(s, "Mark", row, {0, 0.5f}, {12, 0}, {48, 48}), UiSprites::AwardLocked);
        panel->titleText[i] =
            UiBuild::Label(s, "Title", row, kTopLeft, {70, 4}, {380, 32}, "", UiStyle::BodySize - 8,
                           UiStyle::TextLight, Text::Align::Left, true);
        panel->descriptionText[i] =
            UiBuild::Label(s, "Description", row, kTopLeft, {70, 36}, {380, 28}, "", UiStyle::CaptionSize,
                           UiStyle::TextMuted, Text::Align::Left);
        panel->stateText[i] = UiBuild::Label(s, "State", row, {1, 0.5f}, {-14, 0}, {160, 40}, "",
                                             UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Right);
        panel->rows[i] = row;
    }
    panel->closeBtn = MakeButton(s, "CloseBtn", card, kBottom, {0, -24}, {260, 88}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    // The card's parent is the modal's root, so showing or hiding it takes the card and all its
    // rows along.
    panel->achievementsUI = card->parent();
    return panel;
}

}  // namespace vorna
