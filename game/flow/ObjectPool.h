#pragma once
// Hands out reusable objects by type name and takes them back. An object's type is the name of
// its template, so a returned object is filed under the template whose name equals its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"

namespace vorna {

class GameObject;

// One poolable type: the template (its name is the type name) and how many copies to make at start.
struct PoolTemplate {
    Prefab objectTemplate;
    std::int32_t amountToBuffer = 0;
};

class ObjectPool : public Behaviour {
public:
    static inline WorldSlot<ObjectPool*> Instance;

    // Type names that several subsystems ask for.
    static constexpr std::string_view Type_Pit = "Pit";
    static constexpr std::string_view Type_ThornyPit = "ThornyPit";
    static constexpr std::string_view Type_SandyPit = "SandyPit";
    static constexpr std::string_view Type_Coin = "Coin";
    static constexpr std::string_view Type_Rof1 = "Rof1_Enemy";
    static constexpr std::string_view Type_RankEnemy = "RankEnemy";
    static constexpr std::string_view Type_LanceGround = "LanceGround";
    static constexpr std::string_view Type_ChaseEnemy = "ChaseEnemy";
    static constexpr std::string_view Type_Poision = "Poision";
    static constexpr std::string_view Type_FireSpirit = "FireSpirit";
    static constexpr std::string_view Type_Arrow = "Arrow";
    static constexpr std::string_view Type_Square = "SquareGround";
    static constexpr std::string_view Type_SlowBleedEffect = "SlowBleedEffect";
    static constexpr std::string_view Type_CoinEffect = "CoinEffect";
    static constexpr std::string_view Type_HealthEffect = "HealthEffect";
    static constexpr std::string_view Type_ManaEffect = "ManaEffect";
    static constexpr std::string_view Type_ShieldEffect = "ShieldEffect";
    static constexpr std::string_view Type_BloodEffect = "BloodEffect";
    static constexpr std::string_view Type_DeadEffect = "DeadEffect";
    static constexpr std::string_view Type_AimEffect = "AimEffect";
    static constexpr std::string_view Type_Collapse1Effect = "Collapse1Effect";
    static constexpr std::string_view Type_SummonEffect = "SummonEffect";
    static constexpr std::string_view Type_BuffPack = "BuffPack";
    static constexpr std::string_view Type_ShieldActiveEfx = "ShieldActiveEfx";

    /// The poolable types, in lookup order (set before the pool starts).
    std::vector<PoolTemplate> templatesToLoad;
    /// The idle copies of one type, oldest first. Taking from the front and appending at the
    /// back reuse the storage, so a warm pool allocates nothing.
    struct IdleList {
        std::vector<Ref<GameObject>> items;
        std::size_t head = 0;
        std::size_t Count() const { return items.size() - head; }
        bool Empty() const { return head == items.size(); }
        Ref<GameObject> TakeFront();
        bool Contains(const GameObject* obj) const;
        void PushBack(GameObject* obj);
    };
    /// Idle copies of each type; same index as templatesToLoad.
    std::vector<IdleList> pooledObjects;
    /// Templates copied on demand only (CreateFromTemplate).
    std::vector<Prefab> templatesToCreate;
    /// The least number of copies made per type at start.
    std::int32_t defaultBufferAmount = 3;
    /// Parent of every idle copy, named "ObjectPool".
    Ref<GameObject> containerObject;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// An object of the type, active; nullptr when no template has exactly this name. The
    /// caller positions it (and re-parents it if it wants).
    GameObject* GetObjectForType(std::string_view objectType);
    /// Takes an object back: inactive, under the container, at its position. An object whose
    /// name matches no template is left as it is.
    void PoolObject(GameObject* obj);
    /// A fresh copy of a template of templatesToCreate, or nullptr.
    GameObject* CreateFromTemplate(std::string_view objectType, GameObject* parent = nullptr);

    /// Makes the buffered copies now if start-up has not yet (start-up does it otherwise).
    void Fill();
    bool Filled() const { return filled_; }
    /// Index of the template of this exact name in templatesToLoad, or -1.
    int IndexOf(std::string_view objectType) const;
    /// Idle copies of a type (0 for an unknown type).
    std::size_t IdleCount(std::string_view objectType) const;

private:
    bool filled_ = false;
};

}  // namespace vorna
