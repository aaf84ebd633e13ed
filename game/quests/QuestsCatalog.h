#pragma once
#include <vector>

#include <string>

#include <nlohmann/json.hpp>

#include "game/quests/QuestsData.h"

namespace vorna {

class DataChecker;
class GameObject;

// Registers the behaviours of game/quests with the TemplateFactory, so scene data can name them,
// and hands the scene's quest templates and texts to its quest manager.
class QuestsCatalog {
public:
    static void RegisterBehaviours();
    /// Reads the quest section: the words of the four sentences and the quest templates, each
    /// with exactly one quest kind. Throws DataError.
    static void ReadQuests(const DataChecker& c, const nlohmann::json& v, const std::string& path,
                           QuestsData& q);
    /// Gives every quest manager on these objects the quest section of the scene data.
    static void SetUpQuestManagers(const std::vector<GameObject*>& objects, const QuestsData& quests);
};

}  // namespace vorna
