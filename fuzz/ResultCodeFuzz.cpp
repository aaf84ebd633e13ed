// libFuzzer entry point for the daily result code reader (--verify, a pasted code). Any text must
// give a code within its stated bounds or a clear refusal; a code that reads is the one text the
// writer gives for its run. The first byte chooses: the bytes as the code's text, or as the run's data
// sealed behind a right checksum, so the reader behind the checksum is reached too.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/ResultCode.h"

using vorna::ResultCode;
using vorna::fuzz::Broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string text =
        data[0] & 1 ? ResultCode::Seal(bytes, ResultCode::GameVersion()) : std::string(bytes);
    ResultCode::Fault fault = ResultCode::Fault::None;
    std::string error;
    const auto code = ResultCode::Decode(text, fault, error);
    if (!code) {
        if (fault == ResultCode::Fault::None || error.empty()) Broken("code", "a refusal without a reason");
        return 0;
    }
    if (code->frames.size() > ResultCode::kMaxFrames) Broken("code", "more frames than a code may hold");
    for (const vorna::InputFrame& f : code->frames)
        if (f.touchCount < 0 || f.touchCount > vorna::InputFrame::kMaxTouches)
            Broken("code", "too many touches");
    // One run, one text: what reads is what the writer writes for it. The sealed data is packed
    // here as Encode packs it, so the whole text must come back; a text packed elsewhere must
    // come back as the same run.
    const std::string again = code->Encode();
    if (data[0] & 1) {
        if (again != text) Broken("code", "a code read in a form the writer does not give");
    }
    const auto reread = ResultCode::Decode(again, fault, error);
    if (!reread) Broken("code", "a code that read does not read again once written: " + error);
    if (reread->frames.size() != code->frames.size() || reread->distance != code->distance ||
        reread->kills != code->kills || reread->loadout != code->loadout || reread->date != code->date ||
        reread->Encode() != again)
        Broken("code", "a code written again reads differently");
    return 0;
}
