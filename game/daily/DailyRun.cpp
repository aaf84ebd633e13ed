#include "game/daily/DailyRun.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/daily/DailyRules.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CharacterSelection.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/player/LevelRule.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {
namespace {
std::uint64_t Mix(std::uint64_t z) {  // splitmix64's finaliser: every input bit reaches every output bit
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::optional<DailyDate>& ActiveDate() {
    static std::optional<DailyDate> date;
    return date;
}
FixedDeviceClock& DayClock() {
    static FixedDeviceClock clock;
    return clock;
}
// The clock installed before the run (nullptr: the system's), put back when it ends.
const DeviceClock*& ClockBefore() {
    static const DeviceClock* clock = nullptr;
    return clock;
}
}  // namespace

DailyDate DailyRun::Today(const DeviceClock& clock) {
    return DailyDate::FromUnixMillis(clock.NowUnixMillis());
}

std::uint64_t DailyRun::SeedFor(const DailyDate& date) {
    return Mix(std::uint64_t(date.DaysSinceEpoch()) + 0x766F726E61646179ull);
}

DailyLoadout DailyRun::LoadoutFor(const DailyDate& date, int characters, const SkillTreeDesign* tree) {
    // A stream of its own, so the loadout's draws never shift the board's.
    Random r(Mix(SeedFor(date) ^ 0x6C6F61646F7574ull));
    DailyLoadout l;
    l.character = r.Range(0, characters);
    for (int b = 0; b < kSkillBranchCount; ++b) {
        const int size = tree ? int(tree->branches[std::size_t(b)].size()) : 0;
        l.skills[std::size_t(b)] = size > 0 ? r.Range(0, size) : -1;
    }
    return l;
}

PlayerData DailyRun::StartingRecord(const DailyLoadout& loadout, const SkillTreeDesign* tree) {
    PlayerData p;
    p.level = 1;
    for (int b = 0; b < kSkillBranchCount && tree; ++b) {
        const int size = int(tree->branches[std::size_t(b)].size());
        const int chosen = loadout.skills[std::size_t(b)];
        auto& branch = p.branches[std::size_t(b)];
        branch.assign(std::size_t(size), 0);
        // The nodes before the chosen one are bought too, as the tree asks of a later skill.
        for (int n = 0; n <= chosen && n < size; ++n) branch[std::size_t(n)] = n == chosen ? 2 : 1;
    }
    return p;
}

std::string DailyRun::Describe(const std::string& character, const DailyLoadout& loadout,
                               const SkillTreeDesign* tree) {
    std::string text = character;
    const char* sep = ": ";
    for (int b = 0; b < kSkillBranchCount && tree; ++b) {
        const int n = loadout.skills[std::size_t(b)];
        const auto& branch = tree->branches[std::size_t(b)];
        if (n < 0 || n >= int(branch.size())) continue;
        text += sep;
        text += tree->DisplayName(branch[std::size_t(n)].skill);
        sep = ", ";
    }
    return text;
}

const SkillTreeDesign* DailyRun::TreeOf(const std::vector<SkillTreeDesign>& trees,
                                        const std::string& character) {
    for (const SkillTreeDesign& t : trees)
        if (t.character == character) return &t;
    return trees.empty() ? nullptr : &trees.front();
}

// The characters of the day's draw: those of the game data's skill trees, in their order, so
// that every process (a verifier has loaded no scene) draws from the same list.
std::string DailyRun::CharacterName(const std::vector<SkillTreeDesign>& trees, int index) {
    if (!trees.empty()) return trees[std::size_t(std::clamp(index, 0, int(trees.size()) - 1))].character;
    return CharacterSelection::Current().Name(index);
}

DailyLoadout DailyRun::Choose(const DailyDate& date, const std::vector<SkillTreeDesign>& trees,
                              std::string* description) {
    const int count = trees.empty() ? CharacterSelection::Current().Count() : int(trees.size());
    // The same stream picks the character first, so its tree can be known before the skills.
    const std::string name = CharacterName(trees, LoadoutFor(date, count, nullptr).character);
    const SkillTreeDesign* tree = TreeOf(trees, name);
    const DailyLoadout loadout = LoadoutFor(date, count, tree);
    if (description) *description = Describe(name, loadout, tree);
    return loadout;
}

DailyLoadout DailyRun::Enter(const DailyDate& date, const std::vector<SkillTreeDesign>& trees) {
    VORNA_ASSERT(!ActiveDate(), "DailyRun::Enter twice without Leave");
    CharacterSelection& characters = CharacterSelection::Current();
    const DailyLoadout loadout = Choose(date, trees);
    const std::string name = CharacterName(trees, loadout.character);
    const SkillTreeDesign* tree = TreeOf(trees, name);

    Storage::OpenSandbox();
    Storage::WriteFileAtomic(SaveLoadManager::PlayerFilePath(name),
                             SaveCodec::EncodePlayer(StartingRecord(loadout, tree)), nullptr);
    Prefs::Reload();
    for (int i = 0; i < characters.Count(); ++i)
        if (characters.Name(i) == name) characters.Select(i);
    // The list may not hold the data's characters yet: the scene's load reads the choice here.
    Prefs::SetString(DefaultCharacterSelection::kChoicePref, name);

    const std::uint64_t seed = SeedFor(date);
    Random::Game().Seed(seed);
    Random::Looks().Seed(seed ^ 0x9E3779B97F4A7C15ull);
    DayClock().nowUnixMillis = date.DaysSinceEpoch() * 86'400'000;
    DayClock().offsetMinutes = 0;
    ClockBefore() = DeviceClock::Set(&DayClock());
    ActiveDate() = date;
    return loadout;
}

DailyLoadout DailyRun::Begin(Scene& scene, const DailyDate& date, const std::vector<SkillTreeDesign>& trees) {
    GameManager::isRestart = true;
    SimulatedAdService& ads = SimulatedAdService::Default();
    if (ads.Pending()) ads.Close();
    const DailyLoadout loadout = Enter(date, trees);
    Time::Reset();
    scene.LoadSceneNow("Main");
    DailyRules::Install(scene);
    return loadout;
}

DailyBanked DailyRun::BankExperience(const DailyLoadout& loadout, std::int32_t experience,
                                     const std::vector<SkillTreeDesign>& trees, std::int64_t experienceUp,
                                     std::int32_t levelMax) {
    VORNA_ASSERT(!Storage::InSandbox(), "a daily run's experience goes into the real record");
    DailyBanked banked;
    banked.character = CharacterName(trees, loadout.character);
    std::optional<PlayerData> stored = SaveLoadManager::LoadPlayer(banked.character);
    // A character never played starts as the game starts one: the first skill of the first two branches.
    PlayerData record =
        stored ? *stored
               : StartingRecord(DailyLoadout{0, {0, 0, -1, -1, -1}}, TreeOf(trees, banked.character));
    // Numbers from a file may be anything; keep the ones the game itself would load.
    record.level = std::max(1, record.level);
    record.currentXP = Mathf::SaturatingAdd(std::max(0, record.currentXP), std::max(0, experience));
    banked.experience = std::max(0, experience);
    banked.levelBefore = record.level;
    const std::int32_t gained = LevelRule::Apply(record.level, record.currentXP, experienceUp, levelMax);
    record.skillPoint = Mathf::SaturatingAdd(std::max(0, record.skillPoint), gained);
    banked.levelAfter = record.level;
    FileWriter::Write(SaveLoadManager::PlayerFilePath(banked.character), SaveCodec::EncodePlayer(record));
    return banked;
}

void DailyRun::Leave() {
    if (!ActiveDate()) return;
    ActiveDate().reset();
    DeviceClock::Set(ClockBefore());
    ClockBefore() = nullptr;
    Storage::CloseSandbox();
    Prefs::Reload();
}

const std::optional<DailyDate>& DailyRun::Active() {
    return ActiveDate();
}

}  // namespace vorna
