/*
 * Appends an entry for each hook it overrides, updates only while logUpdates is set, to a vector
 * it does not own and that must outlive it. Several Recorders may share one vector, whose order is
 * then the order of calls across objects.
 */
#pragma once
// A behaviour that writes its lifecycle calls into a shared log, so ordering faults show.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace vorna {

class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* log, std::string label = "")
        : log_(log), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Note("Enter:" + other.gameObject()->name); }
    bool logUpdates = true;

    // A label, when given, replaces the object's name: a.Awake without one, first.Awake with the
    // label first.
    void Note(const std::string& what) {
        log_->push_back((label_.empty() ? gameObject()->name : label_) + "." + what);
    }

private:
    std::vector<std::string>* log_;
    std::string label_;
};

}  // namespace vorna
