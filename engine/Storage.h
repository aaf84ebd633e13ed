#pragma once
#include <cstdint>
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

    /// Replaces `path` with `bytes` atomically: a temporary file of a name of its own in the same
    /// folder is created exclusively (never through a link), flushed to disk and renamed over the
    /// old one (a link at `path` is replaced, not followed), then the folder is flushed. On failure the
    /// old file is untouched and `error` says why. Blocks: the game calls it through FileWriter.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                std::string* error);
    /// Reads a whole regular file of at most `limit` bytes; false (errno says why) if it does
    /// not exist, cannot be read, is larger, or is not a regular file (a folder, a pipe, a device).
    static bool ReadFile(const std::filesystem::path& path, std::string& bytes,
                         std::size_t limit = std::size_t(-1));
    /// Opens a regular file of at most `limit` bytes for reading, without waiting on a pipe:
    /// the descriptor, or -1 with errno (EISDIR, ENODEV for a pipe or device, EFBIG, or the
    /// system's reason).
    static int OpenRegularFile(const std::filesystem::path& path, std::uintmax_t limit);
    /// The words for a reading failure's errno.
    static std::string Reason(int error);
    /// Moves a damaged file aside under a name no other copy has ("<name>.damaged-<UTC time>",
    /// with "-2", "-3"... within one second) and returns the new path (empty on failure).
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
    /// Writes `bytes` as a new copy beside `path`, named as MoveAside does; the file itself stays.
    static std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view bytes);
    /// True when the file exists (in a sandbox: when it was written there).
    static bool Exists(const std::filesystem::path& path);

    /// The files of the data folder by file name (not the log or pictures), as OpenSandbox takes
    /// them; a save still on its way to the disk counts with its new bytes.
    using Contents = std::map<std::string, std::string>;
    static Contents Snapshot();
    /// Opens a sandbox: until it is closed the data folder is held in memory, holding `start`
    /// (by file name) or nothing. Reads of files in it find only that and what was written since;
    /// writes and moves stay in memory, so nothing on disk changes (daily runs, result-code checks
    /// and death replays run in one). Sandboxes nest: a replay watched inside a daily run's sandbox
    /// opens its own and closes it again. What the file writer holds is written to disk first.
    /// Frame thread only.
    static void OpenSandbox(const Contents* start = nullptr);
    /// Closes the innermost sandbox and forgets what was written in it.
    static void CloseSandbox();
    static bool InSandbox();
    /// WriteFileAtomic on the disk itself, sandbox or not: the file writer's own call.
    /// A folder that vanished (deleted or renamed while the game runs) is made again, and
    /// `remadeFolder` says so: the caller writes every other file of it anew.
    static bool WriteFileOnDisk(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                                bool* remadeFolder = nullptr);
};

}  // namespace vorna
