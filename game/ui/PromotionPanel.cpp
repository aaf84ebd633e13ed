#include "game/ui/PromotionPanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/PanelControls.h"

namespace vorna {

void PromotionPanel::Start() {
    PanelControls::OnClick(promoBtn, [] {
        if (AchievementsPanel* awards = AchievementsPanel::Instance) awards->ShowAchievementsUI();
    });
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance) {
        if (promoBtn) bridge->Obj = promoBtn->gameObject();
        bridge->SetHuTui();
    }
}

PromotionPanel* PromotionPanel::Build(Scene& s, GameObject* canvas, GameObject* title) {
    // Under the how-to lines, inside the title group: it goes with the start screen.
    Button* b = MakeButton(s, "MoreFromUs", title, kTop, {0, 316}, {620, 88}, "", UiStyle::Xp);
    UiBuild::Label(s, "Tag", b->gameObject(), {0, 0.5f}, {18, 0}, {220, 40}, "MORE FROM US",
                   UiStyle::CaptionSize - 6, UiStyle::XpLight, Text::Align::Left, true);
    UiBuild::Label(s, "Text", b->gameObject(), {1, 0.5f}, {-18, 0}, {380, 44},
                   "\u2605 Achievements to chase \u203A", UiStyle::BodySize - 10, UiStyle::TextLight,
                   Text::Align::Right, true);
    b->gameObject()->SetActive(false);
    auto* panel = canvas->AddComponent<PromotionPanel>();
    panel->promoBtn = b;
    return panel;
}

}  // namespace vorna
