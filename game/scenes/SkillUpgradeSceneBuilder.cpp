#include "game/scenes/SkillUpgradeSceneBuilder.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Quat.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/ObjectPool.h"
#include "game/player/CharacterSelection.h"
#include "game/player/CoinManager.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/StageCamera.h"
#include "game/skills/SkillTreeBook.h"
#include "game/ui/SetSkill.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/SkillUpgradeManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiSprites.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {
namespace {

// Anchor presets, top-left origin.
constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

constexpr Vec2 kButtonSize{100, 80};
constexpr Color kLockedIcon = Color(0.45f, 0.47f, 0.55f, 1);
constexpr Color kHeldTile = Color::Hex(0x2C3A60);
// The camera that shows the character model (at the origin) in the top-left band of the screen.
constexpr Vec3 kStageCamera{1.8f, 0.06f, -11.3f};
// Landscape: further right, so the model stands at the top of the left column.
constexpr Vec3 kWideStageCamera{3.9f, 1.3f, -7.5f};
// Landscape: the layout's height, and where the character's name stands under the model.
constexpr float kWideHeight = 920, kWideNameX = 227, kWideNameWidth = 270;
constexpr float kStagePitch = 20;

std::string CharacterName() {
    const CharacterSelection& c = CharacterSelection::Current();
    std::string name = c.Name(c.CurrentIndex());
    for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

Image* AddImage(GameObject* o, Color c, bool catchesTouches = false) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->raycastTarget = catchesTouches;
    return img;
}

// A coloured button with a centred label that clicks and then acts.
Button* MakeButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& label, Color c, void (SkillUpgradeManager::*action)(),
                   float fontSize = UiStyle::ButtonSize) {
    GameObject* o = UiBuild::Node(s, name, parent, anchor, pos, size);
    auto* b = o->AddComponent<Button>();
    b->color = c;
    b->cornerRadius = UiStyle::ButtonRadius;
    b->shadowDepth = UiStyle::ButtonDepth;
    b->shadowColor = UiStyle::Shade(c, 0.62f);
    GameObject* text = s.CreateObject("Label", o);
    text->AddComponent<RectTransform>()->Stretch();
    auto* t = text->AddComponent<Text>();
    t->text = label;
    t->fontSize = fontSize;
    t->color = UiStyle::TextLight;
    t->bold = true;
    t->display = true;
    b->onClick.Subscribe([action] {
        SoundService::Current().Play(SoundRole::ButtonClick);
        if (SkillUpgradeManager* screen = SkillUpgradeManager::Instance) (screen->*action)();
    });
    return b;
}

// The "SkillButton" template: a framed tile with the skill's icon, the connector to the node
// above, the selection mark and the two prices.
Prefab SkillButtonPrefab() {
    return Prefab{
        SkillButtonController::kPoolType, [](GameObject& root) {
            Scene& s = root.scene();
            auto* rt = root.AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = kTopLeft;
            rt->sizeDelta = kButtonSize;
            auto* button = root.AddComponent<Button>();
            button->color = UiStyle::CardEdge;
            button->cornerRadius = 14;
            auto* c = root.AddComponent<SkillButtonController>();
            c->buttonComponent = button;
            // Held, the tile lightens and takes an outline (the controller draws it): a
            // chosen skill, not an error.
            c->holdColorBtn = kHeldTile;
            // The connector runs up to the node above (rows are 90 apart).
            c->rootImg =
                AddImage(UiBuild::Node(s, "Root", &root, kTop, {0, -10}, {10, 10}), UiStyle::Disabled);
            c->rootImg->rect()->pivot = {0.5f, 1};
            c->buttonImg = AddImage(UiBuild::Node(s, "Background", &root, kCentre, {0, 0},
                                                  {kButtonSize.x - 6, kButtonSize.y - 6}),
                                    UiStyle::Pill);
            c->buttonImg->cornerRadius = 12;
            c->skillImg = AddImage(UiBuild::Node(s, "Icon", &root, kTop, {0, 5}, {50, 50}), kLockedIcon);
            c->highlightImg = AddImage(
                UiBuild::Node(s, "Highlight", &root, kBottom, {0, 0}, {kButtonSize.x, 6}), UiStyle::Gold);
            // The price line: skill points by their mark, coins by theirs (a bought
            // skill hides its prices, marks and all).
            c->skillPointText =
                UiBuild::Label(s, "SkillPointText", &root, kBottomLeft, {21, -4}, {26, 24}, "1",
                               UiStyle::CaptionSize - 6, UiStyle::XpLight, Text::Align::Left, true);
            UiBuild::Label(s, "PointMark", c->skillPointText->gameObject(), {0, 0.5f}, {-20, 0}, {18, 22},
                           "\u25C6", UiStyle::CaptionSize - 6, UiStyle::XpLight, Text::Align::Center, false);
            c->coinText = UiBuild::Label(s, "CoinText", &root, kBottomLeft, {64, -4}, {34, 24}, "20",
                                         UiStyle::CaptionSize - 6, UiStyle::Gold, Text::Align::Left, true);
            AddImage(UiBuild::Node(s, "CoinMark", c->coinText->gameObject(), {0, 0.5f}, {-17, 0}, {16, 16}),
                     Color::White())
                ->sprite = UiSprites::Coin;
        }};
}

