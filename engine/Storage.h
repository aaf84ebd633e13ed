#pragma once
#include <filesystem>
#include <map>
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
    /// While held, writes are dropped and reported done: a replay runs the game with a storage
    /// that writes nothing.
    static void HoldWrites(bool hold) { holdWrites_ = hold; }
    static bool WritesHeld() { return holdWrites_; }
    /// While set, reads of files in the data folder are answered from these contents (by file
    /// name; a name not listed reads as missing): a replay sees the folder as its run began.
    using Contents = std::map<std::string, std::string>;
    static void SetReadsFrom(const Contents* contents) { readsFrom_ = contents; }
    /// The files of the data folder (not the log or pictures), as SetReadsFrom takes them.
    static Contents Snapshot();
    /// Whether a file exists (as SetReadsFrom shows the data folder while it is set).
    static bool Exists(const std::filesystem::path& path, std::error_code& ec);
    /// Reads a whole file; false if it does not exist or cannot be read.
    static bool ReadFile(const std::filesystem::path& path, std::string& bytes);
    /// Moves a damaged file aside as "<name>.damaged-N" and returns the new path (empty on failure).
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

private:
    static inline bool holdWrites_ = false;
    static inline const Contents* readsFrom_ = nullptr;
};

}  // namespace vorna
