#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "game/core/TypeEnemy.h"
#include "game/quests/QuestController.h"

namespace vorna {

enum class TypeOver : std::int32_t { XP = 0, Distance = 1 };
std::string_view TypeOverName(TypeOver t);
std::optional<TypeOver> ParseTypeOver(std::string_view name);

// Gather an amount of experience or cover a distance. A distance quest counts the furthest row
// of each run; in mode All the runs add up.
class OverQuestController : public QuestController {
public:
    static inline WorldEvent<> OverQuestComplete;
    TypeOver typeOver = TypeOver::XP;

    TypeQuest Kind() const override { return TypeQuest::Over; }
    std::int32_t Progress() const override;
    /// A kill of any kind pays its experience into an XP quest.
    void UpdateXPQuest(TypeEnemy typeEnemy, std::int32_t xp, std::int32_t stack);

protected:
    void Activate() override;
    void RaiseComplete() override;

private:
    Routine WatchDistance();
};

}  // namespace vorna
