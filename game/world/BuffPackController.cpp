#include "game/world/BuffPackController.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

namespace {
constexpr float kFirstWait = 0.05f;  // the caller has set the pack up by then

RectTransform* EnsureRect(GameObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) return rt;
    return o.AddComponent<RectTransform>();
}
}  // namespace

BuffPackController* BuffPackController::Show(GameObject* panel, std::string_view name, TypeBuff type,
                                             std::string_view text, std::string_view iconSprite) {
    if (!panel) return nullptr;
    // Inactive packs are skipped even when the name matches. A refreshed pack keeps its type, icon
    // and running routine; only its text changes.
    for (GameObject* child : panel->children()) {
        auto* pack = child->GetComponent<BuffPackController>();
        if (pack && child->activeSelf() && pack->NameBuff == name) {
            pack->isShowText = true;
            if (Text* t = pack->indexText.Get()) t->text = std::string(text);
            return pack;
        }
    }
    GameObject* o = BoardAccess::TakeFromPool("BuffPack");
    if (!o) return nullptr;
    auto* pack = o->GetComponent<BuffPackController>();
    if (!pack) {
        BoardAccess::ReturnToPool(*o);
        return nullptr;
    }
    // Safe to repeat on a reused pack: existing widget references are kept, and only missing ones
    // are looked up or created.
    pack->FindWidgets();
    pack->isShowText = true;
    pack->Type = type;
    o->SetParent(panel, true);
    o->transform.localScale = {1, 1, 1};
    if (Image* i = pack->icon.Get()) i->sprite = std::string(iconSprite);
    if (Text* t = pack->indexText.Get()) t->text = std::string(text);
    // OnEnable clears NameBuff, so the name is written after the pack has been taken out and
    // parented; set earlier, it could be wiped and the next Show would add a duplicate.
    pack->NameBuff = std::string(name);
    pack->LateUpdate();  // in its place in the panel from the first drawn frame
    return pack;
}

std::int32_t BuffPackController::CounterValue() const {
    const Text* t = indexText.Get();
    if (!t) return 0;
    const std::string& s = t->text;
    std::int32_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // The whole text must parse: "12" gives 12, while "12s", an empty text or a number too large
    // for 32 bits gives 0.
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return 0;  // not a whole number: the pack is spent
    return v;
}

void BuffPackController::SetCounter(std::int32_t value) {
    if (Text* t = indexText.Get()) t->text = std::to_string(value);
}

void BuffPackController::Awake() {
    FindWidgets();
}

void BuffPackController::FindWidgets() {
    GameObject* self = gameObject();
    RectTransform* rt = EnsureRect(*self);
    // Anchoring at the panel's lower left corner makes the offset set in LateUpdate count upwards
    // from there.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {kSize, kSize};
    if (!icon) {
        Transform* t = transform().Find("Icon");
        GameObject* o = t ? &t->gameObject() : scene().CreateObject("Icon", self);
        EnsureRect(*o)->Stretch();
        Image* img = o->GetComponent<Image>();
        if (!img) img = o->AddComponent<Image>();
        img->raycastTarget = false;
        icon = img;
    }
    if (!indexText) {
        Transform* t = transform().Find("Text");
        GameObject* o = t ? &t->gameObject() : scene().CreateObject("Text", self);
        // A text object that came with the template keeps its own placement; only a newly created
        // one gets this layout and backing.
        if (!t) {
            // A dark tag over the icon's corner keeps the number readable on any icon.
            auto* r = EnsureRect(*o);
            r->anchorMin = r->anchorMax = r->pivot = {1, 1};
            r->anchoredPosition = {4, 4};
            r->sizeDelta = {40, 30};
            o->AddComponent<Panel>()->color = Color(0.05f, 0.06f, 0.1f, 0.9f);
        }
        Text* text = o->GetComponent<Text>();
        if (!text) {
            text = o->AddComponent<Text>();
            text->fontSize = 24;
            text->bold = true;
            text->color = Color::White();
            text->alignment = Text::Align::Center;
        }
        indexText = text;
    }
}

void BuffPackController::Start() {
    playerController = BoardAccess::Player();
}

void BuffPackController::OnEnable() {
    // A reused pack must not keep its former buff's name, or Show could match it by mistake.
    NameBuff.clear();
    StartRoutine(Counter());
}

void BuffPackController::LateUpdate() {
    // Packs stand in a column in the order of the panel's children.
    GameObject* self = gameObject();
    GameObject* panel = self->parent();
    if (!panel) return;
    int index = 0;
    for (GameObject* child : panel->children()) {
        if (child == self) break;
        if (child->activeSelf() && child->GetComponent<BuffPackController>()) ++index;
    }
    if (auto* rt = self->GetComponent<RectTransform>()) {
        const Place at = Slot(index);
        // A pack on the right edge hangs from the panel's right corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {at.right ? 1.0f : 0.0f, 0};
        rt->anchoredPosition = {at.right ? -at.offset.x : at.offset.x, at.offset.y};
    }
}

BuffPackController::Place BuffPackController::Slot(int index) {
    // Down the left edge beside the board, then down the right edge; a crowd beyond that (only
    // many passive skills make one) goes on further in along the top, where the board's far end
    // leaves room.
    constexpr int kRows = 5;
    const float step = kSize + kGap;
    if (index < 2 * kRows) return {{0, float(index % kRows) * step}, index >= kRows};
    const int extra = index - 2 * kRows;
    return {{float(1 + extra / 2) * step, 0}, extra % 2 == 1};
}

Routine BuffPackController::Counter() {
    co_await Wait::Seconds(kFirstWait);
    Text* text = indexText.Get();
    // Without a shown counter the routine ends here, so the pack never returns itself to the pool.
    if (!isShowText || !text) {
        if (text) text->gameObject()->SetActive(false);
        co_return;
    }
    text->gameObject()->SetActive(true);
    for (;;) {
        const std::int32_t n = CounterValue();
        if (n <= 0) {
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        // The shield count is copied into the text each frame, and a count of 0 is noticed on the
        // next pass, which returns the pack. With no player the last number stays.
        if (Type == TypeBuff::Stack) {
            if (PlayerController* p = playerController.Get()) SetCounter(p->ShieldNumber);
            co_await Wait::Frame();
            continue;
        }
        // One second, counted by the frames; a pack shown again meanwhile starts its second anew.
        std::int32_t shown = n;
        // If a pack showing 3 is refreshed to 10 halfway through a second, the change is seen on
        // the next frame, a full second starts, and then 9 is written. Only a changed number
        // restarts the second.
        for (float left = 1.0f; left > 0;) {
            co_await Wait::Frame();
            left -= Time::deltaTime();
            const std::int32_t now = CounterValue();
            if (now != shown) {
                shown = now;
                left = 1.0f;
            }
        }
        // Going from 1 to 0 returns the pack at once, as the loop tests the new value without
        // waiting another frame.
        SetCounter(shown - 1);
    }
}

}  // namespace vorna
