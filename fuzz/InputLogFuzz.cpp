// libFuzzer entry point for the input log reader (--replay). Any bytes must give frames with
// values in range or a clear error, a bounded line at a time.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "app/InputLog.h"

using vorna::fuzz::Broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file) return 0;
    vorna::InputLog log;
    std::string error;
    if (!log.OpenForRead(file, "fuzz", error)) {
        if (error.empty()) Broken("input log", "a refusal without a reason");
        return 0;
    }
    float dt = 0;
    vorna::InputFrame frame;
    for (long long frames = 0; log.Read(dt, frame, error); ++frames) {
        if (!std::isfinite(dt) || dt < 0 || dt > 10) Broken("input log", "a time step out of range");
        if (!std::isfinite(frame.screen.x) || !std::isfinite(frame.screen.y))
            Broken("input log", "a screen size out of range");
        if (frame.touchCount < 0 || frame.touchCount > vorna::InputFrame::kMaxTouches)
            Broken("input log", "too many touches");
        if (frames > (long long)size) Broken("input log", "more frames than lines");
    }
    if (!error.empty() && error.find("line ") == std::string::npos)
        Broken("input log", "an error without its line: " + error);
    return 0;
}
