#include "game/player/CoinManager.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "game/core/TraceLog.h"

namespace vorna {

void CoinManager::Awake() {
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject()->root());
    // CoinsUpdated always holds a handler, so raising it never finds it empty.
    static const bool kept = (CoinsUpdated.Subscribe([](std::int32_t) {}), true);
    (void)kept;
}

void CoinManager::Start() {
    Load();
}

void CoinManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Read on first use: the scene's initialCoins is set right after the component is added, and
// a screen may ask for the balance before this keeper's Start.
void CoinManager::Load() {
    if (loaded_) return;
    loaded_ = true;
    if (Prefs::HasKey(PPK_COINS)) {
        coins_ = Prefs::GetInt(PPK_COINS, initialCoins);
    } else {
        // A new installation keeps its balance from the start, so no coin of play makes the key.
        coins_ = initialCoins;
        Prefs::SetInt(PPK_COINS, coins_);
    }
}

void CoinManager::Reload() {
    loaded_ = false;
    Load();
    if (CoinsUpdated.HasSubscribers()) CoinsUpdated.Raise(coins_);
}

std::int32_t CoinManager::Coins() const {
    const_cast<CoinManager*>(this)->Load();
    return coins_;
}

void CoinManager::AddCoins(int amount) {
    Change(amount);
}

void CoinManager::RemoveCoins(int amount) {
    Change(-std::int64_t(amount));
}

void CoinManager::Change(std::int64_t delta) {
    Load();
    // Saturate instead of wrapping: a wrapped balance would turn a fortune into a debt.
    const std::int64_t next =
        std::clamp<std::int64_t>(std::int64_t(coins_) + delta, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    const std::int64_t changed = next - coins_;
    coins_ = std::int32_t(next);
    Prefs::SetInt(PPK_COINS, coins_);
    // The line tells what the balance did: a change held at the limit writes what really changed.
    if (changed != 0 && TraceLog::Enabled())
        TraceLog::Emit("coin", {{"delta", changed}, {"balance", coins_}});
    if (CoinsUpdated.HasSubscribers()) CoinsUpdated.Raise(coins_);
}

CoinManager& CoinManager::Ensure(Scene& scene, std::int32_t initial) {
    if (Instance) return *Instance;
    GameObject* o = scene.CreateObject("CoinManager");
    auto* c = o->AddComponent<CoinManager>();
    c->initialCoins = initial;
    return *c;
}

}  // namespace vorna
