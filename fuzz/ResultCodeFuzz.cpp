// libFuzzer entry point for the daily result code reader (--verify, a pasted code). Any text must
// give a code within its stated bounds or a clear refusal; a code that reads re-encodes to one
// that reads the same. The first byte chooses: the bytes as the code's text, or as the run's data
// sealed behind a right checksum, so the reader behind the checksum is reached too.
#include <cmath>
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
    const std::string text = data[0] & 1 ? ResultCode::Seal(bytes, ResultCode::GameVersion()) : std::string(bytes);
    ResultCode::Fault fault = ResultCode::Fault::None;
    std::string error;
    const auto code = ResultCode::Decode(text, fault, error);
    if (!code) {
        if (fault == ResultCode::Fault::None || error.empty()) Broken("code", "a refusal without a reason");
        return 0;
    }
    if (code->frames.size() > ResultCode::kMaxFrames) Broken("code", "more frames than a code may hold");
    for (const vorna::RecordedFrame& f : code->frames) {
        if (!std::isfinite(f.dt) || f.dt < 0 || f.dt > 10) Broken("code", "a time step out of range");
        if (f.input.touchCount < 0 || f.input.touchCount > vorna::InputFrame::kMaxTouches) Broken("code", "too many touches");
    }
    const auto again = ResultCode::Decode(code->Encode(), fault, error);
    if (!again) Broken("code", "a code that read does not read again once written: " + error);
    if (again->frames.size() != code->frames.size() || again->distance != code->distance ||
        again->kills != code->kills || again->loadout != code->loadout)
        Broken("code", "a code written again reads differently");
    return 0;
}
