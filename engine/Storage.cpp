#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/World.h"

namespace vorna {
namespace {
std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}

// "<name>.damaged-20261224-104512" in UTC, then "-2", "-3"... for more copies within a second.
std::filesystem::path AsideName(const std::filesystem::path& path, int n) {
    const std::time_t seconds = std::time_t(DeviceClock::Current().NowUnixMillis() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside = path;
    aside += std::string(".damaged-") + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    return aside;
}

// Tries the names in turn until `claim` takes one that did not exist; a copy never replaces another.
template <class Claim>
std::filesystem::path ClaimAsideName(const std::filesystem::path& path, Claim claim) {
    for (int n = 1; n <= 100000; ++n) {
        std::filesystem::path aside = AsideName(path, n);
        if (claim(aside)) return aside;
        // claim must leave EEXIST in errno when the name is taken, which moves on to the next
        // number; any other value ends the search with an empty path.
        if (errno != EEXIST) return {};
    }
    return {};
}

// The current world's open sandboxes, innermost last.
std::vector<std::map<std::string, std::string>>& Sandboxes() {
    return World::Current().sandboxes;
}
// The innermost sandbox's files by path; null while none is open.
std::map<std::string, std::string>* Sandbox() {
    auto& open = Sandboxes();
    return open.empty() ? nullptr : &open.back();
}
bool InDataDir(const std::filesystem::path& path) {
    const std::string dir = Storage::DataDir().lexically_normal().string();
    const std::string p = path.lexically_normal().string();
    return p.size() > dir.size() && p.compare(0, dir.size(), dir) == 0 &&
           (dir.back() == '/' || p[dir.size()] == '/');
}
}  // namespace

const std::filesystem::path& Storage::DataDir() {
    std::filesystem::path& dir = Dir();
    if (dir.empty()) {
        dir = DirFromEnvironment();
        if (dir.empty()) dir = "vorna-data";
        std::error_code ec;
        if (!Sandbox()) std::filesystem::create_directories(dir, ec);
    }
    return dir;
}

void Storage::SetDataDir(const std::filesystem::path& dir) {
    Dir() = dir;
    std::error_code ec;
    if (!Sandbox()) std::filesystem::create_directories(dir, ec);
}

std::filesystem::path Storage::DirFromEnvironment() {
    const char* env = std::getenv("VORNA_DATA_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path();
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (auto* sandbox = Sandbox()) {
        (*sandbox)[path.lexically_normal().string()] = std::string(bytes);
        return true;
    }
    return WriteFileOnDisk(path, bytes, error);
}

bool Storage::WriteFileOnDisk(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                              bool* remadeFolder) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    // A name of this write alone, made exclusively and never through a link: whatever stands in
    // the folder under a temporary's name (a copy's leftover, another process's file, a link out
    // of the folder) is never written through. The rename below replaces a link at `path` itself.
    static std::atomic<std::uint64_t> serial{0};
    std::filesystem::path tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = path;
        tmp += "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == ENOENT && remadeFolder && !*remadeFolder) {
            // The folder is gone: made again once, then this write goes on.
            std::error_code ec;
            const std::filesystem::path dir = path.parent_path();
            if (!dir.empty() && !std::filesystem::exists(dir, ec) &&
                std::filesystem::create_directories(dir, ec)) {
                *remadeFolder = true;
                continue;
            }
            errno = ENOENT;
        }
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create");
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return fail("cannot write");
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot flush");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace");
    }
    // The rename is only durable once the folder's entry is on disk too.
    std::filesystem::path dir = path.parent_path();
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail("cannot open the folder of");
    const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    const int saved = errno;
    ::close(dirFd);
    errno = saved;
    return synced || fail("cannot flush the folder of");
}

int Storage::OpenRegularFile(const std::filesystem::path& path, std::uintmax_t limit) {
    // Not blocking at the open: a pipe without a writer would wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    int why = 0;
    if (::fstat(fd, &st) != 0)
        why = errno;
    else if (!S_ISREG(st.st_mode))
        why = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    else if (std::uintmax_t(st.st_size) > limit)
        why = EFBIG;
    if (why == 0) return fd;
    ::close(fd);
    errno = why;
    return -1;
}

std::string Storage::Reason(int error) {
    // OpenRegularFile reports pipes and devices as ENODEV, whose system text would not describe
    // that.
    return error == ENODEV ? "not a regular file" : std::strerror(error);
}

