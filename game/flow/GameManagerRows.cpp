// Row generation of GameManager: safe rows, hazard rows and the placing of each kind of object.
#include <algorithm>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/Random.h"
#include "game/core/AssistOptions.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/world/SquareGroundController.h"

namespace vorna {

namespace {

// Draws one entry at random. The list must not be empty, so callers test that first or know that
// entries remain.
template <class L>
auto Pick(const L& list) {
    return list[std::size_t(Random::RangeInt(0, int(list.size())))];
}

void Remove(LaneList& lanes, int x) {
    lanes.Remove(x);
}

}  // namespace

// Returns null without a pool or for a type the pool does not know, so callers test the result.
// While a fair row is tried, each object is also noted in fairPlaced_ so that GenerateRow can hand
// it back; the storage must be reserved beforehand.
GameObject* GameManager::Take(std::string_view type) {
    ObjectPool* pool = ObjectPool::Instance;
    GameObject* obj = pool ? pool->GetObjectForType(type) : nullptr;
    if (obj && fairTracking_) {
        VORNA_ASSERT(fairPlaced_.size() < fairPlaced_.capacity(), "a row places few objects");
        fairPlaced_.push_back(obj);
    }
    return obj;
}

// A hop always changes lane, so a free lane straight ahead does not help. From lane 0 alone
// (0b001) with a trap ground on lane 1, only lane 2 is reached and next is 0b100. Only Death
// blocks: graves and enemies count as passable.
bool GameManager::LeavesForwardHop(const SquareRow& row, std::uint8_t reach, std::uint8_t& next) {
    next = 0;
    for (int from = 0; from < 3; ++from) {
        if (!(reach & (1u << from))) continue;
        for (int step = 1; step <= 2; ++step) {  // lane + 1 and lane - 1, wrapping
            const int to = (from + step) % 3;
            if (row.Squares[std::size_t(to)] != SquareState::Death) next = std::uint8_t(next | (1u << to));
        }
    }
    return next != 0;
}

void GameManager::CreateSquareRow() {
    if (!AssistOptions::Current().fairRows) {
        GenerateRow(0);
        return;
    }
    // The loop ends at attempt kFairAttempts at the latest, because GenerateRow never takes that
    // one back.
    for (int attempt = 1; !GenerateRow(attempt); ++attempt) {
    }
}

// Lanes 0, 1 and 2 stand at x = -3, 0 and 3. The depth comes from rowIndex, which GenerateRow has
// already raised.
void GameManager::PlaceRowObject(GameObject* obj, int lane, float height) {
    obj->transform.SetPosition(Vec3(SizeSquare * float(lane) - 3.0f, height, SizeSquare * float(rowIndex)));
}

void GameManager::CreateSquare(const LaneList& posList, std::int32_t row) {
    for (int x : posList) {
        GameObject* tile = Take(ObjectPool::Type_Square);
        if (!tile) continue;
        tile->transform.SetPosition(Vec3(SizeSquare * float(x) - 3.0f, -0.1f, SizeSquare * float(row)));
        tile->transform.SetRotation(Quat::Euler(90, 0, 0));
        // Makes a checkerboard: with isDark false lanes 0 and 2 get index 1 and lane 1 gets 0, and
        // the next row is the reverse.
        if (auto* square = tile->GetComponent<SquareGroundController>())
            square->Index = ((x % 2 == 1) == isDark) ? 1 : 0;
    }
    isDark = !isDark;
}

// When the pool gives no coin, the lane stays free for another object.
void GameManager::CreateCoin(int posX, LaneList& posList, SquareRow& squareRow) {
    GameObject* coin = Take(ObjectPool::Type_Coin);
    if (!coin) return;
    PlaceRowObject(coin, posX, PosYCollectItem);
    squareRow.Squares[std::size_t(posX)] = SquareState::Collected;
    rowTypes_[std::size_t(posX)] = ObjectPool::Type_Coin;
    Remove(posList, posX);
}

void GameManager::CreatePowerUp(int posX, LaneList& posList, SquareRow& squareRow) {
    ::vorna::MapController* map = CurrentMapController();
    if (!map || map->powerUpList.empty()) return;
    const PowerUp kind = Pick(map->powerUpList);
    if (kind == PowerUp::None) return;  // an empty draw leaves the lane free
    GameObject* power = Take(PoolTypeName(kind));
    if (!power) return;
    PlaceRowObject(power, posX, PosYCollectItem);
    squareRow.Squares[std::size_t(posX)] = SquareState::Collected;
    rowTypes_[std::size_t(posX)] = PoolTypeName(kind);
    Remove(posList, posX);
    CountPower += 1;
}

// Tries a danger enemy first, then a normal one. `enemyIndex` is the caller's own counter:
// continuousEnemy from a safe row, rowEnemies from a hazard row. `isCreate` is only ever set to
// true here, so it survives several calls for one row.
void GameManager::CreateEnemyObject(int posX, LaneList& posList, SquareRow& squareRow,
                                    std::int32_t& enemyIndex, bool& isCreate) {
    isContinuousEnemy = true;  // also when nothing ends up placed
    ::vorna::MapController* map = CurrentMapController();
    if (!map) return;
    const float r = Random::RangeFloat(0.0f, 1.01f);
    GameObject* enemy = nullptr;
    std::string_view type;
    // At a chance of 0.3 roughly three draws in ten pass. A failed draw falls through to the
    // normal list; if that is empty, the lane stays free.
    if (!map->dangerEnemyList.empty() && r < dangerEnemyProb) {
        type = PoolTypeName(Pick(map->dangerEnemyList));
        enemy = Take(type);
        Remove(posList, posX);
    } else if (!map->normalEnemyList.empty()) {
        type = PoolTypeName(Pick(map->normalEnemyList));
        enemy = Take(type);
        Remove(posList, posX);
    }
    if (!enemy) return;
    PlaceRowObject(enemy, posX, -0.1f);
    enemy->transform.SetRotation(Quat::Euler(0, 180, 0));
    squareRow.Squares[std::size_t(posX)] = SquareState::Alive;
    rowTypes_[std::size_t(posX)] = type;
    CountEnemy += 1;
    enemyIndex += 1;
    EnemyList.emplace_back(enemy);
    isCreate = true;
}

// Rolls a safe or a hazard row, places its objects lane by lane, checks the hop when rows must be
// fair, then files the row in RowMap. A false return leaves the counters, flags and enemy list as
// they were on entry, so the caller can simply call again.
bool GameManager::GenerateRow(int fairAttempt) {
    // With fair rows on, the generator's state is kept so that an unfair row can be taken back
    // and placed again with the next draws; the last attempt places at most one trap ground.
    const bool fair = fairAttempt > 0;
    const bool lastAttempt = fairAttempt >= kFairAttempts;
    // Holds what placing a row changes. RowMap and fairReach_ are absent because they change only
    // once the row is accepted; a new counter touched during placing must be added here and to the
    // restore below.
    struct Saved {
        std::int32_t rowIndex, CountEnemy, CountGround, CountPower, continuousSafe, continuousEnemy;
        bool isContinuousSafe, isContinuousEnemy, isCreateHazard, isCreateEnemy, isDark;
        std::size_t enemies;
    } saved{};
    if (fair) {
        saved = {rowIndex,       CountEnemy,      CountGround,      CountPower,
                 continuousSafe, continuousEnemy, isContinuousSafe, isContinuousEnemy,
                 isCreateHazard, isCreateEnemy,   isDark,           EnemyList.size()};
        fairPlaced_.clear();
        fairTracking_ = true;
    }
    SquareRow R;
    R.rowIndex = rowIndex;
    const float r = Random::RangeFloat(0.0f, 1.01f);
    bool isCreate = false;
    // Raised before anything is placed: from 8, the objects and tiles of this row go to row 9, at
    // z = 27.
    rowIndex += 1;
    rowTypes_ = {};
    ::vorna::MapController* map = CurrentMapController();
    // With objectProb at 0.3 about seven rolls in ten are safe. A safe row raises continuousSafe
    // twice, in its branch and in the common finish, so from 0 the values 0, 2 and 4 still allow
    // one and 6 forces a hazard row.
    const bool safe = continuousSafe <= LimitSafe && r > objectProb;

    if (safe) {
        isContinuousEnemy = false;
        isContinuousSafe = true;
        isCreateHazard = false;
        LaneList lanes = LaneList::All();
        float c = Random::RangeFloat(0.0f, 0.99f);
        // The lane is drawn whether or not a coin follows; moving a draw shifts the later ones of
        // the same random sequence.
        int x = Pick(lanes);
        if (c < coinFrequency) CreateCoin(x, lanes, R);
        c = Random::RangeFloat(0.0f, 0.99f);
        x = Pick(lanes);
        if (c < powerUpFrequency && map && !map->powerUpList.empty() && CountPower <= 1)
            CreatePowerUp(x, lanes, R);
        // The coin and the power-up take at most one lane each, so at least one is left to pick
        // from.
        x = Pick(lanes);
        // isCreateEnemy still tells about the row before, so safe rows do not add enemies twice
        // running.
        if (CountEnemy < minEnemy && !isCreateEnemy)
            CreateEnemyObject(x, lanes, R, continuousEnemy, isCreate);
        CreateSquare(LaneList::All(), rowIndex);
        isCreateEnemy = isCreate;
        if (isContinuousSafe) continuousSafe += 1;
        if (isContinuousEnemy)
            continuousEnemy += 1;
        else
            continuousEnemy = 0;
    } else {
        const int n = Random::RangeInt(1, 4);
        LaneList tiles = LaneList::All();
        isContinuousSafe = true;
        // While traps are below their minimum, the first hazard row after a safe one asks for at
        // least one.
        const int lo = (CountGround < minTrap && !isCreateHazard) ? 1 : 0;
        // The upper bound is exclusive. While enemies are short it stays at n, which keeps at
        // least one slot for an enemy.
        const int hi = CountEnemy >= minEnemy ? n + 1 : n;
        const int d = Random::RangeInt(lo, hi);
        isContinuousEnemy = false;
        LaneList lanes = LaneList::All();
        // The range can be empty: n = 1 with lo = 1 and hi = 1 gives no trap, and the single slot
        // goes to an enemy.
        int traps = lo < hi ? d : 0;
        // Three trap grounds would leave no tile in the row. With n = 3 and a draw of 3, two traps
        // and one enemy slot remain.
        if (traps == 3) traps = 2;
        // Each lane has two hop targets, so a single trap ground cannot close both. This is what
        // lets the last attempt be accepted unchecked.
        if (lastAttempt && traps > 1) traps = 1;
        const int enemySlots = n - traps;

        int trapsTried = 0;
        for (int pass = 0; pass < traps; ++pass) {
            // Set before the limits are tested, so a row whose traps are then refused still counts
            // as a hazard.
            isCreateHazard = true;
            if (CountGround >= maxTrap || lanes.empty() || !map) break;
            const int x = Pick(lanes);
            if (!map->summonList.empty() && Random::RangeInt(0, 2) == 1) {
                // A grave: the tile under it stays.
                const std::string_view type = PoolTypeName(Pick(map->summonList));
                if (GameObject* grave = Take(type)) {
                    PlaceRowObject(grave, x, 0.0f);
                    R.Squares[std::size_t(x)] = SquareState::Weaken;
                    rowTypes_[std::size_t(x)] = type;
                    CountGround += 1;
                    // Graves count towards LimitContEnemy when the enemy slots below are tested.
                    continuousEnemy += 1;
                    Remove(lanes, x);
                    isContinuousSafe = false;
                }
            } else {
                // Counts trap grounds tried, not graves. The test on a second one reads
                // RowMap.back(), so RowMap must already hold a row.
                trapsTried += 1;
                // Never two rows in a row with two trap grounds each.
                if (trapsTried == 2 && RowMap.back().CountOf(SquareState::Death) == 2) break;
                if (map->trapList.empty()) break;
                const std::string_view type = PoolTypeName(Pick(map->trapList));
                if (GameObject* trap = Take(type)) {
                    PlaceRowObject(trap, x, 0.0f);
                    R.Squares[std::size_t(x)] = SquareState::Death;
                    rowTypes_[std::size_t(x)] = type;
                    Remove(lanes, x);
                    Remove(tiles, x);  // no tile under a trap ground
                    isContinuousSafe = false;
                    CountGround += 1;
                }
            }
        }

        // Comes after the traps, which have struck their lanes from `tiles` by now.
        CreateSquare(tiles, rowIndex);

        std::int32_t rowEnemies = 0;
        for (int pass = 0; pass < enemySlots; ++pass) {
            if (continuousEnemy > LimitContEnemy) break;
            if (CountEnemy > maxEnemy) break;
            // Two enemies a row at most until maxEnemy reaches 5; from then on a row with three
            // slots can hold three.
            if (maxEnemy <= 4 && rowEnemies == 2) break;
            float e = Random::RangeFloat(0.0f, 1.01f);
            // A zero passes any positive enemyProb, so the enemy is forced while the count is
            // short and the row before made none.
            if (CountEnemy < minEnemy && !isCreateEnemy) e = 0;
            if (e < enemyProb && !lanes.empty())
                CreateEnemyObject(Pick(lanes), lanes, R, rowEnemies, isCreate);
        }
        isCreateEnemy = enemySlots > 0 ? isCreate : false;

        // Lanes with a trap ground, grave or enemy have left the list, so a coin never shares a
        // lane with them.
        if (!lanes.empty()) {
            const int x = Pick(lanes);
            const float c = Random::RangeFloat(0.0f, 0.99f);
            if (c < coinFrequency) CreateCoin(x, lanes, R);
        }
        if (!lanes.empty() && CountPower <= 1) {
            const int x = Pick(lanes);
            const float c = Random::RangeFloat(0.0f, 0.99f);
            if (c < powerUpFrequency && map && !map->powerUpList.empty()) CreatePowerUp(x, lanes, R);
        }
    }

    if (fair) {
        fairTracking_ = false;
        std::uint8_t next = 0;
        if (!LeavesForwardHop(R, fairReach_, next) && !lastAttempt) {
            ObjectPool* pool = ObjectPool::Instance;
            // The pool can be null only if nothing was taken, and then the loop does not run.
            for (GameObject* obj : fairPlaced_) pool->PoolObject(obj);
            // Enemies are only appended, so cutting back to the old size drops just those of this
            // row.
            EnemyList.resize(saved.enemies);
            rowIndex = saved.rowIndex;
            CountEnemy = saved.CountEnemy;
            CountGround = saved.CountGround;
            CountPower = saved.CountPower;
            continuousSafe = saved.continuousSafe;
            continuousEnemy = saved.continuousEnemy;
            isContinuousSafe = saved.isContinuousSafe;
            isContinuousEnemy = saved.isContinuousEnemy;
            isCreateHazard = saved.isCreateHazard;
            isCreateEnemy = saved.isCreateEnemy;
            // CreateSquare has flipped the phase once; without this the retried row would repeat
            // the shading of the row before it.
            isDark = saved.isDark;
            return false;
        }
        // The next row is checked from the lanes this one leaves reachable.
        fairReach_ = next;
    }

    // The common finish.
    continuousSafe = isContinuousSafe ? continuousSafe + 1 : 0;
    // Without an enemy try in this row the streak falls to zero, graves included.
    continuousEnemy = isContinuousEnemy ? continuousEnemy + 1 : 0;
    // One row leaves for each that enters, so the window keeps its length; the newest is at the
    // back, where the next row's trap test looks.
    if (!RowMap.empty()) RowMap.erase(RowMap.begin());
    RowMap.push_back(R);
    if (TraceLog::Enabled()) TraceRow(R, safe ? "safe" : "hazard", rowTypes_);
    return true;
}

// Writes both arrays in lane order; a lane with no object beyond its tile gets null as its type.
void GameManager::TraceRow(const SquareRow& r, const char* kind,
                           const std::array<std::string_view, 3>& types) const {
    nlohmann::json lanes = nlohmann::json::array(), kinds = nlohmann::json::array();
    for (std::size_t i = 0; i < 3; ++i) {
        lanes.push_back(SquareStateName(r.Squares[i]));
        if (types[i].empty())
            kinds.push_back(nullptr);
        else
            kinds.push_back(types[i]);
    }
    TraceLog::Emit("row", {{"row", rowIndex}, {"kind", kind}, {"lanes", lanes}, {"types", kinds}});
}

}  // namespace vorna
