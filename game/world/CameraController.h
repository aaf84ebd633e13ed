#pragma once
#include "engine/Behaviour.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/WorldSlot.h"

namespace vorna {

class GameObject;

// Follows the player along the board with smoothing, tilts down to its play angle once play
// begins, and can shake. It only moves while the game is being played.
class CameraController : public Behaviour {
public:
    static inline WorldSlot<CameraController*> Instance;

    /// The object the camera follows (found by the tag "Player" when not set).
    Ref<GameObject> playerTransform;
    /// Rest position; its X and Y stay fixed while following. Zero: the camera's own position.
    Vec3 OriginalPos{};
    float smoothTime = 0.1f;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
    /// Pitch in degrees the camera tilts down to when play begins.
    int angleRotate = 52;
    /// Pitch speed of the tilt, degrees per second.
    static constexpr float kTiltSpeed = 20.0f;

    Vec3 velocity{};
    Vec3 originalDistance{};
    float currentShakeDuration = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Shakes the camera for about a third of a second.
    void ShakeCamera();
    /// Puts the camera at the player's position plus the start-up distance at once.
    void FixPosition();
    /// Blur behind the character selection; there is no blur effect, so these do nothing.
    void EnableBlur() {}
    void DisableBlur() {}
    /// The hero carousel's view: low and close in front of the hero standing at `at`, so that its
    /// face and colours read; off, the camera goes back to where it was.
    void ShowHero(bool on, Vec3 at = {});
    static constexpr Vec3 kHeroView{0, 2.3f, -5.6f};
    static constexpr float kHeroViewPitch = 8.0f;

private:
    bool showingHero = false;
    Vec3 restPosition{};
    Quat restRotation{};

    Routine RotateCamera();
    Routine Shake();
    bool Playing() const;
};

}  // namespace vorna
