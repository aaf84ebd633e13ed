#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "game/daily/DailyRun.h"

namespace vorna {

// The result of a daily run as short text: "vorna2:<version>:<data>", the data being the date,
// the loadout, the claimed distance and kills and each frame's input (every frame steps the one
// fixed step, so no time step is kept), deflated, then a CRC-32 of everything before it, in
// URL-safe base64. Any changed character fails the check, and a code is read only in the form
// the writer gives it: one run has one text.
struct ResultCode {
    std::string version;
    DailyDate date;
    DailyLoadout loadout;
    std::int32_t distance = 0;
    std::int32_t kills = 0;
    std::vector<InputFrame> frames;

    enum class Fault { None, Damaged, OtherVersion };

    /// The version that codes of this build carry: the release and a hash of the game data,
    /// since a changed rule or tuning value makes the same input play another run.
    static const std::string& GameVersion();
    std::string Encode() const;
    /// The code text around a run's data as Encode lays it out (deflated, checksummed): lets a
    /// fuzzer reach the reader of the data behind the checksum.
    static std::string Seal(std::string_view body, std::string_view version);
    /// Reads a code (surrounding white space ignored); on failure `fault` and `error` say why.
    /// The run's data must be what Encode writes for what was read (minimal numbers, nothing
    /// after the packed stream, no time steps).
    static std::optional<ResultCode> Decode(std::string_view text, Fault& fault, std::string& error);

    /// Why a replay that reached `distance` with `kills` does not bear the code out; "" when it does.
    std::string Mismatch(std::int32_t distance, std::int32_t kills) const;

    /// Longest run a code may hold: an hour of frames at 60 per second.
    static constexpr std::size_t kMaxFrames = 3600 * 60;
};

}  // namespace vorna
