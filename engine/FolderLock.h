#pragma once
#include <filesystem>
#include <string>

namespace vorna {

// One process owns a data folder: it holds an advisory lock (flock) on the folder's "vorna.lock"
// for as long as it plays. A second copy of the game on the same folder finds the lock taken
// and stops before it reads or writes anything, so two copies never write over each other's
// coins. The system drops the lock with the process, so a crash leaves no stale lock behind.
class FolderLock {
public:
    static constexpr const char* kFileName = "vorna.lock";

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the lock of `dir` without waiting. False when another process holds it, or the lock
    /// file cannot be made; `error` says which in words for the player.
    bool Take(const std::filesystem::path& dir, std::string& error);
    /// Gives the lock back (also at destruction).
    void Release();
    bool Held() const { return fd_ >= 0; }

    /// Removes what interrupted writes left in `dir` (temporary files); only for the lock's holder,
    /// since another process's temporaries are its writes in progress.
    static void RemoveLeftovers(const std::filesystem::path& dir);

private:
    int fd_ = -1;
};

}  // namespace vorna
