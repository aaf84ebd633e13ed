#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/FlowData.h"

namespace vorna {

class DataChecker;

// Registers the behaviours of game/flow with the TemplateFactory, so scene data can name them.
class FlowCatalog {
public:
    static void RegisterBehaviours();

    /// The flow's sections of the data: the game manager's tuning, the tile materials and one
    /// map. Each throws DataError naming the file, the path and the problem.
    static void ReadTuning(const DataChecker& c, const nlohmann::json& v, const std::string& path,
                           FlowData::Tuning& t);
    static void ReadMaterials(const DataChecker& c, const nlohmann::json& v, const std::string& path,
                              FlowData::Materials& m);
    static FlowData::Map ReadMap(const DataChecker& c, const nlohmann::json& v, const std::string& path);
};

}  // namespace vorna
