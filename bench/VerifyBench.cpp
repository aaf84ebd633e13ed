// Checking daily result codes: the time `--verify` takes for a five-minute code, in this
// process (no start-up). Prints its figures; asserts nothing.
//   build/release/bench/VerifyBench [date]
// The code is the bot's run cut at five minutes (a code ends at its run's game over, so a bot that
// dies sooner gives a shorter one; the last line scales it to five minutes).
#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DailyRunner.h"
#include "app/ResultCode.h"
#include "engine/Log.h"

namespace {
std::string LastLine(std::FILE* f) {
    std::rewind(f);
    char line[1 << 16];
    std::string last;
    while (std::fgets(line, sizeof line, f)) last = line;
    return last;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace vorna;
    using Clock = std::chrono::steady_clock;
    Log::SetEcho(false);
    Options o;
    o.headless = o.bot = o.daily = true;
    o.date = argc > 1 ? argv[1] : "2026-12-24";
    o.seconds = 300;
    std::FILE* played = std::tmpfile();
    if (DailyRunner::Play(o, played) != 0) return 1;
    const std::string code = LastLine(played);
    std::fclose(played);

    ResultCode::Fault fault;
    std::string error;
    const ResultCode run = *ResultCode::Decode(code, fault, error);
    const std::size_t playFrames = run.FrameCount();

    auto time = [](const std::string& c) {
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            std::FILE* sink = std::tmpfile();
            const auto t0 = Clock::now();
            DailyRunner::Verify(c, sink);
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            std::fclose(sink);
        }
        return best;
    };
    const double playMs = time(code);
    std::printf("daily %s: the bot's run %zu frames (%.1f s of play), code %zu characters\n", o.date.c_str(),
                playFrames, double(playFrames) / 60.0, code.size());
    std::printf("verify the run:             %8.2f ms  (%.0f frames/s, scene load included)\n", playMs,
                double(playFrames) / (playMs / 1000.0));
    std::printf("five minutes of play at the run's rate: %.1f ms\n", playMs * 18000.0 / double(playFrames));
    return 0;
}
