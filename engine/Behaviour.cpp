/*
 * Moves a behaviour through its hooks by means of flags. Activate and Deactivate are the paired
 * transitions, and enabledCalled_ makes OnEnable and OnDisable alternate however often either is
 * called. Going inactive also ends routines and subscriptions, and the destructor repeats that
 * cleanup.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"

namespace vorna {

Behaviour::~Behaviour() {
    if (routines_) scene().routines().StopAll(this);
    DropListeners();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake only the flag changes; a later Activate reads it.
    if (!gameObject()->activeInHierarchy() || !awoken_) return;
    World::Scope in(gameObject()->scene().world());
    if (on)
        Activate();
    else
        Deactivate();
}

void Behaviour::Activate() {
    if (destroyed_) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have deactivated the object, and then OnEnable has to wait for the next
        // activation.
        if (!gameObject()->activeInHierarchy()) return;
    }
    if (!enabled_ || enabledCalled_) return;
    // Set before the hook, so an Activate nested inside OnEnable returns early.
    enabledCalled_ = true;
    OnEnable();
    if (!started_ && !startQueued_) scene().QueueStart(this);
}

void Behaviour::Deactivate() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
    if (routines_) scene().routines().StopAll(this);
    // Comes after OnDisable, so a subscription made in that hook is dropped too.
    DropListeners();
}

void Behaviour::DropListeners() {
    for (const Listener& l : listeners_) l.unsubscribe(l.event, l.token);
    listeners_.clear();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("routine not started: " + gameObject()->name + " is inactive");
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    scene().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (routines_) scene().routines().StopAll(this);
}

int Behaviour::RoutineCount() const {
    int n = 0;
    for (const RoutineState* st = routines_; st; st = st->nextInOwner) ++n;
    return n;
}

}  // namespace vorna
