#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Button;
class GameObject;
class Scene;

// The double-experience offer of the game-over screen: a tap asks for the rewarded video
// (`VideoExperience`). It pays once per death: the control hides while its video plays, comes
// back if the video was closed early, and stays hidden once the reward was granted.
class DoubleExperienceControl : public Behaviour {
public:
    static inline WorldSlot<DoubleExperienceControl*> Instance;
    Ref<Button> doubleXpBtn;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void WatchForDoubleExperience();
    /// The reward of this death was granted.
    bool Used() const { return used_; }

    static DoubleExperienceControl* Build(Scene& s, GameObject* canvas);

private:
    bool asked_ = false, used_ = false, onGameOver_ = false;
};

}  // namespace vorna
