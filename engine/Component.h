#pragma once
#include "engine/Object.h"

namespace vorna {

class GameObject;
class Transform;
class Scene;

// A part of an object. Owned by its GameObject; destroyed with it.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables the component; behaviours get OnEnable/OnDisable.
    virtual void SetEnabled(bool on) { enabled_ = on; }

    template <class T>
    T* GetComponent() const;

    /// Non-null for behaviours (saves a cast in the lifecycle walks).
    virtual class Behaviour* AsBehaviour() { return nullptr; }
    /// Called when the component joins its object, and before it is destroyed.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

protected:
    bool enabled_ = true;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace vorna
