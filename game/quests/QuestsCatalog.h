#pragma once
#include <vector>

#include "game/quests/QuestsData.h"

namespace vorna {

class GameObject;

// Registers the behaviours of game/quests with the TemplateFactory, so scene data can name them,
// and hands the scene's quest templates and texts to its quest manager.
class QuestsCatalog {
public:
    static void RegisterBehaviours();
    /// Gives every quest manager on these objects the quest section of the scene data.
    static void SetUpQuestManagers(const std::vector<GameObject*>& objects, const QuestsData& quests);
};

}  // namespace vorna
