#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vorna {

// The one writer beside the frame thread (the engine's only other thread). It keeps the latest
// bytes of each file and replaces the file atomically with Storage::WriteFileAtomic, so a frame
// hands a file over and never waits for storage. A change is written as soon as the write before
// it ends, or within one look of the writer (kLookMs) while changes keep coming: a coin balance
// reaches the disk within two writes and a look (here under 60 ms, on slow phone flash about
// 110 ms; the promise is 200 ms). A failed write is logged and tried again at the file's
// next change; the bytes in memory stay as they are.
//
// Waking a sleeping thread is a system call that costs a frame several microseconds, so the
// writer looks for changes every kLookMs for a while after the last one (kAwakeMs) and is woken
// only when it sleeps longer than that.
class FileWriter {
public:
    static constexpr int kLookMs = 50;
    static constexpr int kAwakeMs = 60000;
    static constexpr int kRetryMs = 5000;  // a failed write is tried again this often

    /// A file whose bytes are made on the writer's thread from what the game handed over (prefs,
    /// save records). It lives as long as the process: the writer may ask it at exit.
    class Source {
    public:
        /// Fills the path and bytes of the file; called on the writer's thread, and on the frame
        /// thread by Waiting, so it locks what it reads. False: nothing to write.
        virtual bool Bytes(std::filesystem::path& path, std::string& bytes) = 0;
        /// True when the source's file is `path`.
        virtual bool Holds(const std::filesystem::path& path) = 0;

    protected:
        ~Source() = default;
    };

    /// Hands over the new bytes of `path`; bytes of the same file still waiting are dropped.
    static void Write(const std::filesystem::path& path, std::string bytes);
    /// Write, then waits until those bytes (or later ones) are on disk: false when that failed.
    /// For a record that must be stored before the game acts on it (a reward paid once).
    static bool WriteAndWait(const std::filesystem::path& path, std::string bytes);
    /// Makes room for `source` and starts the writer, so that Changed(source) never allocates.
    static void Prepare(Source& source);
    /// The file of `source` changed; the writer asks the source for its bytes when it writes.
    /// Not for a sandbox (Storage::OpenSandbox), whose files are written straight to it.
    static void Changed(Source& source);
    /// The latest bytes for `path` while they are not on disk yet (handed over, or asked of the
    /// source that holds the file); false when none wait.
    static bool Waiting(const std::filesystem::path& path, std::string& bytes);
    /// Every file whose latest bytes are not on disk yet, with those bytes (a file the disk may
    /// not have at all so far).
    static std::vector<std::pair<std::filesystem::path, std::string>> AllWaiting();
    /// Blocks until everything handed over so far is written (quit, going to the background,
    /// before a data folder changes). False when a write failed since the last Flush.
    static bool Flush();

    struct Stats {
        std::uint64_t writes = 0;
        std::uint64_t failures = 0;
        double worstLatencyMs = 0;  // from a change to the end of the write that holds it
        double worstWriteMs = 0;
    };
    static Stats GetStats();
    static void ResetStats();
};

}  // namespace vorna
