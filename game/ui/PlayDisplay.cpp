#include "game/ui/PlayDisplay.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ui/FirstRunHints.h"
#include "game/ui/HitEffects.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiSprites.h"
#include "game/ui/UiStyle.h"

namespace vorna {
namespace {

constexpr float kEdge = 16;     // from the screen's edges
constexpr float kCaption = 18;  // the small word over a number
// The height a line of `size` needs to take the assist options' bigger text: a text only grows
// as far as its box lets it.
constexpr float kRoomFor(float size) {
    return size * 1.5f;
}

// A pill with a small caption over its number.
Text* Stat(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
           const std::string& caption, float valueSize, Color valueColor) {
    GameObject* o = UiBuild::Node(s, name, parent, anchor, pos, size);
    AddPanel(o, UiStyle::Pill);
    UiBuild::Label(s, "Caption", o, kTop, {0, 1}, {size.x - 12, kRoomFor(kCaption)}, caption, kCaption,
                   UiStyle::TextMuted, Text::Align::Center, true);
    return UiBuild::Label(s, "Value", o, kTop, {0, 28}, {size.x - 12, size.y - 30}, "0", valueSize,
                          valueColor, Text::Align::Center, true);
}

// A skill button in a corner: its icon, its name and a short line under it.
Button* SkillButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Color c,
                    const char* sprite, const std::string& label, const std::string& line, Ref<Image>& icon,
                    Ref<Text>* lineText) {
    constexpr float kSide = 132;
    Button* b = MakeButton(s, name, parent, anchor, pos, {kSide, kSide}, "", c);
    icon = SpriteImage(UiBuild::Node(s, "SkillIcon", b->gameObject(), kTop, {0, 10}, {62, 62}), sprite);
    UiBuild::Label(s, "Name", b->gameObject(), kBottom, {0, -26}, {kSide, kRoomFor(UiStyle::CaptionSize - 4)},
                   label, UiStyle::CaptionSize - 4, UiStyle::TextLight, Text::Align::Center, true);
    Text* t = UiBuild::Label(s, "Cost", b->gameObject(), kBottom, {0, -2},
                             {kSide, kRoomFor(UiStyle::CaptionSize - 8)}, line, UiStyle::CaptionSize - 8,
                             UiStyle::TextMuted);
    if (lineText) *lineText = t;
    return b;
}

}  // namespace

void PlayDisplay::Build(Scene& s, GameObject* canvas, UIManager& ui) {
    GameObject* top = UiBuild::FullScreen(s, "TopGroup", canvas);
    // Left to right along the top edge: the pause control (added by the pause panel in the
    // corner), the streak, the distance in the middle; the coins' header holds the right corner
    // and the experience sits under it.
    ui.streakText =
        Stat(s, "Streak", top, kTopLeft, {kEdge + 96, kEdge}, {120, 86}, "STREAK", 32, UiStyle::NewBest);
    ui.distanceText = Stat(s, "Distance", top, kTop, {0, 10}, {184, 92}, "DISTANCE", 46, UiStyle::TextLight);
    ui.xpText = Stat(s, "XP", top, kTopRight, {-kEdge - 8, 106}, {140, 74}, "XP", 26, UiStyle::XpLight);
    // The character's portrait under the pause control.
    ui.playerIconImg =
        SpriteImage(UiBuild::Node(s, "PlayerIcon", top, kTopLeft, {kEdge + 14, 114}, {60, 60}), "");
    ui.playerIconImg->gameObject()->SetActive(false);
    // The buff icons: down the left edge beside the board, then down the right one.
    GameObject* buffs = UiBuild::Node(s, "BuffPanel", top, kTopLeft, {0, 186}, {0, 340});
    buffs->tag = "BuffPanel";
    if (auto* r = buffs->GetComponent<RectTransform>()) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = {kEdge, 186};
        r->sizeDelta = {-2 * kEdge, 340};
    }
    HitEffects::Build(s, top, ui);
    ui.topGroup = top;

    GameObject* bot = UiBuild::FullScreen(s, "BotGroup", canvas);
    GameObject* bars = UiBuild::Node(s, "Bars", bot, kBottom, {0, -kEdge - 8}, {320, 108});
    AddPanel(bars, UiStyle::Pill);
    UiBuild::Label(s, "HPLabel", bars, kTopLeft, {14, 2}, {292, kRoomFor(kCaption)}, "HEALTH", kCaption,
                   UiStyle::TextLight, Text::Align::Left, true);
    ui.HPImg = MakeBar(s, "HPBar", bars, kTopLeft, {14, 32}, {286, 24}, UiStyle::Hp);
    UiBuild::Label(s, "MPLabel", bars, kTopLeft, {14, 57}, {292, kRoomFor(kCaption)}, "MANA", kCaption,
                   UiStyle::TextLight, Text::Align::Left, true);
    ui.MPImg = MakeBar(s, "MPBar", bars, kTopLeft, {14, 84}, {286, 14}, UiStyle::Mp);

    ui.skillLeftBtn =
        SkillButton(s, "SkillLeftBtn", bot, kBottomLeft, {kEdge, -kEdge - 8}, UiStyle::Secondary,
                    UiSprites::BackHop, "BACK HOP", "uses mana", ui.skillLImg, nullptr);
    // Greyed until the skill tree puts a skill on it.
    Button* right =
        SkillButton(s, "SkillRightBtn", bot, kBottomRight, {-kEdge, -kEdge - 8}, UiStyle::Disabled,
                    UiSprites::Skill, "SKILL", "no skill yet", ui.skillRImg, &ui.skillRHint);
    ui.skillRImg->color = UiStyle::TextMuted;
    if (Transform* n = right->transform().Find("Name"))
        if (Text* t = n->gameObject().GetComponent<Text>()) t->color = UiStyle::TextMuted;
    ui.skillRightBtn = right;
    ui.botGroup = bot;
    FirstRunHints::Build(s, top, ui);
}

}  // namespace vorna