std::vector<SkillTreeDesign> TreeDesigns() {
    try {
        return MainSceneBuilder::LoadData().skillTrees;
    } catch (const DataError& e) {
        // The main scene reports bad data itself; this screen then shows no tree.
        Log::Error(std::string("skill trees not loaded: ") + e.what());
        return {};
    }
}

void BuildScreen(Scene& s, SkillUpgradeManager& m) {
    GameObject* canvas = s.CreateObject("SkillUpgradeCanvas");
    // Landscape: the model, its name, the description and BACK in the left column; the counters,
    // the tree, the buy board and the video on the right. The tiles' prices are small, so the
    // wide reference is smaller than the main screens': everything reads at 14 pixels or more.
    canvas->AddComponent<Canvas>()->wideResolution = {1640, kWideHeight};
    canvas->AddComponent<RectTransform>()->Stretch();
    auto wide = [](GameObject* o, Vec2 anchor, Vec2 pos) {
        o->GetComponent<RectTransform>()->SetWide(anchor, pos);
    };

    // The left of the top band is left open: the character model turns there (kStageCamera).
    Text* name = UiBuild::Label(s, "Character", canvas, kTopLeft, {24, 262}, {270, 34}, CharacterName(),
                                UiStyle::CaptionSize + 2, UiStyle::TextMuted, Text::Align::Center, true);
    wide(name->gameObject(), kTopLeft, {kWideNameX, 384});
    UiBuild::Label(s, "Title", canvas, kTopRight, {-24, 24}, {330, 64}, "SKILLS", UiStyle::HeadingSize,
                   UiStyle::TextLight, Text::Align::Right, true);
    GameObject* coins = UiBuild::Node(s, "CoinPill", canvas, kTopRight, {-24, 104}, {300, 68});
    wide(coins, kTopRight, {-370, 22});
    AddImage(coins, UiStyle::Pill);
    AddImage(UiBuild::Node(s, "CoinIcon", coins, {0, 0.5f}, {16, 0}, {44, 44}), Color::White())->sprite =
        UiSprites::Coin;
    m.coinText = UiBuild::Label(s, "CoinText", coins, {1, 0.5f}, {-18, 0}, {220, 56}, "0",
                                UiStyle::BodySize + 4, UiStyle::Gold, Text::Align::Right, true);
    GameObject* points = UiBuild::Node(s, "PointPill", canvas, kTopRight, {-24, 188}, {300, 56});
    wide(points, kTopRight, {-690, 28});
    AddImage(points, UiStyle::Pill);
    m.skillPointText =
        UiBuild::Label(s, "SkillPointText", points, kCentre, {0, 0}, {280, 48}, "Skill points:0",
                       UiStyle::CaptionSize + 4, UiStyle::XpLight, Text::Align::Center, true);

    GameObject* treeBoard = UiBuild::Node(s, "SkillTreeBoard", canvas, kTop, {0, 306}, {720, 560});
    wide(treeBoard, kTopRight, {-24, 108});
    AddImage(treeBoard, UiStyle::Card);
    GameObject* view = s.CreateObject("TreeView", treeBoard);
    view->AddComponent<RectTransform>()->Stretch();
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->color = Color(0, 0, 0, 0);
    GameObject* content = UiBuild::Node(s, "Content", view, kTopLeft, {0, 0}, {720, 560});
    content->AddComponent<SetSkill>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->contentHeight = 560;
    m.SkillTreeBoard = treeBoard;
    m.contentScollView = content;

    GameObject* detail = UiBuild::Node(s, "DetailSkillBoard", canvas, kTop, {0, 880}, {680, 170});
    wide(detail, kTopLeft, {24, 476});
    AddImage(detail, UiStyle::Card)->cornerRadius = UiStyle::CardRadius;
    // The name a player reads, the skill's own name beside it, what it does, and a line that
    // says what a tap did: chosen, offered, or why it cannot be bought yet.
    m.skillNameText = UiBuild::Label(s, "SkillName", detail, kTopLeft, {24, 10}, {420, 48}, "Tap a skill",
                                     UiStyle::BodySize + 4, UiStyle::Gold, Text::Align::Left, true);
    m.SkillHeader = UiBuild::Label(s, "SkillHeader", detail, kTopRight, {-24, 18}, {200, 32}, "",
                                   UiStyle::CaptionSize - 2, UiStyle::TextMuted, Text::Align::Right, true);
    m.detailSkillText = UiBuild::Label(s, "DetailSkillText", detail, kTopLeft, {24, 58}, {632, 66}, "",
                                       UiStyle::CaptionSize + 2, UiStyle::TextLight, Text::Align::Left);
    m.noteText = UiBuild::Label(s, "Note", detail, kTopLeft, {24, 126}, {632, 36}, "", UiStyle::CaptionSize,
                                UiStyle::TextMuted, Text::Align::Left, true);
    m.detailSkillBoard = detail;

    // Rests just past the screen's right edge, whatever its width; an offer slides it in by its
    // own width, between the description and the bottom controls.
    GameObject* choice = UiBuild::Node(s, "ChoiceBoard", canvas, kTopRight, {0, 1054}, {400, 104});
    choice->GetComponent<RectTransform>()->pivot = kTopLeft;
    choice->GetComponent<RectTransform>()->SetWide(kTopRight, kTopLeft, {0, 684}, {400, 104});
    AddImage(choice, UiStyle::Card, true);
    Button* yes = MakeButton(s, "YesButton", choice, {0, 0.5f}, {14, 0}, {230, 88}, "BUY", UiStyle::Primary,
                             &SkillUpgradeManager::UpgradeSkill, UiStyle::ButtonSize - 6);
    yes->gameObject()->SetActive(false);
    MakeButton(s, "CloseChoiceButton", choice, {1, 0.5f}, {-14, 0}, {130, 88}, "NO", UiStyle::Secondary,
               &SkillUpgradeManager::CloseChoiceBoard, UiStyle::BodySize);
    m.choiceBoard = choice;
    m.yesButton = yes->gameObject();

    MakeButton(s, "BackButton", canvas, kBottomLeft, {24, -24}, {300, 96}, "BACK", UiStyle::Secondary,
               &SkillUpgradeManager::ChangeScene, UiStyle::ButtonSize - 6);
    MakeButton(s, "VideoButton", canvas, kBottomRight, {-24, -24}, {340, 96}, "WATCH VIDEO", UiStyle::Primary,
               &SkillUpgradeManager::VideoSkills, UiStyle::ButtonSize - 10);
}

}  // namespace

