#pragma once
#include "game/save/PlayerData.h"
#include "game/save/QuestData.h"

#include <string>
#include <string_view>

namespace vorna {

class DeviceClock;
class NrbfDocument;

// The two save records in the binary object format: the writer gives exactly the game's bytes;
// the reader decodes any stream of that format and accepts it when its root object is one of
// our records, however the stream happens to encode it.
class SaveCodec {
public:
    /// The short name of the game's code library, written in every library record.
    static constexpr std::string_view kLibraryName = "Vorna";
    /// The stream version in every header; a file of another version is not read.
    static constexpr int kFormatMajor = 1;
    static constexpr int kFormatMinor = 0;

    static std::string EncodePlayer(const PlayerData& data);
    /// The start time is written as a local time whose ticks are the instant in UTC.
    static std::string EncodeQuest(const QuestData& data);

    struct Decoded {
        enum class Kind { Error, Player, Quest } kind = Kind::Error;
        PlayerData player;
        QuestData quest;
        std::string error;  // why the bytes are not a record of ours
    };
    /// Decodes a whole file; the quest start time is seen through `clock`'s time zone.
    static Decoded Decode(std::string_view bytes, const DeviceClock& clock);
};

}  // namespace vorna
