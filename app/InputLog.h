#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/Input.h"

namespace vorna {

// The input log of `--record` / `--replay`: a first line with the seed, then one JSON line a
// frame with its time step, screen size, touches and keys. Replaying it with the same data
// gives the same run, frame by frame.
class InputLog {
public:
    /// Starts a log; false (and `error`) if the file cannot be written.
    bool OpenForWrite(const std::string& path, std::uint64_t seed, std::string& error);
    void Write(float dt, const InputFrame& frame);

    /// Reads a log's header; false (and `error`) if it is missing or malformed.
    bool OpenForRead(const std::string& path, std::string& error);
    std::uint64_t seed() const { return seed_; }
    /// The next frame; false at the end of the log or on a damaged line (then `error` is set).
    bool Read(float& dt, InputFrame& frame, std::string& error);

private:
    std::ofstream out_;
    std::ifstream in_;
    std::uint64_t seed_ = 0;
    long long line_ = 0;
};

}  // namespace vorna
