// Checking daily result codes: the time `--verify` takes for a five-minute code, in this
// process (no start-up), and the length and reading time of forged codes that claim the longest
// run a code may hold. Prints its figures; asserts nothing.
//   build/release/bench/VerifyBench [date [dir]]
// The code is the bot's run cut at five minutes (a code ends at its run's game over, so a bot that
// dies sooner gives a shorter one; the last line scales it to five minutes). With a `dir`, the
// forged codes are written there, one file each, to measure a whole `vorna --verify` of them
// (its peak memory with /usr/bin/time -v).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

    // Forged: an hour of frames with no input, and an hour of ten still fingers on every frame.
    // A reader that kept every frame would hold an hour of them; this one holds one at a time.
    InputFrame idle;
    idle.screen = run.Screen();
    InputFrame fingers = idle;
    for (int t = 0; t < InputFrame::kMaxTouches; ++t)
        fingers.AddTouch(t, TouchPhase::Stationary, {100.0f + float(t), 200.0f});
    for (const auto& [name, frame] : {std::pair{"idle-hour", idle}, std::pair{"fingers-hour", fingers}}) {
        ResultCode forged = run;
        forged.ClearFrames();
        for (std::size_t i = 0; i < ResultCode::kMaxFrames; ++i) forged.Add(frame);
        const std::string text = forged.Encode();
        const auto t0 = Clock::now();
        const bool read = bool(ResultCode::Decode(text, fault, error));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::printf("forged %-12s %zu frames: code %zu characters, read%s in %.1f ms\n", name,
                    ResultCode::kMaxFrames, text.size(), read ? "" : " (refused)", ms);
        if (argc > 2)
            std::ofstream(std::filesystem::path(argv[2]) / (std::string(name) + ".txt")) << text << "\n";
    }

    // A player's five minutes, made up: a tap about twice a second somewhere on the lower half,
    // held a few frames and sometimes dragged, at whole pixels as a daily run records them, and
    // at a finger's fractions of a pixel.
    for (const bool whole : {true, false}) {
        ResultCode player = run;
        player.ClearFrames();
        std::uint64_t seed = 12345;
        auto next = [&seed](std::uint32_t n) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return std::uint32_t(seed >> 33) % n;
        };
        auto place = [&](float v) { return whole ? float(int(v)) : v + float(next(4096)) / 4096.0f; };
        InputFrame tap = idle;
        int held = 0, wait = 20, taps = 0;
        for (int i = 0; i < 300 * 60; ++i) {
            InputFrame f = idle;
            if (held > 0) {
                --held;
                Touch& t = tap.touches[0];
                if (held == 0) {
                    t.phase = TouchPhase::Ended;
                } else if (next(3) == 0) {
                    t.phase = TouchPhase::Moved;
                    t.position = {place(t.position.x + float(next(21)) - 10.0f),
                                  place(t.position.y + float(next(21)) - 10.0f)};
                } else {
                    t.phase = TouchPhase::Stationary;
                }
                f = tap;
                if (held == 0) wait = 10 + int(next(40));
            } else if (--wait <= 0) {
                tap = idle;
                tap.AddTouch(taps++, TouchPhase::Began,
                             {place(float(next(720))), place(float(640 + next(640)))});
                f = tap;
                held = 4 + int(next(6));
            }
            player.Add(f);
        }
        std::printf("a player's five minutes, made up, %s: %d taps, code %zu characters\n",
                    whole ? "whole pixels" : "fractions of a pixel", taps, player.Encode().size());
    }
    return 0;
}
