#pragma once
// The widgets every screen and panel is made of: backings, buttons, bars and modal panels.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/player/UICast.h"
#include "game/ui/ScreenTransition.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiStyle.h"

namespace vorna {

// Anchor presets, top-left origin.
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};

// A backing with the pill's round corners. Decorative ones let touches through to the board.
inline Panel* AddPanel(GameObject* o, Color c, bool catchesTouches = false) {
    auto* p = o->AddComponent<Panel>();
    p->color = c;
    p->raycastTarget = catchesTouches;
    p->cornerRadius = UiStyle::PillRadius;
    return p;
}

// The dimmed full-screen backing of a modal panel: it takes every touch, and fades in.
inline Panel* AddBackdrop(GameObject* o) {
    auto* p = o->AddComponent<Panel>();
    p->color = UiStyle::Backdrop;
    p->raycastTarget = true;
    ScreenTransition::Fade(o);
    return p;
}

// An opaque card: round corners, a light edge and a shadow that lift it off what lies behind.
inline Panel* AddCard(GameObject* o, Color c = UiStyle::Card) {
    Panel* p = AddPanel(o, c, true);
    p->cornerRadius = UiStyle::CardRadius;
    p->outlineWidth = UiStyle::CardOutline;
    p->outlineColor = UiStyle::CardEdge;
    p->shadowDepth = UiStyle::CardShadow;
    p->shadowColor = UiStyle::Shadow;
    return p;
}

// A picture from the sprite atlas, drawn in its own colours; touches pass through it.
inline Image* SpriteImage(GameObject* o, const char* sprite) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// A coloured button without a label; marked so a press on it never hops.
inline Button* PlainButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                           Vec2 size, Color c) {
    GameObject* o = UiBuild::Node(s, name, parent, anchor, pos, size);
    auto* b = o->AddComponent<Button>();
    b->color = c;
    // Round, standing on a darker lip of its own colour; pressed, it sinks onto it and shades.
    b->cornerRadius = UiStyle::ButtonRadius;
    b->shadowDepth = UiStyle::ButtonDepth;
    b->shadowColor = UiStyle::Shade(c, 0.62f);
    b->shadowColor.a = c.a;
    o->AddComponent<UICast>();
    return b;
}

// A coloured button with a centred label.
inline Button* MakeButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                          Vec2 size, const std::string& label, Color c,
                          float fontSize = UiStyle::ButtonSize) {
    Button* b = PlainButton(s, name, parent, anchor, pos, size, c);
    GameObject* o = b->gameObject();
    GameObject* text = UiBuild::FullScreen(s, "Label", o);
    UiBuild::AddText(text, label, fontSize, UiStyle::TextLight, Text::Align::Center, true)->display = true;
    return b;
}

// A bar with a dark backing and a thin frame.
inline Slider* MakeBar(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, Color fill) {
    GameObject* frame = UiBuild::Node(s, name + "Frame", parent, anchor, pos, {size.x + 6, size.y + 6});
    AddPanel(frame, UiStyle::CardEdge)->cornerRadius = 4;
    GameObject* o = UiBuild::Node(s, name, frame, kCentre, {0, 0}, size);
    auto* bar = o->AddComponent<Slider>();
    bar->fillColor = fill;
    bar->backColor = UiStyle::BarBack;
    bar->color = Color::White();  // the backing's own alpha
    bar->minValue = 0;
    bar->maxValue = 1;
    bar->value = 1;
    return bar;
}

// A full-screen dimmed panel that takes every touch beneath it (none reaches the board), with a
// centred opaque card of `cardSize` and a heading; starts hidden. Returns the card; the panel is
// its parent. The backdrop fades in and the card pops.
inline GameObject* MakeModal(Scene& s, const std::string& name, GameObject* canvas, Vec2 cardSize,
                             const std::string& heading) {
    GameObject* root = UiBuild::FullScreen(s, name, canvas);
    AddBackdrop(root);
    root->AddComponent<UICast>();
    GameObject* card = UiBuild::Node(s, "Card", root, kCentre, {0, 0}, cardSize);
    AddCard(card);
    ScreenTransition::Pop(card);
    UiBuild::Label(s, "Heading", card, kTop, {0, 30}, {cardSize.x - 40, 70}, heading,
                   UiStyle::HeadingSize - 8, UiStyle::TextLight, Text::Align::Center, true);
    root->SetActive(false);
    return card;
}

}  // namespace vorna
