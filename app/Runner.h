#pragma once
#include <cstdint>
#include <functional>

#include "app/CommandLine.h"
#include "engine/Time.h"

namespace vorna {

// Runs the game as the options say: headless or in a window, for a number of frames or until quit.
class Runner {
public:
    /// Called with the frame number and the scene's fingerprints (SceneHash::Of and ::Raw) every
    /// `hashEvery` frames.
    using HashSink = std::function<void(long long frame, std::uint64_t hash, std::uint64_t raw)>;
    static int Run(const Options& options, const HashSink& hashes = {});
    /// Frames a run of `seconds` takes at the fixed headless step.
    static long long FramesFor(double seconds) { return (long long)(seconds * 60.0 + 0.5); }
    static constexpr float kHeadlessStep = Time::kFixedStep;
    /// The exit status of a copy that found its data folder held by another.
    static constexpr int kFolderInUse = 3;
};

}  // namespace vorna
