#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace vorna {

class Collider;

// A component with lifecycle hooks. For one object they come in this order: Awake (once, when
// the object is first active), OnEnable (every activation), Start (once, before the first
// Update, in the next frame's update phase), Update, LateUpdate, OnDisable (every deactivation
// and before destruction), OnDestroy. Behaviours of one phase run in creation order.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A trigger of this object began to overlap `other`.
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    void SetEnabled(bool on) override;
    Behaviour* AsBehaviour() override { return this; }
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    /// Runs the routine up to its first wait and keeps it going; refused (logged) on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Number of routines of this behaviour still running.
    int RoutineCount() const;

    /// Subscribes to `event` until this behaviour is next disabled (call it from OnEnable).
    template <class E, class F>
    void Listen(E& event, F&& handler) {
        EventToken token = event.Subscribe(static_cast<F&&>(handler));
        listeners_.push_back(
            {&event, token, [](void* e, EventToken t) { static_cast<E*>(e)->Unsubscribe(t); }});
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    void Activate();    // Awake if needed, then OnEnable.
    void Deactivate();  // OnDisable, routines stopped, listeners dropped.
    void DropListeners();

    struct Listener {
        void* event;
        EventToken token;
        void (*unsubscribe)(void*, EventToken);
    };
    std::vector<Listener> listeners_;
    RoutineState* routines_ = nullptr;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint32_t sceneIndex_ = 0;
};

}  // namespace vorna
