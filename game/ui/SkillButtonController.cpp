/*
 * Keeps the look of one tree tile and passes its taps to SkillUpgradeManager. Awake records the
 * tile's colours before anything changes them; ReleaseButtonUp and ResetLook put them back when
 * the tile is let go or reused. The tap listener is attached once, a moment after enabling, and
 * later enables keep it.
 */
#include "game/ui/SkillButtonController.h"

#include "game/ui/UiStyle.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SkillUpgradeManager.h"

namespace vorna {

void SkillButtonController::Awake() {
    if (Image* bg = buttonImg.Get()) originalColorBtn = bg->color;
    if (Image* icon = skillImg.Get()) lockedIconColor_ = icon->color;
    if (Image* root = rootImg.Get()) rootColor_ = root->color;
    if (Image* mark = highlightImg.Get()) mark->gameObject()->SetActive(false);
}

void SkillButtonController::OnEnable() {
    // Also when a pooled button comes back before its listener was attached.
    if (!listening_) StartRoutine(ListenLater());
}

Routine SkillButtonController::ListenLater() {
    co_await Wait::Seconds(0.1f);
    // If a second enable starts another wait before the first has ended, the later one stops here,
    // so one tap does not run HandleClick twice.
    if (listening_) co_return;
    if (Button* b = buttonComponent.Get()) {
        b->onClick.Subscribe([this] { HandleClick(); });
        listening_ = true;
    }
}

void SkillButtonController::UnlockButton() {
    if (Image* icon = skillImg.Get()) icon->color = Color::White();
}

void SkillButtonController::UnlockRoot() {
    Image* root = rootImg.Get();
    Image* mark = highlightImg.Get();
    // The highlight image lends its colour even while its own object is inactive, as Awake leaves
    // it.
    if (root && mark) root->color = mark->color;
}

void SkillButtonController::DisableRoot() {
    if (Image* root = rootImg.Get()) root->gameObject()->SetActive(false);
}

void SkillButtonController::ReleaseButtonUp() {
    if (Image* bg = buttonImg.Get()) {
        bg->color = originalColorBtn;
        bg->outlineWidth = 0;
    }
}

void SkillButtonController::DestoryMe() {
    scene().Destroy(gameObject());
}

void SkillButtonController::HandleClick() {
    // The tapped tile takes its held colour and an outline in the colour of what is chosen.
    if (Image* bg = buttonImg.Get()) {
        bg->color = holdColorBtn;
        bg->outlineWidth = kHeldOutline;
        bg->outlineColor = UiStyle::Highlight;
    }
    // The tile keeps its held look until ReleaseButtonUp or ResetLook is called; nothing in this
    // method undoes it.
    if (SkillUpgradeManager* screen = SkillUpgradeManager::Instance) screen->ClickOnSkill(ButtonId);
}

// Undoes UnlockButton, UnlockRoot, DisableRoot and the held look. ButtonId and the listener are
// left as they are, so a reused tile needs its id set separately.
void SkillButtonController::ResetLook() {
    ReleaseButtonUp();
    if (Image* icon = skillImg.Get()) icon->color = lockedIconColor_;
    if (Image* root = rootImg.Get()) {
        root->color = rootColor_;
        root->gameObject()->SetActive(true);
    }
    if (Image* mark = highlightImg.Get()) mark->gameObject()->SetActive(false);
    if (Text* t = skillPointText.Get()) t->gameObject()->SetActive(true);
    if (Text* t = coinText.Get()) t->gameObject()->SetActive(true);
}

}  // namespace vorna
