#include "game/save/SaveLoadManager.h"

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/PlayerProgressSource.h"
#include "game/save/QuestSaveTarget.h"
#include "game/save/SaveCodec.h"
#include "game/save/SkillTreeSaveSource.h"

#include <system_error>

namespace vorna {
namespace {

enum class ReadOutcome { Missing, Unusable, Read };

// Reads and decodes one save file. A file that exists but gives no record is moved aside and
// logged, so that the fresh record written next cannot destroy it.
ReadOutcome ReadRecord(const std::filesystem::path& path, SaveCodec::Decoded::Kind want, SaveCodec::Decoded& out) {
    std::error_code ec;
    if (!Storage::Exists(path, ec) && !ec) return ReadOutcome::Missing;
    std::string bytes;
    std::string why;
    if (!Storage::ReadFile(path, bytes)) {
        why = "it cannot be read";
    } else {
        out = SaveCodec::Decode(bytes, DeviceClock::Current());
        if (out.kind == want) return ReadOutcome::Read;
        if (out.kind == SaveCodec::Decoded::Kind::Error)
            why = out.error;
        else
            why = out.kind == SaveCodec::Decoded::Kind::Player ? "it holds a PlayerData record"
                                                                : "it holds a QuestData record";
    }
    std::filesystem::path aside = Storage::MoveAside(path);
    if (aside.empty())
        Log::Error("save file " + path.string() + " is unusable (" + why + ") and could not be moved aside");
    else
        Log::Warning("save file " + path.string() + " is unusable (" + why + "); kept as " + aside.string() +
                     ", starting afresh");
    return ReadOutcome::Unusable;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::string error;
    if (Storage::WriteFileAtomic(path, bytes, &error)) return true;
    Log::Error("could not save " + path.string() + ": " + error + " (the previous file is kept)");
    return false;
}

constexpr std::string_view kQuestStem = "quest";

// Case does not matter: some file systems fold it.
bool SameNameAnyCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string SaveLoadManager::SafeFileStem(std::string_view characterName) {
    static const char* hex = "0123456789ABCDEF";
    // A character called like the quest file would share it: both records would be lost.
    const bool reserved = SameNameAnyCase(characterName, kQuestStem);
    std::string out;
    for (std::size_t i = 0; i < characterName.size(); ++i) {
        auto c = static_cast<unsigned char>(characterName[i]);
        if (c == '%' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F || (i == 0 && (c == '.' || reserved))) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::filesystem::path SaveLoadManager::PlayerFilePath(std::string_view characterName) {
    std::string stem = SafeFileStem(characterName);
    if (stem != characterName)
        Log::Warning("character name \"" + std::string(characterName) + "\" is saved as \"" + stem + ".sav\"");
    return Storage::DataDir() / (stem + ".sav");
}

std::filesystem::path SaveLoadManager::QuestFilePath() {
    return Storage::DataDir() / (std::string(kQuestStem) + ".sav");
}

PlayerData SaveLoadManager::BuildPlayerData(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                                            const std::optional<PlayerData>& stored) {
    PlayerData d;
    if (player) {
        d.currentXP = player->CurrentXP();
        d.level = player->Level();
        d.bestDistance = player->BestDistance();
        d.bestXP = player->BestXP();
        d.bestStreak = player->BestStreak();
    } else if (stored) {
        // No player outside the main scene: keep the progress the character already has.
        d.currentXP = stored->currentXP;
        d.level = stored->level;
        d.bestDistance = stored->bestDistance;
        d.bestXP = stored->bestXP;
        d.bestStreak = stored->bestStreak;
    } else {
        d.level = 1;  // a new character starts at level 1
    }
    d.skillPoint = skillTree.SkillPoint();
    for (int b = 0; b < PlayerData::kBranchCount; ++b) {
        std::vector<std::int32_t>& out = d.branches[std::size_t(b)];
        const int n = skillTree.BranchSize(b);
        for (int i = 0; i < n; ++i)
            out.push_back(skillTree.IsUnlocked(b, i) ? (skillTree.IsSelected(b, i) ? 2 : 1) : 0);
    }
    return d;
}

bool SaveLoadManager::SavePlayer(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                                 std::string_view characterName) {
    std::optional<PlayerData> stored;
    if (!player) stored = LoadPlayer(characterName);
    PlayerData data = BuildPlayerData(player, skillTree, stored);
    return Write(PlayerFilePath(characterName), SaveCodec::EncodePlayer(data));
}

std::optional<PlayerData> SaveLoadManager::LoadPlayer(std::string_view characterName) {
    SaveCodec::Decoded d;
    if (ReadRecord(PlayerFilePath(characterName), SaveCodec::Decoded::Kind::Player, d) != ReadOutcome::Read)
        return std::nullopt;
    return std::move(d.player);
}

bool SaveLoadManager::SaveQuest(const QuestSaveTarget& questManager) {
    return Write(QuestFilePath(), SaveCodec::EncodeQuest(questManager.BuildQuestData()));
}

bool SaveLoadManager::LoadQuest(QuestSaveTarget& questManager) {
    SaveCodec::Decoded d;
    if (ReadRecord(QuestFilePath(), SaveCodec::Decoded::Kind::Quest, d) != ReadOutcome::Read) return true;
    questManager.ApplyQuestData(d.quest);
    return false;
}

}  // namespace vorna
