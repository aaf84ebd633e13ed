/*
 * Assembles the service widgets in two passes on one canvas. BuildControls makes the menu row and
 * returns its buttons, and BuildPanels takes them as the openers of the panels. It therefore has
 * to run second, with the same Controls, whose pointers are null until the first pass fills them.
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
    // The menu row stands top left, beside the coin counter, on the start and game-over screens.
    c.menu = UiBuild::Node(s, "MenuButtons", canvas, kTopLeft, {24, 28},
                           {4 * PanelControls::kMenuStep, PanelControls::kMenuSize});
    ui.menuButtons = c.menu;
    // Slots 0 to 3 start at x = 0, 104, 208 and 312. Each button is 98 wide, so gaps of 6 remain
    // and the last ends at 410, inside the row's width of 416. A fifth button needs a wider row.
    c.settings = PanelControls::MenuButton(s, "SettingsBtn", c.menu, 0, UiSprites::Settings, "SETTINGS");
    c.characters = PanelControls::MenuButton(s, "CharactersBtn", c.menu, 1, UiSprites::Heroes, "HEROES");
    c.leaderboard = PanelControls::MenuButton(s, "LeaderboardBtn", c.menu, 2, UiSprites::Ranks, "RANKS");
    c.achievements = PanelControls::MenuButton(s, "AchievementsBtn", c.menu, 3, UiSprites::Awards, "AWARDS");
    canvas->AddComponent<GameServicesReporter>();
    // The promotion card lives inside the title group, so without a title none is built.
    if (GameObject* title = ui.title.Get()) PromotionPanel::Build(s, canvas, title);
    DoubleExperienceControl::Build(s, canvas);
    DailyRewardPanel::Build(s, canvas);
    WatchForCoinsPanel::Build(s, canvas);
    canvas->AddComponent<PremiumFeatures>();
    return c;
}

void ServicePanels::BuildPanels(Scene& s, GameObject* canvas, UIManager& ui, const Controls& c) {
    // The settings root is the one panel root handed to the UIManager here; the other Build
    // results are dropped.
    ui.settingsUI = SettingsPanel::Build(s, canvas, c.settings)->settingsUI;
    RewardScreen::Build(s, canvas);
    LeaderboardPanel::Build(s, canvas, c.leaderboard);
    AchievementsPanel::Build(s, canvas, c.achievements);
    // After the achievements: the share card opens over the results and their unlock banner.
    SharePanel::Build(s, canvas);
    CharacterSelectionPanel::Build(s, canvas, c.characters);
}

}  // namespace vorna
