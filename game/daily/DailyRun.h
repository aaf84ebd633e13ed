#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SkillTreeDesign.h"
#include "game/daily/DailyDate.h"
#include "game/save/PlayerData.h"

namespace vorna {

class DeviceClock;
class Scene;

// The day's loadout: one character and one selected skill in each branch of its tree.
struct DailyLoadout {
    std::int32_t character = 0;
    std::array<std::int32_t, kSkillBranchCount> skills{-1, -1, -1, -1, -1};  // node per branch, -1 none

    friend bool operator==(const DailyLoadout&, const DailyLoadout&) = default;
};

// What a played daily run banked into the day's character's own record.
struct DailyBanked {
    std::string character;
    std::int32_t experience = 0;
    std::int32_t levelBefore = 1, levelAfter = 1;
};

// The daily run: everyone meets the same board on the same UTC day. The seed and the loadout
// come from the date alone, and the run plays on a blank profile (level 1, no quest, no coins)
// in a storage sandbox, so neither a player's progress nor their files can change what happens.
// No revive in a daily run: the offer ends it, so every result is one life's.
class DailyRun {
public:
    /// The UTC day of the clock's instant.
    static DailyDate Today(const DeviceClock& clock);
    /// The day's seed of the game's random stream.
    static std::uint64_t SeedFor(const DailyDate& date);
    /// The day's loadout among `characters` characters, the skills drawn from `tree`.
    static DailyLoadout LoadoutFor(const DailyDate& date, int characters, const SkillTreeDesign* tree);
    /// The save record a daily run starts from: level 1, the loadout's skills bought and selected.
    static PlayerData StartingRecord(const DailyLoadout& loadout, const SkillTreeDesign* tree);
    /// "Knight: DarkShuriken, ..." (the start screen's button shows it).
    static std::string Describe(const std::string& character, const DailyLoadout& loadout,
                                const SkillTreeDesign* tree);
    /// The tree of `character` among `trees`: its own, else the first one, else nullptr.
    /// The name of the day's `index`-th character (the data's trees, else the selection's list).
    static std::string CharacterName(const std::vector<SkillTreeDesign>& trees, int index);
    static const SkillTreeDesign* TreeOf(const std::vector<SkillTreeDesign>& trees,
                                         const std::string& character);

    /// The loadout of `date` for the current character carousel and the scene's trees, and its
    /// description when `description` is given.
    static DailyLoadout Choose(const DailyDate& date, const std::vector<SkillTreeDesign>& trees,
                               std::string* description = nullptr);

    /// Enters the daily run of `date`: opens the storage sandbox with the starting record of
    /// the chosen character, selects it, seeds the game's streams and stops the device clock
    /// at the day's first instant (quest timers then run the same everywhere).
    static DailyLoadout Enter(const DailyDate& date, const std::vector<SkillTreeDesign>& trees);
    /// Enters the daily run of `date` and loads the main scene into `scene` for it, the same on
    /// every front end: the run starts playing at once, under the daily rules.
    static DailyLoadout Begin(Scene& scene, const DailyDate& date, const std::vector<SkillTreeDesign>& trees);
    /// Banks a played run's `experience` into the real record of the day's character (its own
    /// save file, whichever character the player has chosen), by the game's level-up rule; a
    /// character without a record starts the one a new character gets. Outside the sandbox only.
    static DailyBanked BankExperience(const DailyLoadout& loadout, std::int32_t experience,
                                      const std::vector<SkillTreeDesign>& trees, std::int64_t experienceUp,
                                      std::int32_t levelMax);
    /// Leaves it: the sandbox and the stopped clock go, the real files are read again.
    static void Leave();
    /// The date of the daily run being played, or nothing.
    static const std::optional<DailyDate>& Active();
};

}  // namespace vorna
