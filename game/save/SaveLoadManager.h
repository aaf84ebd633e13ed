#pragma once
#include "game/save/PlayerData.h"
#include "game/save/QuestData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorna {

class PlayerProgressSource;
class SkillTreeSaveSource;
class QuestSaveTarget;

// The player and quest save files in the data folder. A save copies the record into room made
// when the file was first read or saved, and the FileWriter encodes it and replaces the file
// atomically off the frame thread; reads see a save on its way. A file that exists but
// is not a record of ours (damaged, cut short, another class) is moved aside, logged and
// answered as missing, so it is never overwritten unseen. Nothing is cached: every load reads
// the file again.
class SaveLoadManager {
public:
    /// Writes the character's record from the player (null outside the main scene, in which case
    /// the stored progress is kept, or a fresh level 1 when there is none) and the skill tree.
    /// True once handed to the writer; a failed write is logged there and the old file stays.
    static bool SavePlayer(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                           std::string_view characterName);
    /// The character's record, or nothing when it has no usable file.
    static std::optional<PlayerData> LoadPlayer(std::string_view characterName);
    /// Writes the quest file from the quest manager (handed to the writer, as SavePlayer).
    static bool SaveQuest(const QuestSaveTarget& questManager);
    /// True when there is no usable quest file (the caller draws a new quest); otherwise applies
    /// the stored quest to the manager and returns false.
    static bool LoadQuest(QuestSaveTarget& questManager);

    /// The record a save would write (branch element: 2 unlocked and selected, 1 unlocked, else 0).
    static PlayerData BuildPlayerData(const PlayerProgressSource* player,
                                      const SkillTreeSaveSource& skillTree,
                                      const std::optional<PlayerData>& stored);
    /// The same record written over `out`, reusing the room its branches have.
    static void FillPlayerData(const PlayerProgressSource* player, const SkillTreeSaveSource& skillTree,
                               const std::optional<PlayerData>& stored, PlayerData& out);

    /// "<data folder>/<name>.sav"; a name that could leave the folder is escaped (see SafeFileStem).
    static std::filesystem::path PlayerFilePath(std::string_view characterName);
    static std::filesystem::path QuestFilePath();
    /// The name as a file name: '%', '/', '\\', control bytes and a leading '.' become "%XX", and
    /// so does the first letter of a name that would give the quest file (in any case), so
    /// every name maps to its own file inside the data folder and ordinary names are unchanged.
    static std::string SafeFileStem(std::string_view characterName);
};

}  // namespace vorna
