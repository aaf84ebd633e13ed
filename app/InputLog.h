#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/Input.h"

namespace vorna {

// The input log of `--record` / `--replay`: a first line with the seed, then one JSON line a
// frame with its time step, screen size, touches and keys. Replaying it with the same data
// gives the same run, frame by frame. A log is read from a regular file of at most
// kMaxReadBytes, a line at a time of at most kMaxLineBytes, so a pipe, a device or a damaged
// file is refused instead of blocking or filling the memory.
class InputLog {
public:
    static constexpr long long kMaxReadBytes = 1ll << 30;  // some 90 hours of play at 60 frames a second
    static constexpr std::size_t kMaxLineBytes = 4096;     // a frame with every touch is under 500

    InputLog() = default;
    InputLog(const InputLog&) = delete;
    InputLog& operator=(const InputLog&) = delete;
    ~InputLog();

    /// Starts a log; false (and `error`) if the file cannot be written.
    bool OpenForWrite(const std::string& path, std::uint64_t seed, std::string& error);
    void Write(float dt, const InputFrame& frame);
    /// A line could not be written (a full disk): the log would be cut off.
    bool WriteFailed() const { return out_.is_open() && !out_; }
    /// Flushes and closes the log; false (and `error`) if any of it could not be written.
    bool CloseWrite(std::string& error);

    /// Reads a log's header; false (and `error`) if it is missing or malformed, or the file is
    /// not a regular file or larger than kMaxReadBytes.
    bool OpenForRead(const std::string& path, std::string& error);
    /// The same from an open stream, which the log then owns (`name` is for messages).
    bool OpenForRead(std::FILE* file, const std::string& name, std::string& error);
    std::uint64_t seed() const { return seed_; }
    /// The next frame; false at the end of the log or on a damaged line (then `error` is set).
    bool Read(float& dt, InputFrame& frame, std::string& error);

private:
    bool ReadLine(std::string& line, std::string& error);

    std::ofstream out_;
    std::FILE* in_ = nullptr;
    std::uint64_t seed_ = 0;
    long long line_ = 0;
    long long readBytes_ = 0;
};

}  // namespace vorna
