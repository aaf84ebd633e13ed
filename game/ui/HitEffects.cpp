/*
 * Draws the feedback of a run over the play display: words that float up at the hero or a tap, a
 * blinking hero after a blow, and counters that swell on a gain. Update finds events by comparing
 * the player, coins and score with values kept from earlier frames; a change starts a pop, pulse
 * or blink, and the end of the same Update advances them. Pops use a fixed ring of labels made by
 * Build. OnEnable drops the kept counts, so the next Update takes new ones without announcing
 * them.
 */
#include "game/ui/HitEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiStyle.h"
#include "game/world/CameraController.h"

namespace vorna {
namespace {

constexpr Color kBlow = Color::Hex(0xFF5A4E);
constexpr float kRise = 90;  // reference pixels a pop floats up over its life

bool Playing() {
    const GameManager* gm = GameManager::Instance;
    return gm && gm->GameState() == GameState::Playing;
}

}  // namespace

void HitEffects::Awake() {
    Instance = this;
}

void HitEffects::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HitEffects::OnEnable() {
    seen_ = false;
}

void HitEffects::OnDisable() {
    // Lights the hero again, since Update will not be there to end the blink and the parts would
    // stay hidden.
    if (blink_ > 0) Blink(false);
    blink_ = 0;
    for (Floating& f : pops_)
        if (Text* t = f.text.Get()) t->gameObject()->SetActive(false);
}

// Projects a world point to screen pixels, y down from the top. Returns false and leaves out
// untouched when there is no camera or the point is behind it or nearly level with it, so a caller
// can preset a fallback.
bool HitEffects::ToScreen(const Scene& scene, Vec3 world, Vec2& out) {
    const GameObject* cam = CameraController::Instance ? CameraController::Instance->gameObject() : nullptr;
    const Camera* camera = cam ? cam->GetComponent<Camera>() : nullptr;
    if (!camera) return false;
    (void)scene;
    const Vec3 local = cam->transform.rotation().Inverse() * (world - cam->transform.position());
    if (local.z <= 0.01f) return false;
    const float w = Input::screenWidth(), h = Input::screenHeight();
    const float aspect = h > 0 ? w / h : 1;
    // Half the vertical view angle, in radians; f is its cotangent. With 60 degrees f is about
    // 1.73, so a point 1 up and 10 ahead gets ny 0.173 and lands at 0.413 of the height.
    const float half = camera->fieldOfView * 3.14159265f / 360.0f;
    const float f = Mathf::Cos(half) / Mathf::Sin(half);
    const float nx = local.x / local.z * f / aspect, ny = local.y / local.z * f;
    out = {(nx * 0.5f + 0.5f) * w, (0.5f - ny * 0.5f) * h};
    return true;
}

Vec2 HitEffects::HeroOnScreen(float up) const {
    // Stays the answer when there is no player or ToScreen fails.
    Vec2 p{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.6f};
    if (const PlayerController* player = PlayerController::ins)
        ToScreen(scene(), player->transform().position() + Vec3{0, up, 0}, p);
    return p;
}

void HitEffects::Pop(const std::string& text, Color color, Vec2 at, float size) {
    // Slots are taken in turn, so with all kPops in flight the oldest word gives way to the new
    // one.
    Floating& f = pops_[std::size_t(next_)];
    next_ = (next_ + 1) % kPops;
    Text* t = f.text.Get();
    if (!t) return;
    const Canvas* canvas = t->gameObject()->GetComponentInParent<Canvas>();
    const float k = canvas ? canvas->ScaleFactor() : 1.0f;
    t->text = text;
    t->fontSize = size;
    t->color = color;
    f.age = 0;
    f.color = color;
    // The position comes in screen pixels and the label is placed in canvas units: at scale 1.5, x
    // 300 becomes 200.
    f.from = {at.x / k, at.y / k};
    // A word near the screen's side stays whole on it (the hero in an outer lane, a tap at the edge).
    if (const auto* area = canvas ? canvas->GetComponent<RectTransform>() : nullptr) {
        const float width = area->ScreenRect().w / k;
        // Half the word's width, estimated from its byte count and capped at half the 360 wide
        // label, plus a margin of 8. Eight letters at size 40 give 110.4, so on a 720 wide canvas
        // x stays within 110.4 to 609.6. The max below keeps the bounds in order on a narrow
        // canvas, as std::clamp requires.
        const float half = std::min(180.0f, 0.32f * size * float(text.size())) + 8;
        f.from.x = std::clamp(f.from.x, half, std::max(half, width - half));
    }
    t->gameObject()->SetActive(true);
    if (auto* rt = t->GetComponent<RectTransform>()) rt->anchoredPosition = f.from;
}

std::vector<std::string> HitEffects::Shown() const {
    std::vector<std::string> out;
    for (const Floating& f : pops_)
        if (const Text* t = f.text.Get(); t && t->gameObject()->activeInHierarchy()) out.push_back(t->text);
    return out;
}

void HitEffects::Blink(bool hidden) {
    for (const Ref<MeshRenderer>& r : body_)
        if (MeshRenderer* m = r.Get()) m->SetEnabled(!hidden);
}

void HitEffects::OnBlow() {
    if (CameraController* cam = CameraController::Instance) cam->ShakeCamera();
    blink_ = kBlinkTime;
    if (!body_.empty()) Blink(false);  // a blink still running ends lit
    // Parts are gathered anew at each blow, so the blink covers what the hero is made of now;
    // clear() keeps the room reserved in Build.
    body_.clear();
    found_.clear();
    if (const PlayerController* p = PlayerController::ins) p->gameObject()->GetComponentsInChildren(found_);
    for (MeshRenderer* m : found_) body_.emplace_back(m);
    const Vec2 at = HeroOnScreen(1.6f);
    Pop("BLOCKED!", kBlow, at, UiStyle::BodySize + 2);
    // The hops queued behind the one that struck are lost with the throw.
    if (queuedBefore_ > 1) {
        // The hop that struck is not counted: 4 queued gives "-3 hops", 2 gives "-1 hop".
        const int lost = queuedBefore_ - 1;
        Pop("-" + std::to_string(lost) + (lost == 1 ? " hop" : " hops"), kBlow, {at.x, at.y + 44},
            UiStyle::CaptionSize);
    }
}

void HitEffects::Track(Pulse& p, float dt) {
    Text* t = p.text.Get();
    if (!t) return;
    // The resting size is read once, before the first swell; reading it during a pulse would make
    // the text grow from pulse to pulse.
    if (p.size <= 0) p.size = t->fontSize;
    if (p.age >= 1) return;
    // Here age is the share done, not seconds: 0 starts a pulse and 1 is idle. Size 40 peaks at
    // 53.2 halfway, and at 1 the swell rounds to 0, which restores the resting size.
    p.age = std::min(1.0f, p.age + dt / 0.25f);
    // Up to a third bigger and back, in three steps: each size a text takes has its glyphs drawn
    // once, and a smooth swell would draw a new size in every frame of its first pulses.
    const float swell = std::round(3.0f * Mathf::Sin(p.age * 3.14159265f));
    t->fontSize = p.size * (1.0f + 0.11f * swell);
}

void HitEffects::Update() {
    // Unscaled, so words and blinks under way still finish while timeScale is 0.
    const float dt = Time::unscaledDeltaTime();
    PlayerController* player = PlayerController::ins;
    const ScoreManager* score = ScoreManager::Instance;
    const CoinManager* coins = CoinManager::Instance;
    const bool playing = Playing() && Time::timeScale() > 0;
    if (!seen_) {  // what there was when the display came up is no news
        seen_ = true;
        coins_ = coins ? coins->Coins() : 0;
        exp_ = score ? score->Exp : 0;
        streak_ = score ? score->Streak : 0;
    }
    if (player && playing) {
        // Only the start of a throw counts as a blow. This must come before the two kept values
        // are renewed below, as OnBlow needs the queue length of the earlier frame.
        if (player->IsPushBack && !wasPushBack_) OnBlow();
        // A tap during the throw queues nothing: it is marked where it fell.
        if (player->IsPushBack && Input::touchCount() == 1) {
            const Touch& t = Input::GetTouch(0);
            if (t.phase == TouchPhase::Began && !UICast::IsGlobalTouch && !UICast::BeganOnMarked(scene(), t))
                Pop("\u2715", kBlow, t.position, UiStyle::BodySize);
        }
        wasPushBack_ = player->IsPushBack;
        queuedBefore_ = int(player->JumpList.size());
    }
    const bool motion = !AssistOptions::Current().reducedMotion;
    if (coins && coins->Coins() != coins_) {
        const std::int32_t gained = coins->Coins() - coins_;
        // Renewed even when nothing is shown, so a change outside play does not turn up later as a
        // pop.
        coins_ = coins->Coins();
        if (gained > 0 && playing) {
            Pop("+" + std::to_string(gained), UiStyle::Gold, HeroOnScreen(2.2f), UiStyle::BodySize);
            if (motion) pulses_[0].age = 0;
        }
    }
    if (score && score->Exp != exp_) {
        const std::int32_t gained = score->Exp - exp_;
        exp_ = score->Exp;
        if (gained > 0 && playing) {
            Vec2 at = HeroOnScreen(2.2f);
            // Above the coin word, so both can be read when they come in the same frame.
            at.y -= 40;
            Pop("+" + std::to_string(gained) + " XP", UiStyle::XpLight, at, UiStyle::BodySize);
            if (motion) pulses_[1].age = 0;
        }
    }
    if (score && score->Streak != streak_) {
        if (score->Streak > streak_ && playing && motion) pulses_[2].age = 0;
        streak_ = score->Streak;
    }
    if (const UIManager* ui = UIManager::Instance) {  // the header is built after the play display
        if (!coinText) coinText = ui->coinText;
        if (!xpText) xpText = ui->xpText;
        if (!streakText) streakText = ui->streakText;
    }
    pulses_[0].text = coinText;
    pulses_[1].text = xpText;
    pulses_[2].text = streakText;
    for (Pulse& p : pulses_) Track(p, dt);

    if (blink_ > 0) {
        // The time left falls into six slices, counted 5 down to 0, and the hero is hidden in 4, 2
        // and 0. The step that brings blink_ to zero or below passes false, so the hero ends
        // visible.
        blink_ -= dt;
        // Off and on four times over the blink; under reduced motion it stays lit.
        const bool hidden = blink_ > 0 && motion && int(blink_ / (kBlinkTime / 6)) % 2 == 0;
        Blink(hidden);
    }
    for (Floating& f : pops_) {
        Text* t = f.text.Get();
        // An active label marks a slot in use; hiding it at the end of its life frees the slot.
        if (!t || !t->gameObject()->activeSelf()) continue;
        f.age += dt;
        if (f.age >= kPopLife) {
            t->gameObject()->SetActive(false);
            continue;
        }
        // A word keeps full alpha for 60% of its life, then fades evenly: at u 0.8 it has risen 72
        // and its alpha is 0.5.
        const float u = f.age / kPopLife;
        if (auto* rt = t->GetComponent<RectTransform>())
            rt->anchoredPosition = {f.from.x, f.from.y - kRise * (motion ? u : 0)};
        Color c = f.color;
        c.a = u < 0.6f ? 1.0f : 1.0f - (u - 0.6f) / 0.4f;
        t->color = c;
    }
}

HitEffects* HitEffects::Build(Scene& s, GameObject* parent, UIManager& ui) {
    GameObject* root = UiBuild::FullScreen(s, "HitEffects", parent);
    auto* fx = root->AddComponent<HitEffects>();
    fx->body_.reserve(32);  // room enough for the character's parts: a blow allocates nothing
    fx->found_.reserve(32);
    for (int i = 0; i < kPops; ++i) {
        Text* t = UiBuild::Label(s, "Pop", root, {0, 0}, {0, 0}, {360, 60}, "", UiStyle::BodySize,
                                 UiStyle::TextLight, Text::Align::Center, true);
        // With the pivot in the centre, the position Pop sets is the middle of the word, which its
        // side clamp relies on.
        if (auto* rt = t->GetComponent<RectTransform>()) rt->pivot = {0.5f, 0.5f};
        t->gameObject()->SetActive(false);
        fx->pops_[std::size_t(i)].text = t;
    }
    fx->xpText = ui.xpText;
    fx->streakText = ui.streakText;
    return fx;
}

}  // namespace vorna
