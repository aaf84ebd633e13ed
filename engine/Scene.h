#pragma once
// The scene: owns every object, runs the frame, loads scenes by name.
// [SECTION] objects  [SECTION] the frame  [SECTION] scene loading
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/TriggerSystem.h"
#include "engine/Vec3.h"
#include "engine/World.h"
#include "engine/ui/UIEventSystem.h"

namespace vorna {

class Behaviour;
class UIEventSystem;

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the current world (one at a time).
    static Scene* Active() { return World::Current().scene; }
    /// The world this scene belongs to (the current one when it was made). Its frames, loads and
    /// teardown run with that world current.
    World& world() const { return world_; }

    // [SECTION] objects
    /// A new empty object, active, under `parent` if given.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// A copy of the prefab named exactly like it; its behaviours wake once it is built.
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(GameObject* object);
    /// Destroys at once; not allowed while the scene walks its objects (use Destroy there).
    /// An object whose hooks are running (or one of its children's) is destroyed at the end of
    /// the frame instead.
    void DestroyImmediate(GameObject* object);
    /// Keeps a root object when another scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// The first active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// The first component of type T on an active object (or any object with includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()) && !o->IsDestroyed())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ObjectCount() const;
    /// Every object in creation order, for walks that only read (the renderer). Entries may be null.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // [SECTION] the frame
    /// Runs one frame of `dt` real seconds (see DESIGN: clock, input, UI, Start, Update,
    /// routines, triggers, LateUpdate, draw, end-of-frame routines, destruction and loading).
    void Step(float dt);
    /// Called between LateUpdate and the end-of-frame routines (the front end draws here).
    std::function<void()> onDraw;

    RoutineScheduler& routines() { return routines_; }
    TriggerSystem& triggers() { return triggers_; }
    UIEventSystem& ui() { return *ui_; }

    // [SECTION] scene loading
    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool HasBuilder(const std::string& name);
    /// Loads the scene at the end of this frame; surviving objects move over.
    void LoadScene(const std::string& name);
    /// Loads at once (start-up, tests). Not allowed during a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& name() const { return name_; }
    /// Raised after a scene was built, with its name.
    Event<const std::string&> sceneLoaded;

    // Engine internals.
    void RegisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    bool Walking() const { return walking_ > 0; }

private:
    void DestroyNow(GameObject* object);
    static bool Busy(const GameObject* object);
    void MarkDying(GameObject* object);
    void CallOnDestroy(GameObject* object);
    void DeleteSubtree(GameObject* object);
    void RunStarts();
    void CompactBehaviours();
    static bool Steps(const Behaviour* b);
    void TearDown();

    static std::map<std::string, Builder>& Builders();

    World& world_;
    // Member order matters: objects die before the scheduler and trigger system they use.
    RoutineScheduler routines_;
    TriggerSystem triggers_;
    std::unique_ptr<UIEventSystem> ui_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> startQueue_, starting_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::string name_;
    std::string pendingLoad_;
    int walking_ = 0;
    bool behavioursDirty_ = false;
    bool objectsDirty_ = false;
};

}  // namespace vorna
