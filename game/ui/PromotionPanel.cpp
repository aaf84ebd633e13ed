#include "game/ui/PromotionPanel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/ui/PanelControls.h"

namespace vorna {

void PromotionPanel::Start() {
    // It leads where it says: to the studio's other games, through the ad service.
    PanelControls::OnClick(promoBtn, [] {
        if (AndroidAdBridge* bridge = AndroidAdBridge::Instance) bridge->SetMore();
    });
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance) {
        if (promoBtn) bridge->Obj = promoBtn->gameObject();
        bridge->SetHuTui();
    }
}

PromotionPanel* PromotionPanel::Build(Scene& s, GameObject* canvas, GameObject* title) {
    // Under the how-to lines, inside the title group: a modest card that goes with the start screen.
    Button* b = MakeButton(s, "MoreFromUs", title, kTop, {0, 300}, {420, 88}, "", UiStyle::Pill);
    UiBuild::Label(s, "Text", b->gameObject(), kCentre, {0, 0}, {390, 44}, "More games from us \u203A",
                   UiStyle::BodySize - 8, UiStyle::TextLight, Text::Align::Center, true);
    b->gameObject()->SetActive(false);
    auto* panel = canvas->AddComponent<PromotionPanel>();
    panel->promoBtn = b;
    return panel;
}

}  // namespace vorna