void SkillUpgradeSceneBuilder::Register() {
    Scene::RegisterBuilder(SkillUpgradeManager::kSceneName, &SkillUpgradeSceneBuilder::Build);
}

void SkillUpgradeSceneBuilder::Build(Scene& scene) {
    // A run may have left the game frozen; this screen's routines need the clock running.
    Time::SetTimeScale(1);
    ScoreManager::Ensure(scene);
    CoinManager::Ensure(scene);

    // Built inactive and woken together, the screen last, so each part finds the others.
    std::vector<GameObject*> wake;
    auto inactive = [&](const std::string& name) {
        GameObject* o = scene.CreateObject(name);
        o->SetActive(false);
        wake.push_back(o);
        return o;
    };
    inactive("SkillTrees")->AddComponent<SkillTreeBook>()->trees = TreeDesigns();
    ObjectPool* pool = inactive("ObjectPoolManager")->AddComponent<ObjectPool>();
    pool->templatesToLoad.push_back({SkillButtonPrefab(), 30});
    inactive(AndroidAdBridge::kObjectName)->AddComponent<AndroidAdBridge>();

    GameObject* camera = inactive("Main Camera");
    camera->tag = "MainCamera";
    // Looking down on the model from the right, so it stands in the open top-left of the screen.
    camera->transform.SetPosition(kStageCamera);
    camera->transform.SetRotation(Quat::Euler(kStagePitch, 0, 0));
    camera->AddComponent<Camera>()->background = Color::Hex(0x141824);
    auto* stage = camera->AddComponent<StageCamera>();
    stage->portrait = kStageCamera;
    stage->wide = kWideStageCamera;
    stage->columnCentre = (kWideNameX + kWideNameWidth / 2) / kWideHeight;
    GameObject* light = inactive("Directional Light");
    light->transform.SetRotation(Quat::Euler(50, -30, 0));
    light->AddComponent<Light>();

    GameObject* screen = inactive("SkillUpgradeManager");
    auto* manager = screen->AddComponent<SkillUpgradeManager>();
    manager->skillDescribe = SkillDescribe::Defaults();
    BuildScreen(scene, *manager);
    // The skills video plays over the screen in the same overlay as the main scene's videos.
    VideoOverlay::Build(scene, scene.Find("SkillUpgradeCanvas"));

    for (GameObject* o : wake) o->SetActive(true);
}

}  // namespace vorna
