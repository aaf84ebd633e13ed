/*
 * Turns touches into OnPointerDown, OnPointerUp and OnPointerClick calls on UI objects. Process
 * asks WidgetAt for the top widget, climbs from it to an object with a PointerHandler and keeps
 * that object in the finger's Press slot until release. Later phases use the kept object, and a
 * click also needs a fresh hit test that leads back to it. A press inside a scroll view can pass
 * to the view midway.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace vorna {
namespace {
// Later siblings draw on top, so the last hit in a depth-first walk wins.
void HitWalk(const GameObject* o, Vec2 p, Widget*& best) {
    // An inactive object ends the walk here, so its children are not tested either.
    if (!o->activeInHierarchy()) return;
    if (Widget* w = o->GetComponent<Widget>())
        if (w->enabled() && w->raycastTarget)
            if (const RectTransform* r = o->GetComponent<RectTransform>())
                if (r->ScreenRect().Contains(p)) best = w;
    // A scroll view clips what it holds: a child scrolled out of sight takes no tap.
    if (const ScrollView* clip = o->GetComponent<ScrollView>(); clip && clip->enabled())
        if (const RectTransform* r = o->GetComponent<RectTransform>(); r && !r->ScreenRect().Contains(p))
            return;
    for (const GameObject* c : o->children()) HitWalk(c, p, best);
}

// Climbs from the hit widget, itself included, so a press on a label inside a button reaches the
// button's handler.
GameObject* HandlerFor(GameObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (Behaviour* b = c->AsBehaviour())
                if (b->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(b)) return o;
    return nullptr;
}

// The nearest scroll view around a pressed control, not counting the control itself.
GameObject* ScrollAround(GameObject* target) {
    // A target with its own ScrollView gets no outer view, so its press is not handed over.
    if (!target || target->GetComponent<ScrollView>()) return nullptr;
    for (GameObject* o = target->parent(); o; o = o->parent())
        if (const ScrollView* s = o->GetComponent<ScrollView>(); s && s->isActiveAndEnabled()) return o;
    return nullptr;
}

// How far a finger moves on a control in a scroll view before it drags the view instead, in
// reference pixels: a tap's wobble stays a tap.
constexpr float kDragSlop = 16;

template <class F>
void Each(GameObject* o, F f) {
    const auto& comps = o->components();
    // Indexing rather than iterators, with the size read again each step, because a callback may
    // change the component list.
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (Behaviour* b = comps[i]->AsBehaviour())
            if (b->isActiveAndEnabled())
                if (auto* h = dynamic_cast<PointerHandler*>(b)) f(*h);
}
}  // namespace

void UIEventSystem::AddCanvas(Canvas* c) {
    canvases_.push_back(c);
}
void UIEventSystem::RemoveCanvas(Canvas* c) {
    std::erase(canvases_, c);
}

Widget* UIEventSystem::WidgetAt(Vec2 p) const {
    Widget* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (const Canvas* c : canvases_) {
        if (!c->gameObject()->activeInHierarchy()) continue;
        Widget* hit = nullptr;
        HitWalk(c->gameObject(), p, hit);
        // A canvas without a hit does not compete, so touches pass through its gaps. On equal
        // order the later added wins: with orders 0, 5, 5 all hit, the third is taken.
        if (hit && (!bestCanvas || c->sortingOrder >= bestCanvas->sortingOrder)) {
            best = hit;
            bestCanvas = c;
        }
    }
    return best;
}

bool UIEventSystem::IsPointerOverWidget(int fingerId) const {
    if (fingerId < 0 || fingerId >= int(presses_.size())) return false;
    return presses_[std::size_t(fingerId)].overWidget;
}

void UIEventSystem::Process(Scene&) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.fingerId < 0 || t.fingerId >= int(presses_.size())) continue;
        Press& press = presses_[std::size_t(t.fingerId)];
        PointerEvent e{t.fingerId, t.position};
        if (t.phase == TouchPhase::Began) {
            Widget* w = WidgetAt(t.position);
            // Set even when no handler is found, so a plain panel still counts as covering the
            // game.
            press.overWidget = w != nullptr;
            press.target = w ? HandlerFor(w->gameObject()) : nullptr;
            if (GameObject* target = press.target.Get())
                Each(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
            press.scroll = ScrollAround(press.target.Get());
            press.start = t.position;
        } else if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            GameObject* scroll = press.scroll.Get();
            GameObject* target = press.target.Get();
            // After the handover target equals scroll, so it happens once per press.
            if (!scroll || !target || scroll == target) continue;
            const Canvas* canvas = scroll->GetComponentInParent<Canvas>();
            const float k = canvas ? canvas->ScaleFactor() : 1.0f;
            // Only vertical travel counts. At a scale factor of 1.5 the limit is 24 screen pixels,
            // and exactly 24 is still a tap.
            if (std::fabs(t.position.y - press.start.y) <= kDragSlop * k) continue;
            // The control is let go without a click, and the view drags from where the finger began.
            Each(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
            press.target = scroll;
            // Carries the press's start, not the current position, so the view sees the distance
            // already moved.
            const PointerEvent began{t.fingerId, press.start};
            Each(scroll, [&](PointerHandler& h) { h.OnPointerDown(began); });
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            GameObject* target = press.target.Get();
            // The slot is cleared before the callbacks run, and also when there is no target.
            press.target = nullptr;
            press.scroll = nullptr;
            press.overWidget = false;
            if (!target) continue;
            Each(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
            Widget* w = t.phase == TouchPhase::Ended ? WidgetAt(t.position) : nullptr;
            // Checked after OnPointerUp, which may have hidden or disabled the target. A cancelled
            // touch has no widget here, so it gets the up but no click.
            if (w && HandlerFor(w->gameObject()) == target && target->activeInHierarchy())
                Each(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
    }
}

}  // namespace vorna
