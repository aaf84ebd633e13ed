/*
 * Shows one-line tips during play, one at a time, and remembers which were shown. Update waits out
 * a quiet gap, asks Due about the hints in enum order and shows the first that passes, then fades
 * it by its age. Start loads the set of shown hints into seen_, and OnDestroy saves it if it grew.
 */
#include "game/ui/FirstRunHints.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/PlayDisplay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"

namespace vorna {

const char* FirstRunHints::Line(Hint h) {
    switch (h) {
        case Hop:
            return "Tap the left or right half to hop";
        case Drain:
            return "Health drains: kills and pick-ups refill it";
        case BackHop:
            return "BACK HOP jumps a row back, for mana";
        case Skill:
            return "SKILL casts your hero's skill";
        case kCount:
            break;
    }
    return "";
}

void FirstRunHints::Start() {
    seen_ = Prefs::GetInt(kPref, 0);
    stored_ = seen_;
    SetAlpha(0);
}

// Kept when the scene goes (a restart, a reload, the game closing): a frame of play writes no
// prefs, and a hint shown in a run that ends is still seen.
void FirstRunHints::OnDestroy() {
    if (seen_ != stored_) Prefs::SetInt(kPref, seen_);
}

bool FirstRunHints::Due(Hint h) const {
    // One bit per hint by enum value: Hop 1, Drain 2, BackHop 4, Skill 8, so 5 means Hop and
    // BackHop are done. The mask is saved, so reordering the enum changes what stored masks mean.
    if (seen_ & (1 << h)) return false;
    const PlayerController* p = PlayerController::ins;
    if (!p) return false;
    switch (h) {
        case Hop:
            return true;
        case Drain:
            return p->CurrentHP < 0.85f * float(p->MaxHP);
        case BackHop:
            return p->CurrentMP >= 0.5f * float(p->MaxMP);
        case Skill:
            // An exact match: if the button's line is reworded, this must change with it.
            return skillLine && skillLine->text == "tap to cast";
        case kCount:
            break;
    }
    return false;
}

void FirstRunHints::Show(Hint h) {
    showing_ = h;
    age_ = 0;
    seen_ |= 1 << h;
    if (Text* t = text.Get()) t->text = Line(h);
}

void FirstRunHints::SetAlpha(float a) {
    if (Text* t = text.Get()) t->color.a = a;
    // See-through, so the rows behind it still show.
    if (Panel* b = backing.Get()) b->color.a = 0.45f * a;
}

void FirstRunHints::Update() {
    const GameManager* gm = GameManager::Instance;
    if (!gm || gm->GameState() != GameState::Playing) {
        // Only the alpha drops; showing_ and age_ stand still, so an interrupted hint goes on
        // where it stopped when play resumes.
        if (showing_ != kCount) SetAlpha(0);
        return;
    }
    const float dt = Time::deltaTime();
    if (showing_ == kCount) {
        quiet_ += dt;
        // quiet_ is not reset when nothing is due, so after the gap a hint shows as soon as its
        // condition holds.
        if (quiet_ < kGap) return;
        for (int h = 0; h < kCount; ++h)
            if (Due(Hint(h))) {
                Show(Hint(h));
                break;
            }
        if (showing_ == kCount) return;
    }
    // At age 0.1 the alpha is 0.5, from 0.2 to 3.3 it is 1, at 3.4 it is 0.5 again.
    age_ += dt;
    // In and out over a fifth of a second each.
    SetAlpha(std::clamp(std::min(age_, kShowFor - age_) * 5.0f, 0.0f, 1.0f));
    if (age_ >= kShowFor) {
        showing_ = kCount;
        quiet_ = 0;
        SetAlpha(0);
    }
}

FirstRunHints* FirstRunHints::Build(Scene& s, GameObject* parent, UIManager& ui) {
    GameObject* o =
        UiBuild::Node(s, "FirstRunHint", parent, kBottom, {0, -PlayDisplay::kBottomBand - 24}, {600, 64});
    auto* hints = o->AddComponent<FirstRunHints>();
    hints->backing = AddPanel(o, UiStyle::Pill);
    hints->text = UiBuild::Label(s, "Line", o, kCentre, {0, 0}, {580, 56}, "", UiStyle::CaptionSize + 2,
                                 UiStyle::TextLight, Text::Align::Center, true);
    hints->text->text.reserve(64);  // the longest line, so showing one allocates nothing
    // Taken once here, so the skill button's line must be built before; without it the Skill hint
    // is not due.
    hints->skillLine = ui.skillRHint;
    return hints;
}

}  // namespace vorna
