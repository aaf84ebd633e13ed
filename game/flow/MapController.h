#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "game/core/PoolTypeNames.h"

namespace vorna {

// One map of the run: its name, its length in units of GameManager::mapLengthUnit rows, the
// base colour of its ground, and what row generation may place on it.
class MapController : public Behaviour {
public:
    MapName mapName = MapName::Forest;
    std::int32_t mapLength = 3;
    Color ColorGround = Color::White();
    std::vector<NormalEnemyName> normalEnemyList;
    std::vector<DangerEnemyName> dangerEnemyList;
    std::vector<GroundName> trapList;
    std::vector<summonName> summonList;
    std::vector<PowerUp> powerUpList;
};

}  // namespace vorna
