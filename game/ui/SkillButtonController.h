#pragma once
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace vorna {

class Button;
class Image;
class Text;

// One button of the upgrade screen's tree (pool type "SkillButton"): a node's icon, its price
// and the connector to the node before it. A tap hands its id to the upgrade screen.
class SkillButtonController : public Behaviour {
public:
    static constexpr const char* kPoolType = "SkillButton";

    Ref<Button> buttonComponent;
    Ref<Image> buttonImg, rootImg, skillImg, highlightImg;
    Ref<Text> skillPointText, coinText;
    /// (branch, position in branch).
    std::array<std::int32_t, 2> ButtonId{0, 0};
    Color originalColorBtn = Color::White();
    Color holdColorBtn = Color(1, 0, 0, 1);
    /// The outline of the tapped tile, in reference pixels.
    static constexpr float kHeldOutline = 4;

    void Awake() override;
    void OnEnable() override;

    /// Icon in full colour: the node is bought.
    void UnlockButton();
    /// Connector in the highlight colour: the node before is bought.
    void UnlockRoot();
    /// Connector hidden: the node needs nothing before it.
    void DisableRoot();
    /// Background back to its normal colour.
    void ReleaseButtonUp();
    /// Removes the button's own object.
    void DestoryMe();
    /// Background in the hold colour, then the screen shows the node.
    void HandleClick();
    /// The look of a freshly made button (a pooled button is reused by a rebuild).
    void ResetLook();

    /// True once the tap listener is attached (0.1 s after start).
    bool Listening() const { return listening_; }

private:
    Routine ListenLater();
    Color lockedIconColor_ = Color::White();
    Color rootColor_ = Color::White();
    bool listening_ = false;
};

}  // namespace vorna
