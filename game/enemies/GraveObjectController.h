#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class PlayerController;

// The monster a grave lets out; the name is its pool type.
enum class Monster : std::int32_t { Ghost = 0, Mummy = 1 };
// The effect of a collapsing grave; the name is its pool type.
enum class Collapse : std::int32_t { Collapse1Effect = 0, Collapse2Effect = 1 };

std::string_view MonsterName(Monster m);
std::optional<Monster> ParseMonster(std::string_view name);
std::string_view CollapseName(Collapse c);
std::optional<Collapse> ParseCollapse(std::string_view name);

// A grave (a headstone or a temple): it collapses under the player and a moment later lets a
// monster out just in front of it, on the player's side.
class GraveObjectController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;
    /// Seconds from the collapse to the monster.
    static constexpr float SummonDelay = 0.3f;
    /// The monster stands this far in front of the grave, at this height.
    static constexpr float SummonOffsetZ = 0.75f;
    static constexpr float SummonHeight = 0.1f;

    /// The visible model; bodyPath names the child ("Body" when not given).
    Ref<GameObject> body;
    std::string bodyPath = "Body";
    Monster monsterName = Monster::Ghost;
    Collapse typeCollapse = Collapse::Collapse1Effect;
    Ref<PlayerController> playerController;

    /// True from the collapse until the grave is handed out again.
    bool IsCollapsed() const { return collapsed; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine PassingRoutine();
    Routine Summon();
    void FindBody();

    bool collapsed = false;
};

}  // namespace vorna
