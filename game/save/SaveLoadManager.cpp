#include "game/save/SaveLoadManager.h"

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/PlayerProgressSource.h"
#include "game/save/QuestSaveTarget.h"
#include "game/save/SaveCodec.h"
#include "game/save/SkillTreeSaveSource.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <type_traits>
#include <vector>

namespace vorna {
namespace {

enum class ReadOutcome { Missing, Unusable, Read };

// Reads and decodes one save file. A file that exists but gives no record is moved aside and
// logged, so that the fresh record written next cannot destroy it.
ReadOutcome ReadRecord(const std::filesystem::path& path, SaveCodec::Decoded::Kind want,
                       SaveCodec::Decoded& out) {
    std::string bytes;
    const bool waiting = FileWriter::Waiting(path, bytes);  // a save on its way is the file's content
    if (!waiting && !Storage::Exists(path)) return ReadOutcome::Missing;
    std::string why;
    if (!waiting && !Storage::ReadFile(path, bytes)) {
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

std::string Encode(const PlayerData& d) {
    return SaveCodec::EncodePlayer(d);
}
std::string Encode(const QuestData& d) {
    return SaveCodec::EncodeQuest(d);
}

// Room for skills enough for any tree we ship, so that a save copies into it without growing.
constexpr std::size_t kBranchRoom = 32;
constexpr std::size_t kQuestNameRoom = 64;

// A save file whose latest record waits for the writer: the frame copies the record into room
// made when the file was first seen, and the writer encodes it on its own thread, so a save (at
// a death, say) neither allocates nor encodes on the frame thread. One per file and data folder,
// never destroyed: the writer may ask it while the process ends.
template <class Record>
class PendingSave final : public FileWriter::Source {
public:
    PendingSave(std::string dir, std::string key, std::string file)
        : dir_(std::move(dir)), key_(std::move(key)), file_(std::move(file)) {
        if constexpr (std::is_same_v<Record, PlayerData>) {
            for (auto& branch : record_.branches) branch.reserve(kBranchRoom);
        } else {
            record_.questName.emplace().reserve(kQuestNameRoom);
        }
        FileWriter::Prepare(*this);
    }
    bool Is(std::string_view dir, std::string_view key) const { return dir_ == dir && key_ == key; }

    /// Lets `fill` set the record in place, then tells the writer.
    template <class Fill>
    void Save(Fill&& fill) {
        {
            std::lock_guard lock(mutex_);
            fill(record_);
            has_ = true;
        }
        FileWriter::Changed(*this);
    }

    bool Bytes(std::filesystem::path& path, std::string& bytes) override {
        Record copy;
        {
            std::lock_guard lock(mutex_);
            if (!has_) return false;
            copy = record_;
        }
        path = file_;
        bytes = Encode(copy);
        return true;
    }
    bool Holds(const std::filesystem::path& path) override { return path.native() == file_; }

private:
    const std::string dir_, key_, file_;  // the data folder and the name it was made for
    std::mutex mutex_;
    Record record_;
    bool has_ = false;
};

// The pending save of a file, made the first time the file is saved or read. Frame thread only.
template <class Record>
PendingSave<Record>& PendingFor(std::string_view key, std::filesystem::path (*pathOf)(std::string_view)) {
    static auto* saves = new std::vector<std::unique_ptr<PendingSave<Record>>>;
    const std::string& dir = Storage::DataDir().native();
    for (const auto& p : *saves)
        if (p->Is(dir, key)) return *p;
    return *saves->emplace_back(
        std::make_unique<PendingSave<Record>>(dir, std::string(key), pathOf(key).string()));
}
PendingSave<PlayerData>& PendingPlayer(std::string_view characterName) {
    return PendingFor<PlayerData>(characterName, &SaveLoadManager::PlayerFilePath);
}
PendingSave<QuestData>& PendingQuest() {
    return PendingFor<QuestData>({}, [](std::string_view) { return SaveLoadManager::QuestFilePath(); });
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
        if (c == '%' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F ||
            (i == 0 && (c == '.' || reserved))) {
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
        Log::Warning("character name \"" + std::string(characterName) + "\" is saved as \"" + stem +
                     ".sav\"");
    return Storage::DataDir() / (stem + ".sav");
}

std::filesystem::path SaveLoadManager::QuestFilePath() {
    return Storage::DataDir() / (std::string(kQuestStem) + ".sav");
}

PlayerData SaveLoadManager::BuildPlayerData(const PlayerProgressSource* player,
                                            const SkillTreeSaveSource& skillTree,
                                            const std::optional<PlayerData>& stored) {
    PlayerData d;
    FillPlayerData(player, skillTree, stored, d);
    return d;
}

void SaveLoadManager::FillPlayerData(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                                     const std::optional<PlayerData>& stored, PlayerData& d) {
    d.bestCoin = 0;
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
        d.currentXP = d.bestDistance = d.bestXP = d.bestStreak = 0;
        d.level = 1;  // a new character starts at level 1
    }
    d.skillPoint = skillTree.SkillPoint();
    for (int b = 0; b < PlayerData::kBranchCount; ++b) {
        std::vector<std::int32_t>& out = d.branches[std::size_t(b)];
        out.clear();
        const int n = skillTree.BranchSize(b);
        for (int i = 0; i < n; ++i)
            out.push_back(skillTree.IsUnlocked(b, i) ? (skillTree.IsSelected(b, i) ? 2 : 1) : 0);
    }
}

bool SaveLoadManager::SavePlayer(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                                 std::string_view characterName) {
    std::optional<PlayerData> stored;
    if (!player) stored = LoadPlayer(characterName);
    // A sandbox keeps its files in memory, written at once.
    if (Storage::InSandbox()) {
        FileWriter::Write(PlayerFilePath(characterName),
                          SaveCodec::EncodePlayer(BuildPlayerData(player, skillTree, stored)));
        return true;
    }
    PendingPlayer(characterName).Save([&](PlayerData& d) { FillPlayerData(player, skillTree, stored, d); });
    return true;
}

std::optional<PlayerData> SaveLoadManager::LoadPlayer(std::string_view characterName) {
    if (!Storage::InSandbox()) PendingPlayer(characterName);  // room for the saves to come
    SaveCodec::Decoded d;
    if (ReadRecord(PlayerFilePath(characterName), SaveCodec::Decoded::Kind::Player, d) != ReadOutcome::Read)
        return std::nullopt;
    return std::move(d.player);
}

bool SaveLoadManager::SaveQuest(const QuestSaveTarget& questManager) {
    if (Storage::InSandbox()) {
        FileWriter::Write(QuestFilePath(), SaveCodec::EncodeQuest(questManager.BuildQuestData()));
        return true;
    }
    PendingQuest().Save([&](QuestData& d) { questManager.FillQuestData(d); });
    return true;
}

bool SaveLoadManager::LoadQuest(QuestSaveTarget& questManager) {
    if (!Storage::InSandbox()) PendingQuest();  // room for the saves to come
    SaveCodec::Decoded d;
    if (ReadRecord(QuestFilePath(), SaveCodec::Decoded::Kind::Quest, d) != ReadOutcome::Read) return true;
    questManager.ApplyQuestData(d.quest);
    return false;
}

}  // namespace vorna
