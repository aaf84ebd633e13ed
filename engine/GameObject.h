#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace vorna {

class Behaviour;
class Scene;

// An object of the scene: name, tag, layer, activation, parent and ordered children, a transform
// and components. Created, instantiated and destroyed through its Scene.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    ~GameObject() override;

    Scene& scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and every parent's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; behaviours below get Awake/OnEnable or OnDisable, and
    /// deactivation stops their routines.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    /// The top of this object's hierarchy (itself when it has no parent).
    GameObject* root() {
        GameObject* o = this;
        while (o->parent_) o = o->parent_;
        return o;
    }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Makes room for `n` children, so that parenting them later allocates nothing.
    void ReserveChildren(std::size_t n) { children_.reserve(n); }
    /// Re-parents; with `worldPositionStays` the world position and rotation are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    /// True if this is `other` or lies below it.
    bool IsChildOf(const GameObject* other) const;
    bool IsDestroyed() const { return destroyPending_; }

    /// Adds a component; a behaviour of an active object gets Awake and OnEnable at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Searches this object, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* c : children_) c->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void StopBehaviours();

    Scene& scene_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
    bool survivesLoad_ = false;
    int busy_ = 0;  // lifecycle hooks of this object are being called: it must not be freed now
    std::uint32_t sceneIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace vorna
