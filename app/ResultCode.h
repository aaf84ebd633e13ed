#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FramePacker.h"
#include "app/FrameUnpacker.h"
#include "engine/Input.h"
#include "game/daily/DailyRun.h"

namespace vorna {

// The result of a daily run as short text: "vorna3:<version>:<data>", the data being the date,
// the loadout, the claimed distance and kills, the count of frames and the screen size, then the
// frames' input packed by FramePacker (every frame steps the one fixed step, so no time step is
// kept), then a CRC-32 of everything before it, all in URL-safe base64. Any changed character
// fails the check, and a code is read only in the form the writer gives it: one run has one text.
// Codes of the older layout "vorna2:" (the same data, deflated) are not read as proof, since a
// deflated stream has many forms; Older reads them so that a stored one can be written anew.
struct ResultCode {
    std::string version;
    DailyDate date;
    DailyLoadout loadout;
    std::int32_t distance = 0;
    std::int32_t kills = 0;

    enum class Fault { None, Damaged, OtherVersion };

    /// The version that codes of this build carry: the release and a hash of the game data,
    /// since a changed rule or tuning value makes the same input play another run.
    static const std::string& GameVersion();

    /// Appends the run's next frame.
    void Add(const InputFrame& frame) { frames_.Add(frame); }
    /// Forgets the frames (the rest stays).
    void ClearFrames() { frames_ = FramePacker(); }
    std::uint32_t FrameCount() const { return frames_.Frames(); }
    /// The screen size of the run's first frame.
    Vec2 Screen() const { return frames_.Screen(); }
    /// The run's frames one at a time, as a replay reads them.
    FrameUnpacker Play() const;
    /// Every frame at once, for tools and tests; a replay reads them with Play.
    std::vector<InputFrame> Frames() const;

    std::string Encode() const;
    /// The code text around a run's data as Encode lays it out (checksummed, in base64): lets a
    /// fuzzer reach the reader of the data behind the checksum.
    static std::string Seal(std::string_view data, std::string_view version);
    /// Reads a code (surrounding white space ignored); on failure `fault` and `error` say why.
    /// Only the text Encode writes for what was read is taken. It holds one frame at a time
    /// while it reads, so a short text claiming a long run costs no more than a genuine one.
    static std::optional<ResultCode> Decode(std::string_view text, Fault& fault, std::string& error);
    /// Whether `text` has the older layout, which Decode refuses.
    static bool IsOlder(std::string_view text);
    /// Reads a code of the older layout by its own rules (the run's data deflated; nothing after
    /// it, no time steps), so it can be written again in this one and replayed.
    static std::optional<ResultCode> Older(std::string_view text, std::string& error);

    /// Why a replay that reached `distance` with `kills` does not bear the code out; "" when it does.
    std::string Mismatch(std::int32_t distance, std::int32_t kills) const;

    /// Longest run a code may hold: an hour of frames at 60 per second.
    static constexpr std::size_t kMaxFrames = 3600 * 60;

private:
    FramePacker frames_;
};

}  // namespace vorna
