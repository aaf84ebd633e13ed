#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"

namespace vorna {

// The coin balance. One instance that survives scene loads; a later copy removes itself. The
// balance lives in the preference "VORNA_COINS", written at every change.
class CoinManager : public Behaviour {
public:
    static constexpr std::string_view PPK_COINS = "VORNA_COINS";
    static inline WorldSlot<CoinManager*> Instance;
    /// Raised after every change of the balance, with the new balance.
    static inline WorldEvent<std::int32_t> CoinsUpdated;

    /// Balance of a new installation (scene value).
    std::int32_t initialCoins = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::int32_t Coins() const;
    void AddCoins(int amount);
    /// No lower bound: callers check the balance before they spend.
    void RemoveCoins(int amount);

    /// Reads the balance from the prefs again (after a run in the storage sandbox).
    void Reload();

    /// The keeper, creating a surviving object for it when there is none yet.
    static CoinManager& Ensure(class Scene& scene, std::int32_t initialCoins = 0);

private:
    void Load();
    void Change(std::int64_t delta);
    std::int32_t coins_ = 0;
    bool loaded_ = false;
};

}  // namespace vorna
