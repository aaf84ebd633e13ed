/*
 * Owns the game objects, drives one frame at a time and swaps scenes by name. During a frame
 * removal is deferred: Destroy queues an object, and Step empties the queue after its walks. A
 * deletion leaves null entries in the object and behaviour lists, so indices stay good until
 * CompactBehaviours closes the gaps. A requested load comes last, once the queue is empty. Frames,
 * loads and teardown enter the scene's own World first, so hooks that look up the current world
 * find this one.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UIEventSystem.h"

namespace vorna {

Scene::Scene() : world_(World::Current()), ui_(std::make_unique<UIEventSystem>()) {
    VORNA_ASSERT(world_.scene == nullptr,
                 "a second Scene in one world (a second simulation needs its own World)");
    world_.scene = this;
    world_.routines = &routines_;
}

Scene::~Scene() {
    // The world's pointers are cleared after the objects are gone, because OnDestroy hooks may
    // still reach the scene or its scheduler through the world. Zeroing walking_ lets those hooks
    // call DestroyImmediate without tripping its assert.
    World::Scope in(world_);  // the objects' OnDestroy clear their own world's instances
    walking_ = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->parent()) DestroyNow(objects_[i].get());
    objects_.clear();
    world_.scene = nullptr;
    world_.routines = nullptr;
}

std::map<std::string, Scene::Builder>& Scene::Builders() {
    // Built on first use, so builders can be registered during static initialisation in any file
    // order. One table serves the scenes of all worlds.
    static std::map<std::string, Builder> builders;
    return builders;
}

// [SECTION] objects

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    auto* o = new GameObject(*this, std::move(objectName));
    // Keeps the invariant objects_[o->sceneIndex_] == o, which DeleteSubtree asserts before it
    // frees the slot.
    o->sceneIndex_ = std::uint32_t(objects_.size());
    objects_.emplace_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    o->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return o;
}

GameObject* Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    World::Scope in(world_);
    GameObject* root = CreateObject(prefab.name, parent);
    // While the root is held inactive, children that the builder creates under it copy that state
    // in CreateObject. RefreshActive then switches the finished tree to the parent's state in one
    // go.
    root->constructing_ = true;
    root->activeInHierarchy_ = false;
    if (prefab.build) prefab.build(*root);
    root->constructing_ = false;
    root->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return root;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    World::Scope in(world_);
    GameObject* root = CreateObject(prefab.name, parent);
    root->constructing_ = true;
    root->activeInHierarchy_ = false;
    // The pose is set before the builder runs, so the builder already sees the final position and
    // rotation.
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    if (prefab.build) prefab.build(*root);
    root->constructing_ = false;
    root->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return root;
}

void Scene::Destroy(GameObject* object) {
    // The pending flag makes a second request for the same object do nothing, so it is queued
    // once.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
    VORNA_ASSERT(!Walking(), "DestroyImmediate while the scene walks its objects; call Destroy instead");
    World::Scope in(world_);
    // An object whose own hooks are running (a second manager's Awake destroying the object
    // it sits on) is still being walked: it goes at the end of the frame instead.
    if (object && Busy(object))
        Destroy(object);
    else
        DestroyNow(object);
}

bool Scene::Busy(const GameObject* o) {
    // Children count too, since destroying the object would delete them while their hooks are
    // still on the stack.
    if (o->busy_ > 0) return true;
    for (const GameObject* c : o->children_)
        if (Busy(c)) return true;
    return false;
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    // TearDown tests the flag on roots alone; a child goes with its root whatever its own flag
    // says.
    VORNA_ASSERT(object && !object->parent(), "only root objects survive a scene load");
    object->survivesLoad_ = true;
}

void Scene::MarkDying(GameObject* o) {
    // The whole subtree is marked before any hook runs. A hook that then destroys one of these
    // objects again is turned away by dying_ in DestroyNow or by destroyPending_ in Destroy.
    o->dying_ = true;
    o->destroyPending_ = true;
    for (GameObject* c : o->children_) MarkDying(c);
}

void Scene::CallOnDestroy(GameObject* o) {
    // Parents hear before children, and a behaviour that never awoke is skipped. Setting
    // destroyed_ before the call keeps OnDestroy from running twice. The loops go by index because
    // a hook may grow these lists.
    for (std::size_t i = 0; i < o->components_.size(); ++i)
        if (Behaviour* b = o->components_[i]->AsBehaviour())
            if (b->awoken_ && !b->destroyed_) {
                b->destroyed_ = true;
                b->OnDestroy();
            }
    for (std::size_t i = 0; i < o->children_.size(); ++i) CallOnDestroy(o->children_[i]);
}

void Scene::DeleteSubtree(GameObject* o) {
    for (GameObject* c : o->children_) {
        c->parent_ = nullptr;
        DeleteSubtree(c);
    }
    o->children_.clear();
    for (auto& c : o->components_) {
        c->OnDetach();
        if (Behaviour* b = c->AsBehaviour()) {
            b->destroyed_ = true;
            // The slot is nulled rather than erased: Step may be walking this list by index, and
            // the other behaviours' sceneIndex_ must stay right.
            if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b) {
                behaviours_[b->sceneIndex_] = nullptr;
                behavioursDirty_ = true;
            }
        }
    }
    std::uint32_t index = o->sceneIndex_;
    VORNA_ASSERT(index < objects_.size() && objects_[index].get() == o, "object index out of step");
    // Frees the object, so o must not be used after this; the index was copied out beforehand.
    objects_[index].reset();
    objectsDirty_ = true;
}

void Scene::DestroyNow(GameObject* o) {
    if (!o || o->dying_) return;
    // The order matters: mark, disable, call OnDestroy while the tree is still whole, unlink from
    // the parent, then free.
    MarkDying(o);
    o->RefreshActive(false);  // OnDisable below, routines stopped
    CallOnDestroy(o);
    if (o->parent_) {
        std::erase(o->parent_->children_, o);
        o->parent_ = nullptr;
    }
    DeleteSubtree(o);
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->name == objectName) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // Appends to out without clearing it, so results of several tags can be gathered in one list.
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) n += o ? 1 : 0;
    return n;
}

// [SECTION] the frame

void Scene::RegisterBehaviour(Behaviour* b) {
    b->sceneIndex_ = std::uint32_t(behaviours_.size());
    behaviours_.push_back(b);
}

void Scene::QueueStart(Behaviour* b) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
}

void Scene::RunStarts() {
    // Swapping first means a behaviour queued from inside a Start waits for the next frame's
    // RunStarts instead of growing the list being walked.
    starting_.swap(startQueue_);
    for (const Ref<Behaviour>& ref : starting_) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;  // queued again when next enabled
        b->started_ = true;
        b->Start();
    }
    starting_.clear();
}

// Whether a behaviour takes part in this frame's Update and LateUpdate: isActiveAndEnabled, read
// in place, since the frame asks it of every behaviour twice.
inline bool Scene::Steps(const Behaviour* b) {
    return b && b->started_ && b->enabled() && b->gameObject()->activeInHierarchy();
}

void Scene::Step(float dt) {
    VORNA_ASSERT(walking_ == 0, "Scene::Step inside a frame");
    World::Scope in(world_);
    Time::Advance(dt);
    Input::BeginFrame();
    ++walking_;
    ui_->Process(*this);
    RunStarts();
    // The count is fixed up front, so behaviours registered during an Update are not visited in
    // this pass. Indexing also survives the reallocation such a registration can cause.
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (Steps(b)) b->Update();
    }
    routines_.ResumeUpdatePhase();
    triggers_.Step();
    for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (Steps(b)) b->LateUpdate();
    }
    if (onDraw) onDraw();
    routines_.ResumeEndOfFrame();
    // Lowered before the queue is worked off, so OnDestroy hooks may use DestroyImmediate.
    --walking_;
    // OnDestroy handlers may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(destroyQueue_);
        // The reference is checked because an earlier entry may have taken this object with it, as
        // when a parent and its child are both queued.
        for (const Ref<GameObject>& r : batch)
            if (GameObject* o = r.Get()) DestroyNow(o);
        if (destroyQueue_.empty()) {
            batch.clear();
            destroyQueue_.swap(batch);  // keeps the capacity
        }
    }
    CompactBehaviours();
    if (!pendingLoad_.empty()) {
        std::string next;
        // The request is moved out before loading, so a LoadScene call made by the builder is kept
        // for the end of the next frame.
        next.swap(pendingLoad_);
        LoadSceneNow(next);
    }
}

void Scene::CompactBehaviours() {
    if (behavioursDirty_) {
        std::erase(behaviours_, nullptr);
        // With A, null, C the erase leaves A, C, and C's index drops from 2 to 1.
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->sceneIndex_ = std::uint32_t(i);
        behavioursDirty_ = false;
    }
    if (objectsDirty_) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = std::uint32_t(i);
        objectsDirty_ = false;
    }
}

// [SECTION] scene loading

void Scene::RegisterBuilder(const std::string& sceneName, Builder builder) {
    Builders()[sceneName] = std::move(builder);
}

bool Scene::HasBuilder(const std::string& sceneName) {
    return Builders().count(sceneName) != 0;
}

void Scene::LoadScene(const std::string& sceneName) {
    VORNA_ASSERT(HasBuilder(sceneName), "LoadScene of a scene nobody registered");
    // Only one request is held: a second call in the same frame replaces the first.
    pendingLoad_ = sceneName;
}

void Scene::TearDown() {
    // Roots first, in creation order; children go with them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->parent_ && !o->survivesLoad_) DestroyNow(o);
    }
    destroyQueue_.clear();
    CompactBehaviours();
}

void Scene::LoadSceneNow(const std::string& sceneName) {
    VORNA_ASSERT(!Walking(), "LoadSceneNow during a frame; call LoadScene instead");
    auto it = Builders().find(sceneName);
    VORNA_ASSERT(it != Builders().end(), "LoadSceneNow of a scene nobody registered");
    World::Scope in(world_);
    TearDown();
    name_ = sceneName;
    Builder builder = it->second;  // a builder may register builders
    builder(*this);
    // Topped up after the builder, so that the frames and records its routines took count towards
    // the spares.
    RoutineScheduler::KeepSpareFrames();
    routines_.KeepSpareStates();
    // Raised last, when the new objects exist and name_ is already the new name.
    sceneLoaded.Raise(name_);
}

}  // namespace vorna
