/*
 * Plays a pretend rewarded video as a countdown on a full-screen panel. The simulated service's
 * presenter leads through Show to Play, which stores the id and service and raises playing_;
 * Update then runs the clock down. A video ends through Finish, which reports it as watched, or
 * Close, which reports it as closed. Both test and clear playing_ first, so a video that has ended
 * cannot be ended again.
 */
#include "game/ui/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiParts.h"

namespace vorna {

void VideoOverlay::Awake() {
    Instance = this;
    // Only a simulated service gets the presenter; with another kind of ad service installed the
    // cast gives null and nothing is hooked up.
    if (auto* sim = dynamic_cast<SimulatedAdService*>(&AdService::Current())) InstallPresenter(*sim);
}

void VideoOverlay::Start() {
    if (Button* b = closeBtn.Get())
        b->onClick.Subscribe([this] {
            SoundService::Current().Play(SoundRole::ButtonClick);
            Close();
        });
}

void VideoOverlay::OnDestroy() {
    // Clears the slot only if it still points here, so an overlay that has since taken it over
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

void VideoOverlay::InstallPresenter(SimulatedAdService& service) {
    // Looks the overlay up at each video, so a reloaded scene's overlay takes over by itself.
    service.presenter = [&service](int id) { return Show(id, &service); };
}

bool VideoOverlay::Show(int id, SimulatedAdService* service) {
    VideoOverlay* o = Instance;
    // An overlay inactive in the hierarchy counts as none; the presenter passes this false back to
    // the service.
    if (!o || !o->gameObject()->activeInHierarchy()) return false;
    o->Play(id, service);
    return true;
}

void VideoOverlay::Play(int id, SimulatedAdService* service) {
    id_ = id;
    service_ = service;
    remaining_ = videoLength;
    playing_ = true;
    finished_ = false;
    if (Text* t = titleText.Get())
        t->text = id == 2   ? "Your video is playing. Your run is waiting!"
                  : id == 4 ? "Your video is playing. Coins are on the way!"
                            : "Your video is playing";
    if (GameObject* p = panel.Get()) p->SetActive(true);
    // Draws the full countdown at once, so the panel does not open on the figures left by the last
    // video.
    Refresh();
}

void VideoOverlay::Update() {
    if (!playing_) return;
    // Where no screens manager maps the keys (the skill screen), the back key closes the video.
    if (!UIManager::Instance && Input::GetKeyDown(Key::Back)) {
        Input::UseKey(Key::Back);  // not also sent on to the device
        Close();
        return;
    }
    // Real time: behind a revive offer the game clock stands still.
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        Finish();
        return;
    }
    Refresh();
}

void VideoOverlay::Refresh() {
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero appears only once the time is
    // used up.
    if (Text* t = countdownText.Get()) t->text = std::to_string(int(std::ceil(std::max(remaining_, 0.0f))));
    if (Slider* s = progressBar.Get()) {
        s->minValue = 0;
        // A length of zero would leave the bar an empty range, so it falls back to 1.
        s->maxValue = videoLength > 0 ? videoLength : 1;
        s->value = videoLength - remaining_;
    }
}

void VideoOverlay::Finish() {
    if (!playing_) return;
    playing_ = false;
    finished_ = true;
    remaining_ = 0;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    // The service is copied and the fields are settled before calling out, so a video started from
    // within that call keeps its own state. A service with nothing pending gets no call; with no
    // service at all, the id goes straight to the bridge.
    SimulatedAdService* service = service_;
    service_ = nullptr;
    // The answer goes the way a phone's would: through the service to the bridge.
    if (service && service->Pending())
        service->Watch();
    else if (!service)
        AndroidAdBridge::SendMessage("VideoHandleAds", std::to_string(id_));
}

void VideoOverlay::Close() {
    if (!playing_) return;
    playing_ = false;
    finished_ = false;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    SimulatedAdService* service = service_;
    service_ = nullptr;
    // Only a service still waiting on this video hears of the early close; a video played without
    // one ends silently.
    if (service && service->Pending()) service->Close();
}

VideoOverlay* VideoOverlay::Build(Scene& s, GameObject* canvas) {
    GameObject* root = UiBuild::FullScreen(s, "VideoOverlay", canvas);
    auto* overlay = root->AddComponent<VideoOverlay>();
    GameObject* panel = UiBuild::FullScreen(s, "Panel", root);
    AddPanel(panel, UiStyle::VideoBack, true);
    panel->AddComponent<UICast>();
    UiBuild::Label(s, "Tag", panel, kTopLeft, {28, 40}, {300, 40}, "REWARDED VIDEO", UiStyle::CaptionSize,
                   UiStyle::TextMuted, Text::Align::Left, true);
    overlay->titleText =
        UiBuild::Label(s, "Title", panel, kTop, {0, 260}, {660, 120}, "Your video is playing",
                       UiStyle::HeadingSize - 12, UiStyle::TextLight, Text::Align::Center, true);
    GameObject* screen = UiBuild::Node(s, "Screen", panel, kCentre, {0, 0}, {640, 360});
    AddPanel(screen, UiStyle::VideoScreen);
    UiBuild::Label(s, "PlayGlyph", screen, kCentre, {0, -50}, {200, 140}, "\u25B6", 110, UiStyle::TextMuted,
                   Text::Align::Center);
    overlay->countdownText = UiBuild::Label(s, "Countdown", screen, kCentre, {0, 90}, {300, 90}, "5", 80,
                                            UiStyle::Gold, Text::Align::Center, true);
    overlay->progressBar = MakeBar(s, "Progress", panel, kCentre, {0, 215}, {640, 16}, UiStyle::Gold);
    UiBuild::Label(s, "Hint", panel, kCentre, {0, 280}, {680, 40}, "Watch to the end to get your reward.",
                   UiStyle::BodySize - 4, UiStyle::TextMuted);
    overlay->closeBtn = MakeButton(s, "CloseBtn", panel, kTopRight, {-24, 28}, {190, 88}, "CLOSE",
                                   UiStyle::Secondary, UiStyle::CaptionSize + 4);
    overlay->panel = panel;
    // Only the inner panel is hidden. The root keeps its active state, which Show tests before it
    // opens a video.
    panel->SetActive(false);
    return overlay;
}

}  // namespace vorna
