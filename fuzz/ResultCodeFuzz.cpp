// libFuzzer entry point for the daily result code reader (--verify, a pasted code, a code kept on
// the board). Any text must give a code within its stated bounds or a clear refusal; a code that
// reads is the one text the writer gives for its run. The first byte chooses: the bytes as the
// code's text, as the run's data sealed behind a right checksum (so the reader behind the
// checksum is reached too), or as a code of the older layout, which a board writes anew.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/ResultCode.h"

using vorna::ResultCode;
using vorna::fuzz::Broken;

namespace {
void CheckFrames(const ResultCode& code) {
    if (code.FrameCount() > ResultCode::kMaxFrames) Broken("code", "more frames than a code may hold");
    vorna::FrameUnpacker frames = code.Play();
    for (vorna::InputFrame f; frames.Next(f);)
        if (f.touchCount < 0 || f.touchCount > vorna::InputFrame::kMaxTouches)
            Broken("code", "too many touches");
    if (!frames.Error().empty() || frames.Read() != code.FrameCount())
        Broken("code", "a code that read does not play its frames: " + frames.Error());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ResultCode::Fault fault = ResultCode::Fault::None;
    std::string error;
    if (data[0] & 2) {
        // A kept code of the older layout: what reads is written in this one, which then reads.
        const auto older = ResultCode::Older(bytes, error);
        if (!older) {
            if (error.empty()) Broken("code", "a refusal without a reason");
            return 0;
        }
        const std::string again = older->Encode();
        if (!ResultCode::Decode(again, fault, error))
            Broken("code", "an older code written anew does not read: " + error);
        return 0;
    }
    const std::string text =
        data[0] & 1 ? ResultCode::Seal(bytes, ResultCode::GameVersion()) : std::string(bytes);
    const auto code = ResultCode::Decode(text, fault, error);
    if (!code) {
        if (fault == ResultCode::Fault::None || error.empty()) Broken("code", "a refusal without a reason");
        return 0;
    }
    CheckFrames(*code);
    // One run, one text: what reads is what the writer writes for it, byte for byte.
    std::string_view trimmed = text;
    const std::string_view space = " \t\r\n";
    while (!trimmed.empty() && space.find(trimmed.front()) != std::string_view::npos)
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && space.find(trimmed.back()) != std::string_view::npos) trimmed.remove_suffix(1);
    const std::string again = code->Encode();
    if (data[0] & 1 ? again != text : again != trimmed)
        Broken("code", "a code read in a form the writer does not give");
    const auto reread = ResultCode::Decode(again, fault, error);
    if (!reread) Broken("code", "a code that read does not read again once written: " + error);
    if (reread->FrameCount() != code->FrameCount() || reread->distance != code->distance ||
        reread->kills != code->kills || reread->loadout != code->loadout || reread->date != code->date ||
        reread->Encode() != again)
        Broken("code", "a code written again reads differently");
    return 0;
}
