/*
 * Drives the camera during play. Awake settles the rest position, Start measures the distance from
 * it to the player and starts the tilt, and LateUpdate then follows the player along Z while the
 * game is being played. Awake has to run first, since the distance is taken from OriginalPos. The
 * hero view and the shake write the same transform directly, without smoothing.
 */
#include "game/world/CameraController.h"
#include "game/core/AssistOptions.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quat.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"

namespace vorna {

void CameraController::Awake() {
    Instance = this;
    // A rig without a rest position rests where it was placed.
    if (OriginalPos == Vec3::Zero()) OriginalPos = transform().position();
}

void CameraController::OnDestroy() {
    // Another camera may have taken the slot meanwhile, so it is cleared only by the camera that
    // still holds it.
    if (Instance == this) Instance = nullptr;
}

bool CameraController::Playing() const {
    return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing;
}

void CameraController::Start() {
    if (!playerTransform) playerTransform = scene().FindWithTag("Player");
    if (GameObject* p = playerTransform.Get()) originalDistance = OriginalPos - p->transform.position();
    StartRoutine(RotateCamera());
}

Routine CameraController::RotateCamera() {
    co_await Wait::Until([this] { return Playing(); });
    for (;;) {
        float pitch = transform().eulerAngles().x;
        // Left at 350, the pitch would already pass the test below, and the camera would snap to
        // angleRotate without tilting.
        if (pitch > 180) pitch -= 360;  // a camera tipped up reads as a negative pitch, not 350
        if (pitch >= float(angleRotate)) break;
        transform().SetRotation(Quat::Euler(pitch + kTiltSpeed * Time::deltaTime(), 0, 0));
        co_await Wait::Frame();
    }
    // The last step can overshoot by a fraction of a degree, so the exact angle is set here.
    transform().SetRotation(Quat::Euler(float(angleRotate), 0, 0));
}

void CameraController::LateUpdate() {
    if (!Playing()) return;
    GameObject* p = playerTransform.Get();
    if (!p) return;
    Vec3 target{OriginalPos.x, OriginalPos.y, (p->transform.position() + originalDistance).z};
    transform().SetPosition(
        Mathf::SmoothDamp(transform().position(), target, velocity, smoothTime, Time::deltaTime()));
}

void CameraController::FixPosition() {
    if (GameObject* p = playerTransform.Get())
        transform().SetPosition(p->transform.position() + originalDistance);
}

void CameraController::ShowHero(bool on, Vec3 at) {
    // A repeated call with true must not store the hero view as the pose to return to.
    if (on == showingHero) return;
    showingHero = on;
    if (on) {
        restPosition = transform().position();
        restRotation = transform().rotation();
        transform().SetPosition(at + kHeroView);
        transform().SetRotation(Quat::Euler(kHeroViewPitch, 0, 0));
    } else {
        transform().SetPosition(restPosition);
        transform().SetRotation(restRotation);
    }
}

void CameraController::ShakeCamera() {
    if (!AssistOptions::Current().reducedMotion) StartRoutine(Shake());
}

Routine CameraController::Shake() {
    OriginalPos = transform().position();
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0) {
        transform().SetPosition(OriginalPos + Random::Looks().InsideUnitSphere() * shakeAmount);
        // With the defaults, 0.1 drains at 0.3 per second, so the shake lasts about 0.33 s.
        currentShakeDuration -= Time::deltaTime() * decreaseFactor;
        co_await Wait::Frame();
    }
    transform().SetPosition(OriginalPos);
}

}  // namespace vorna
