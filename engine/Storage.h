#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vorna {

// The persistent data folder: save files, prefs, the log. The front end sets the per-user folder;
// `--data-dir` or the environment variable VORNA_DATA_DIR override it.
class Storage {
public:
    /// The folder in use, created on first use. Falls back to "./vorna-data" if nothing was set.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    /// The override from VORNA_DATA_DIR, or empty.
    static std::filesystem::path DirFromEnvironment();

    /// Replaces `path` with `bytes` atomically: a temporary file in the same folder is written,
    /// flushed to disk and renamed over the old one. On failure the old file is untouched and
    /// `error` says why.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);
    /// Reads a whole file; false if it does not exist or cannot be read.
    static bool ReadFile(const std::filesystem::path& path, std::string& bytes);
    /// True when the file exists (in a sandbox: when it was written there).
    static bool Exists(const std::filesystem::path& path);
    /// Moves a damaged file aside as "<name>.damaged-N" and returns the new path (empty on failure).
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

    /// Opens a sandbox: until it is closed the data folder is a blank slate held in memory.
    /// Reads of files in it find only what was written since; writes and moves stay in memory,
    /// so nothing on disk changes (replays and result-code checks run in one).
    static void OpenSandbox();
    /// Closes the sandbox and forgets what was written in it.
    static void CloseSandbox();
    static bool InSandbox();
};

}  // namespace vorna
