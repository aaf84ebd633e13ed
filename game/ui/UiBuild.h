#pragma once
// Small builders the screens share: a laid-out node, a full-screen node, text.
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiStyle.h"

namespace vorna {

struct UiBuild {
    /// A node anchored (and pivoted) at `anchor` of its parent, at `pos`, of `size` reference pixels.
    static GameObject* Node(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
        GameObject* o = s.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    /// A node stretched over its whole parent.
    static GameObject* FullScreen(Scene& s, const std::string& name, GameObject* parent) {
        GameObject* o = s.CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Stretch();
        return o;
    }
    /// Landscape: two columns hung from the screen's side edges, as wide as the portrait layout,
    /// with the board between them. `y` is from the screen's middle.
    static constexpr float kColumnCentre = 390;
    static void WideLeft(GameObject* o, float y, float dx = 0, float pivotY = 0.5f) {
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetWide({0, 0.5f}, {0.5f, pivotY}, {kColumnCentre + dx, y}, rt->sizeDelta);
    }
    static void WideRight(GameObject* o, float y, float dx = 0, float pivotY = 0.5f) {
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetWide({1, 0.5f}, {0.5f, pivotY}, {-kColumnCentre + dx, y}, rt->sizeDelta);
    }
    static Text* AddText(GameObject* o, const std::string& text, float size, Color c,
                         Text::Align align = Text::Align::Center, bool bold = false) {
        auto* t = o->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = c;
        t->alignment = align;
        t->bold = bold;
        // Big bold text (titles, headings, numbers) takes the display face.
        t->display = bold && size >= UiStyle::DisplayFrom;
        return t;
    }
    /// A node holding one text.
    static Text* Label(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& text, float fontSize, Color c,
                       Text::Align align = Text::Align::Center, bool bold = false) {
        return AddText(Node(s, name, parent, anchor, pos, size), text, fontSize, c, align, bold);
    }
};

}  // namespace vorna
