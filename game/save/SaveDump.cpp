/*
 * Turns one save file into indented JSON: the bytes are read whole, SaveCodec decodes them, and
 * the record kind it reports picks which fields are copied. Failures are written to `err` and
 * return before anything reaches `out`, so a failed read or decode leaves no partial JSON there.
 */
#include "game/save/SaveDump.h"

#include "engine/DeviceClock.h"
#include "engine/Storage.h"
#include "game/save/SaveCodec.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <system_error>

namespace vorna {

int SaveDump::DumpSaveAsJson(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::string bytes;
    // With an error_code, a missing path or failed lookup gives false instead of throwing, and a
    // directory is turned away before ReadFile is tried.
    if (!std::filesystem::is_regular_file(file, ec) || !Storage::ReadFile(file, bytes)) {
        err << "vorna: cannot read save file " << file.string() << "\n";
        return 2;
    }
    SaveCodec::Decoded d = SaveCodec::Decode(bytes, DeviceClock::Current());
    // Keys print in insertion order, so reordering the assignments below reorders the output.
    nlohmann::ordered_json j;
    switch (d.kind) {
        case SaveCodec::Decoded::Kind::Error:
            err << "vorna: " << file.string() << " is not a save file of this game: " << d.error << "\n";
            return 2;
        case SaveCodec::Decoded::Kind::Player: {
            const PlayerData& p = d.player;
            j["class"] = "PlayerData";
            j["currentXP"] = p.currentXP;
            j["level"] = p.level;
            j["bestDistance"] = p.bestDistance;
            j["bestXP"] = p.bestXP;
            j["bestCoin"] = p.bestCoin;
            j["bestStreak"] = p.bestStreak;
            j["skillPoint"] = p.skillPoint;
            // One array per branch, keyed from "Branch0" up to kBranchCount - 1; an empty branch
            // prints as [].
            for (int b = 0; b < PlayerData::kBranchCount; ++b)
                j["Branch" + std::to_string(b)] = p.branches[std::size_t(b)];
            break;
        }
        case SaveCodec::Decoded::Kind::Quest: {
            const QuestData& q = d.quest;
            j["class"] = "QuestData";
            // An absent name prints as null, distinct from a stored empty one, which prints as "".
            j["questName"] =
                q.questName ? nlohmann::ordered_json(*q.questName) : nlohmann::ordered_json(nullptr);
            j["typeQuest"] = std::string(TypeQuestName(q.typeQuest));
            j["timeStart"] = q.timeStart.ToIso8601();
            j["isComplete"] = q.isComplete;
            j["isNew"] = q.isNew;
            j["isQuestEnable"] = q.isQuestEnable;
            j["currentValue"] = q.currentValue;
            j["countKill"] = q.countKill;
            j["countNoneKill"] = q.countNoneKill;
            j["countCollect"] = q.countCollect;
            j["countOver"] = q.countOver;
            break;
        }
    }
    out << j.dump(2) << "\n";
    return 0;
}

}  // namespace vorna
