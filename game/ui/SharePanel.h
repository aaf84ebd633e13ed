#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Image;
class Panel;
class Scene;
class Text;

// The share panel of the game-over screen: the frame captured as the run ended, in a picture
// frame that a touch zooms in (to three times its size, at the screen's centre) and out again;
// "share" hands it to the screenshot service and says where it went. Shown at game over while
// the premium features are on and the service shares.
class SharePanel : public Behaviour {
public:
    static inline WorldSlot<SharePanel*> Instance;
    Ref<GameObject> shareUI;
    /// The picture frame that zooms.
    Ref<GameObject> container;
    Ref<Button> shareBtn, closeBtn;
    /// The captured frame inside the picture frame.
    Ref<Image> picture;
    /// A hint on the picture while there is none; the run's result under the frame.
    Ref<Text> pictureText, summaryText, resultText;
    Vec2 containerOrginalPos{}, containerSize{};
    bool IszoomFinish = true;
    bool IsZoomState = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void ShowShareUI();
    void HideShareUI();
    /// A touch on the picture: zooms in or out, unless a zoom is running.
    void ScaleShareUI();
    /// Shares the picture with the run's result.
    void Share();
    /// What the panel says after a share that went to `where`: the file, then its folder.
    static std::string SavedText(const std::string& where);
    /// The picture frame's size at rest for a picture `aspect` wide to 1 tall: as large as its
    /// room allows, never squeezed.
    static Vec2 FrameSize(float aspect);
    /// The picture frame's scale (1 at rest, 3 zoomed in).
    float Scale() const { return scale_; }

    static SharePanel* Build(Scene& s, GameObject* canvas);

private:
    Routine ScaleShareUI_IEnum(float duration, float scaleSpeed);
    /// Opens the card over the results once they stand.
    Routine ShowWhenResultsStand();
    bool onResults_ = false;

public:
    /// Seconds the results stand on their own before the card opens over them.
    static constexpr float kAfterResults = 0.8f;

private:
    void Place(Vec2 centre);
    float scale_ = 1;
    float pictureFont_ = 0;
};

}  // namespace vorna
