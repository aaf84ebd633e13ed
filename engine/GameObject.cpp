/*
 * Keeps an object's place in the hierarchy and the active state of its behaviours in step.
 * SetActive and SetParent both end in RefreshActive, which combines the object's own flag with its
 * parent's state and passes a change down to behaviours and children. Attach brings a new
 * behaviour into the state the object already has.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Scene.h"

namespace vorna {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    VORNA_ASSERT(!destroyPending_, "AddComponent on a destroyed object");
    Component* c = component.get();
    // The back pointer is set and the component stored before OnAttach runs, so the hook can
    // already reach its object and siblings.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    c->OnAttach();
    if (Behaviour* b = c->AsBehaviour()) {
        scene_.RegisterBehaviour(b);
        if (activeInHierarchy_) {
            World::Scope in(scene_.world());  // its hooks reach the instances of its own world
            ++busy_;
            b->Activate();
            --busy_;
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Scope in(scene_.world());  // OnEnable and OnDisable subscribe in the object's own world
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !constructing_ && !dying_;
    // An object switched on under an inactive parent still computes false, so no hook runs until
    // the parent itself changes.
    if (now == activeInHierarchy_) return;
    // Set before the hooks run: a nested call compares against the new state, and the loops below
    // stop once it differs from `now`.
    activeInHierarchy_ = now;
    ++busy_;
    // A callback may flip this object again; the nested call then finishes the walk.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (Behaviour* b = components_[i]->AsBehaviour()) {
            if (now)
                b->Activate();
            else
                b->Deactivate();
        }
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i)
        children_[i]->RefreshActive(now);
    --busy_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so self-parenting is covered too. A cycle would keep
    // root() and IsChildOf walking for ever.
    VORNA_ASSERT(!newParent || !newParent->IsChildOf(this), "parenting an object under its own child");
    VORNA_ASSERT(!newParent || &newParent->scene_ == &scene_, "parenting across scenes");
    Vec3 worldPos = transform.position();
    Quat worldRot = transform.rotation();
    Vec3 worldScale = transform.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives 3; an axis where the parent's scale is
        // zero gets 0 instead of a division by zero.
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

bool GameObject::IsChildOf(const GameObject* other) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

void GameObject::StopBehaviours() {
    for (auto& c : components_)
        if (Behaviour* b = c->AsBehaviour()) b->StopAllRoutines();
}

}  // namespace vorna
