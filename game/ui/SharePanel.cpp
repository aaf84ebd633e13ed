#include "game/ui/SharePanel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSelection.h"
#include "game/player/ScoreManager.h"
#include "game/services/ShareService.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/UIManager.h"

namespace vorna {
namespace {
// The picture frame at rest: its centre below the top's middle, its 9:16 size, and the room it
// may take for a picture of another shape (a landscape window's 16:9).
constexpr Vec2 kFrameCentre{0, 490}, kFrameSize{198, 352}, kFrameRoom{600, 352};
constexpr float kFrameEdge = 4;
// The sky of the board: the picture's colour until the captured frame has come back.
constexpr Color kSky = Color::Hex(0x9BD4F0);
// Where the zoomed frame stands: the middle of the screen, whatever its shape, from the top's middle.
Vec2 ScreenCentre(const GameObject* o) {
    const Canvas* canvas = o ? o->GetComponentInParent<Canvas>() : nullptr;
    const float k = canvas ? canvas->ScaleFactor() : 1.0f;
    return {0, k > 0 ? std::floor(Input::screenHeight() / 2) / k : kFrameCentre.y};
}
std::string Rows(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " row" : " rows");
}
}  // namespace

void SharePanel::Awake() {
    Instance = this;
}

void SharePanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SharePanel::Start() {
    PanelControls::OnClick(shareBtn, [this] { Share(); });
    PanelControls::OnClick(closeBtn, [this] { HideShareUI(); });
    if (GameObject* frame = container.Get())
        if (auto* b = frame->GetComponent<Button>()) b->onClick.Subscribe([this] { ScaleShareUI(); });
    IszoomFinish = true;
}

void SharePanel::OnEnable() {
    // The run's last frame, before the results cover it.
    Listen(GameManager::GameStateChanged, [](GameState now, GameState) {
        if (now == GameState::GameOver) ShareService::Current().RequestCapture();
    });
    Listen(UIManager::ScreenShown, [this](UIManager::Screen screen) {
        onResults_ = screen == UIManager::Screen::GameOver;
        HideShareUI();
        if (onResults_ && PremiumFeatures::IsPremiumFeaturesEnabled()) StartRoutine(ShowWhenResultsStand());
    });
}

Routine SharePanel::ShowWhenResultsStand() {
    // The card comes once the figures have counted up and the experience bar has filled: it
    // would cover them.
    co_await Wait::Until([] { return !UIManager::Instance || !UIManager::Instance->ResultsArriving(); });
    co_await Wait::SecondsRealtime(kAfterResults);
    if (onResults_) ShowShareUI();
}

void SharePanel::ShowShareUI() {
    ShareService& share = ShareService::Current();
    if (share.SharingDisabled()) return;
    const bool captured = share.HasCapture();
    if (Image* p = picture.Get()) {
        // The frame itself once it has come back; the sky until then.
        p->sprite = captured ? ShareService::CapturePicture : "";
        p->color = captured ? Color::White() : kSky;
    }
    PanelControls::SetText(pictureText, captured ? "" : "no picture");
    // The frame keeps the capture's shape (the window may be wider or narrower than 9:16, or
    // turned sideways), as large as its room allows; before the capture, the window's shape.
    float aspect = Input::screenHeight() > 0 ? Input::screenWidth() / Input::screenHeight() : 0;
    if (captured && share.CaptureHeight() > 0)
        aspect = float(share.CaptureWidth()) / float(share.CaptureHeight());
    containerSize = FrameSize(aspect);
    Place(containerOrginalPos);
    std::string summary;
    if (const ScoreManager* s = ScoreManager::Instance) summary = Rows(s->Distance) + " with the ";
    const CharacterSelection& carousel = CharacterSelection::Current();
    summary += (summary.empty() ? "The " : "") + carousel.Name(carousel.CurrentIndex());
    PanelControls::SetText(summaryText, summary);
    PanelControls::SetText(resultText, "Tap the picture to zoom.");
    PanelControls::SetShown(shareUI, true);
}

void SharePanel::HideShareUI() {
    PanelControls::SetShown(shareUI, false);
    // The next opening starts unzoomed.
    IsZoomState = false;
    IszoomFinish = true;
    scale_ = 1;
    Place(containerOrginalPos);
}

void SharePanel::Share() {
    std::string text = "I hopped";
    if (const ScoreManager* s = ScoreManager::Instance) text += " " + Rows(s->Distance);
    text += " in Vorna!";
    std::string where, error;
    if (ShareService::Current().Share(text, where, error))
        PanelControls::SetText(resultText, SavedText(where));
    else
        PanelControls::SetText(resultText, "Not shared: " + error);
}

Vec2 SharePanel::FrameSize(float aspect) {
    if (!(aspect > 0)) return kFrameSize;
    aspect = std::clamp(aspect, 0.25f, 4.0f);
    if (aspect >= kFrameRoom.x / kFrameRoom.y) return {kFrameRoom.x, kFrameRoom.x / aspect};
    return {kFrameRoom.y * aspect, kFrameRoom.y};
}

