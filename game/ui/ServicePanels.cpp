/*
 * Builds the service controls and their panels on one canvas, in two passes. BuildControls runs
 * first and returns the buttons and the toast; BuildPanels takes them so that each panel can be
 * tied to the control that belongs to it. Between the two passes the caller can add whatever must
 * lie above the controls but below the panels. Both passes also fill in references on the
 * UIManager.
 */
#include "game/ui/ServicePanels.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/services/GameServicesReporter.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/MenuSheet.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/PromotionPanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiSprites.h"
#include "game/ui/WatchForCoinsPanel.h"

namespace vorna {

ServicePanels::Controls ServicePanels::BuildControls(Scene& s, GameObject* canvas, UIManager& ui) {
    Controls c;
    // Top left, on the start and game-over screens: MENU, and the sheet it opens with what a
    // player reaches less often. HEROES stands in the row along the bottom, with QUESTS and UPGRADE.
    c.toast = AchievementsPanel::BuildToast(s, canvas);
    c.menu = UiBuild::Node(s, "MenuButtons", canvas, kTopLeft, {24, 28},
                           {PanelControls::kMenuSize, PanelControls::kMenuSize});
    ui.menuButtons = c.menu;
    // The sheet is given the menu node, so that node has to exist first. The rows added below come
    // back as buttons, which the second pass hands to their panels.
    MenuSheet* sheet = MenuSheet::Build(s, canvas, c.menu);
    c.settings = sheet->AddRow(s, "SettingsBtn", UiSprites::Settings, "Settings");
    c.leaderboard = sheet->AddRow(s, "LeaderboardBtn", UiSprites::Ranks, "Best runs");
    c.achievements = sheet->AddRow(s, "AchievementsBtn", UiSprites::Awards, "Achievements");
    // This button is kept by the sheet itself and is not part of the returned Controls.
    sheet->pasteBtn = sheet->AddRow(s, "WatchCodeBtn", UiSprites::WatchVideo, "Watch a code");
    // The button's own text is empty because its icon and its word are added as children below.
    // With tiles 212 wide and a step of 228, neighbours in the row stand 16 apart.
    c.characters = MakeButton(s, "CharactersBtn", canvas, kBottom, {-kBottomRowStep, -36},
                              {kBottomRowWidth, 110}, "", UiStyle::Secondary);
    SpriteImage(UiBuild::Node(s, "Icon", c.characters->gameObject(), kTop, {0, 8}, {56, 56}),
                UiSprites::Heroes);
    UiBuild::Label(s, "Label", c.characters->gameObject(), kBottom, {0, -8}, {kBottomRowWidth, 40}, "HEROES",
                   UiStyle::BodySize, UiStyle::TextLight, Text::Align::Center, true)
        ->display = true;
    ui.charactersBtn = c.characters->gameObject();
    UiBuild::WideRight(ui.charactersBtn.Get(), UIManager::kWideRowY, -kBottomRowStep);
    canvas->AddComponent<GameServicesReporter>();
    // Without a title object no promotion panel is built; the rest of the controls do not depend
    // on it.
    if (GameObject* title = ui.title.Get()) PromotionPanel::Build(s, canvas, title);
    DoubleExperienceControl::Build(s, canvas);
    DailyRewardPanel::Build(s, canvas);
    WatchForCoinsPanel::Build(s, canvas);
    canvas->AddComponent<PremiumFeatures>();
    return c;
}

void ServicePanels::BuildPanels(Scene& s, GameObject* canvas, UIManager& ui, const Controls& c) {
    // The manager keeps the panel's root object, not the SettingsPanel behaviour.
    ui.settingsUI = SettingsPanel::Build(s, canvas, c.settings)->settingsUI;
    RewardScreen::Build(s, canvas);
    LeaderboardPanel::Build(s, canvas, c.leaderboard);
    // Takes two things from the first pass: the button that opens the panel and the toast built
    // there.
    AchievementsPanel::Build(s, canvas, c.achievements, c.toast);
    // After the achievements: the share card opens over the results and their unlock banner.
    SharePanel::Build(s, canvas);
    CharacterSelectionPanel::Build(s, canvas, c.characters);
}

}  // namespace vorna
