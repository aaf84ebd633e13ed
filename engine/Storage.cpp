#include "engine/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace vorna {
namespace {
std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

const std::filesystem::path& Storage::DataDir() {
    std::filesystem::path& dir = Dir();
    if (dir.empty()) {
        dir = DirFromEnvironment();
        if (dir.empty()) dir = "vorna-data";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
    }
    return dir;
}

void Storage::SetDataDir(const std::filesystem::path& dir) {
    Dir() = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
}

std::filesystem::path Storage::DirFromEnvironment() {
    const char* env = std::getenv("VORNA_DATA_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path();
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    if (holdWrites_) return true;
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return true;
}

bool Storage::Exists(const std::filesystem::path& path, std::error_code& ec) {
    if (readsFrom_ && path.parent_path() == DataDir()) return readsFrom_->count(path.filename().string()) > 0;
    return std::filesystem::exists(path, ec);
}

bool Storage::ReadFile(const std::filesystem::path& path, std::string& bytes) {
    if (readsFrom_ && path.parent_path() == DataDir()) {
        auto it = readsFrom_->find(path.filename().string());
        if (it == readsFrom_->end()) return false;
        bytes = it->second;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Storage::Contents Storage::Snapshot() {
    Contents out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(DataDir(), ec)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file(ec) || ext == ".log" || ext == ".png" || ext == ".tmp") continue;
        std::string bytes;
        if (ReadFile(e.path(), bytes)) out[e.path().filename().string()] = std::move(bytes);
    }
    return out;
}

std::filesystem::path Storage::MoveAside(const std::filesystem::path& path) {
    if (holdWrites_) return {};
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace vorna