bool Storage::ReadFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    if (auto* sandbox = Sandbox()) {
        auto it = sandbox->find(path.lexically_normal().string());
        if (it != sandbox->end()) {
            if (it->second.size() > limit) {
                errno = EFBIG;
                return false;
            }
            bytes = it->second;
            return true;
        }
        // A file of the data folder that the sandbox lacks is missing, even if the disk has one;
        // files elsewhere are read from disk.
        if (InDataDir(path)) {
            errno = ENOENT;
            return false;
        }
    }
    const int fd = OpenRegularFile(path, limit);
    if (fd < 0) return false;
    // The reason is passed by value, so it is taken from errno before close can change it.
    auto fail = [&](int why) {
        ::close(fd);
        bytes.clear();
        errno = why;
        return false;
    };
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) break;
        if (bytes.size() + std::size_t(n) > limit) return fail(EFBIG);  // it grew while being read
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return true;
}

Storage::Contents Storage::Snapshot() {
    Contents out;
    std::error_code ec;
    if (auto* sandbox = Sandbox()) {
        for (const auto& [path, bytes] : *sandbox)
            if (InDataDir(path)) out[std::filesystem::path(path).filename().string()] = bytes;
        return out;
    }
    for (const auto& e : std::filesystem::directory_iterator(DataDir(), ec)) {
        const std::string ext = e.path().extension().string();
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || ext == ".log" || ext == ".png" || ext == ".tmp" || ext == ".lock" ||
            name.ends_with(".log.1"))
            continue;
        std::string bytes;
        if (FileWriter::Waiting(e.path(), bytes) || ReadFile(e.path(), bytes))
            out[e.path().filename().string()] = std::move(bytes);
    }
    // A file handed to the writer but not written yet (a first save) is part of the folder too.
    for (auto& [path, bytes] : FileWriter::AllWaiting())
        if (InDataDir(path) && !path.lexically_relative(DataDir()).has_parent_path())
            out.try_emplace(path.filename().string(), std::move(bytes));
    return out;
}

bool Storage::Exists(const std::filesystem::path& path) {
    if (auto* sandbox = Sandbox()) {
        if (sandbox->count(path.lexically_normal().string())) return true;
        if (InDataDir(path)) return false;
    }
    std::error_code ec;
    return std::filesystem::exists(path, ec) || ec;  // a file that cannot be looked at is not missing
}

std::filesystem::path Storage::MoveAside(const std::filesystem::path& path) {
    if (auto* sandbox = Sandbox()) {
        auto it = sandbox->find(path.lexically_normal().string());
        if (it == sandbox->end()) return {};
        std::filesystem::path aside = AsideName(path, 1);
        (*sandbox)[aside.lexically_normal().string()] = std::move(it->second);
        sandbox->erase(path.lexically_normal().string());
        return aside;
    }
    return ClaimAsideName(path, [&](const std::filesystem::path& aside) {
        // A hard link fails on an existing name, so no copy is replaced even by a racing one.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return true;
        }
        // EEXIST sends ClaimAsideName on to the next number.
        if (errno == EEXIST) return false;
        // Folders without hard links (some phone storage): look first, then rename.
        std::error_code ec;
        // A failed look becomes EIO, which ends the search, because nothing shows that the name is
        // free.
        if (std::filesystem::exists(aside, ec) || ec) {
            errno = ec ? EIO : EEXIST;
            return false;
        }
        if (::rename(path.c_str(), aside.c_str()) == 0) return true;
        // Here EEXIST would be taken for a used name and start another try, so it is reported as
        // EIO.
        if (errno == EEXIST) errno = EIO;
        return false;
    });
}

std::filesystem::path Storage::CopyAside(const std::filesystem::path& path, std::string_view bytes) {
    if (auto* sandbox = Sandbox()) {
        std::filesystem::path aside = AsideName(path, 1);
        (*sandbox)[aside.lexically_normal().string()] = std::string(bytes);
        return aside;
    }
    return ClaimAsideName(path, [&](const std::filesystem::path& aside) {
        // O_EXCL makes the open fail with EEXIST on a used name, so looking and claiming are one
        // step.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        const bool ok = done == bytes.size() && ::fsync(fd) == 0;
        // close is called first in the test, so the descriptor is released even when the copy
        // failed.
        if (::close(fd) != 0 || !ok) {
            ::unlink(aside.c_str());
            errno = EIO;
            return false;
        }
        return true;
    });
}

void Storage::OpenSandbox(const Contents* start) {
    FileWriter::Flush();  // what the player's own run handed over reaches the disk first
    std::map<std::string, std::string> files;
    if (start)
        for (const auto& [name, bytes] : *start)
            files[(DataDir() / name).lexically_normal().string()] = bytes;
    Sandboxes().push_back(std::move(files));
}
void Storage::CloseSandbox() {
    if (!Sandboxes().empty()) Sandboxes().pop_back();
}
bool Storage::InSandbox() {
    return Sandbox() != nullptr;
}

}  // namespace vorna