std::string SharePanel::SavedText(const std::string& where) {
    // A path has no spaces to wrap at: the file's name on one line, its folder on the next,
    // cut from the left (at a whole character) when it is longer than the line.
    constexpr std::size_t kFolderChars = 46;
    const std::filesystem::path path(where);
    std::string folder = path.parent_path().string();
    if (folder.size() > kFolderChars) {
        std::size_t cut = folder.size() - (kFolderChars - 3);
        while (cut < folder.size() && (static_cast<unsigned char>(folder[cut]) & 0xC0) == 0x80) ++cut;
        folder = "..." + folder.substr(cut);
    }
    return "Saved " + path.filename().string() + " (text copied)\nin " + folder;
}

void SharePanel::ScaleShareUI() {
    if (!IszoomFinish) return;
    IsZoomState = !IsZoomState;
    StartRoutine(ScaleShareUI_IEnum(0.5f, 4.0f));
}

Routine SharePanel::ScaleShareUI_IEnum(float duration, float scaleSpeed) {
    RectTransform* rt = container ? container->GetComponent<RectTransform>() : nullptr;
    if (!rt) co_return;
    IszoomFinish = false;
    const Vec2 centre = ScreenCentre(container.Get());
    if (IsZoomState) {
        const Vec2 speed{(centre.x - rt->anchoredPosition.x) / duration,
                         (centre.y - rt->anchoredPosition.y) / duration};
        while (scale_ < 3) {
            scale_ += scaleSpeed * Time::deltaTime();
            Place({rt->anchoredPosition.x + speed.x * Time::deltaTime(),
                   rt->anchoredPosition.y + speed.y * Time::deltaTime()});
            co_await Wait::Frame();
        }
        scale_ = 3;
        Place(centre);
    } else {
        const Vec2 speed{(centre.x - containerOrginalPos.x) / duration,
                         (centre.y - containerOrginalPos.y) / duration};
        while (scale_ > 1) {
            scale_ -= scaleSpeed * Time::deltaTime();
            Place({rt->anchoredPosition.x - speed.x * Time::deltaTime(),
                   rt->anchoredPosition.y - speed.y * Time::deltaTime()});
            co_await Wait::Frame();
        }
        scale_ = 1;
        Place(containerOrginalPos);
    }
    IszoomFinish = true;
}

void SharePanel::Place(Vec2 centre) {
    // The widgets have no scale of their own: the frame grows, the picture fills it.
    if (auto* rt = container ? container->GetComponent<RectTransform>() : nullptr) {
        rt->anchoredPosition = centre;
        rt->sizeDelta = {containerSize.x * scale_, containerSize.y * scale_};
    }
    if (pictureText) pictureText->fontSize = pictureFont_ * scale_;
}

void SharePanel::Update() {
    if (PanelControls::Shown(shareUI) && Input::GetKeyDown(Key::Back)) HideShareUI();
}

SharePanel* SharePanel::Build(Scene& s, GameObject* canvas) {
    auto* panel = canvas->AddComponent<SharePanel>();
    GameObject* root = UiBuild::FullScreen(s, "ShareUI", canvas);
    AddBackdrop(root);
    root->AddComponent<UICast>();
    // A card of its own, so the results underneath do not read through the panel's texts.
    AddCard(UiBuild::Node(s, "Card", root, kTop, {0, 100}, {660, 904}));
    UiBuild::Label(s, "Heading", root, kTop, {0, 150}, {640, 70}, "Share your run", UiStyle::HeadingSize - 8,
                   UiStyle::TextLight, Text::Align::Center, true);
    panel->resultText = UiBuild::Label(s, "Result", root, kTop, {0, 750}, {620, 110}, "",
                                       UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Center, false);
    panel->shareBtn = MakeButton(s, "ShareBtn", root, kTop, {-120, 876}, {220, 100}, "SHARE",
                                 UiStyle::Primary, UiStyle::BodySize + 2);
    panel->closeBtn = MakeButton(s, "CloseBtn", root, kTop, {120, 876}, {220, 100}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize + 2);

    panel->summaryText = UiBuild::Label(s, "Summary", root, kTop, {0, 690}, {640, 50}, "", UiStyle::BodySize,
                                        UiStyle::Gold, Text::Align::Center, true);

    // The picture frame, built last so it zooms over the controls; placed by its centre.
    GameObject* frame = UiBuild::Node(s, "Container", root, kTop, kFrameCentre, kFrameSize);
    frame->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto* touch = frame->AddComponent<Button>();
    touch->color = UiStyle::CardEdge;
    frame->AddComponent<UICast>();
    GameObject* picture = UiBuild::FullScreen(s, "Picture", frame);
    picture->GetComponent<RectTransform>()->sizeDelta = {-2 * kFrameEdge, -2 * kFrameEdge};
    panel->picture = picture->AddComponent<Image>();
    panel->picture->color = kSky;
    panel->picture->raycastTarget = false;
    // As wide as the picture, so the hint grows with it when it zooms and stays on one line.
    panel->pictureText = UiBuild::AddText(UiBuild::FullScreen(s, "Hint", picture), "", UiStyle::CaptionSize,
                                          UiStyle::Card, Text::Align::Center, true);
    panel->container = frame;
    panel->containerOrginalPos = kFrameCentre;
    panel->containerSize = kFrameSize;
    panel->pictureFont_ = panel->pictureText->fontSize;
    panel->shareUI = root;
    root->SetActive(false);
    return panel;
}

}  // namespace vorna
