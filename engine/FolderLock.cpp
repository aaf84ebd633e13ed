/*
 * Guards a data folder with a non-blocking flock; the open descriptor in fd_ stands for holding
 * it. Take must succeed before RemoveLeftovers is called.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace vorna {

bool FolderLock::Take(const std::filesystem::path& dir, std::string& error) {
    // flock treats each open of the file separately, so without this a second Take on the same
    // folder would be refused by this object's own lock.
    Release();
    std::error_code ec;
    // The error is not looked at, because open() below then fails and reports it.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path path = dir / kFileName;
    // Never through a link: the lock file is the folder's own.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    int taken;
    do taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        // Saved first, because close() may change errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "another copy of the game is using the data folder " + dir.string()
                    : "cannot lock the data folder " + dir.string() + ": " + std::strerror(why);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

void FolderLock::RemoveLeftovers(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code kind;
        // Links count too: remove() deletes the link, not its target.
        if (e.path().extension() == ".tmp" && (e.is_symlink(kind) || e.is_regular_file(kind)))
            std::filesystem::remove(e.path(), kind);
    }
}

}  // namespace vorna
