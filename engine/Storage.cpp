#include "engine/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <unistd.h>

namespace vorna {
namespace {
std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}
// The sandbox's files by path; empty optional while no sandbox is open.
std::optional<std::map<std::string, std::string>>& Sandbox() {
    static std::optional<std::map<std::string, std::string>> files;
    return files;
}
bool InDataDir(const std::filesystem::path& path) {
    const std::string dir = Storage::DataDir().lexically_normal().string();
    const std::string p = path.lexically_normal().string();
    return p.size() > dir.size() && p.compare(0, dir.size(), dir) == 0 && (dir.back() == '/' || p[dir.size()] == '/');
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
    if (auto& sandbox = Sandbox()) {
        (*sandbox)[path.lexically_normal().string()] = std::string(bytes);
        return true;
    }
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

bool Storage::ReadFile(const std::filesystem::path& path, std::string& bytes) {
    if (auto& sandbox = Sandbox()) {
        auto it = sandbox->find(path.lexically_normal().string());
        if (it != sandbox->end()) {
            bytes = it->second;
            return true;
        }
        if (InDataDir(path)) return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Storage::Exists(const std::filesystem::path& path) {
    if (auto& sandbox = Sandbox()) {
        if (sandbox->count(path.lexically_normal().string())) return true;
        if (InDataDir(path)) return false;
    }
    std::error_code ec;
    return std::filesystem::exists(path, ec) || ec;  // a file that cannot be looked at is not missing
}

std::filesystem::path Storage::MoveAside(const std::filesystem::path& path) {
    if (auto& sandbox = Sandbox()) {
        sandbox->erase(path.lexically_normal().string());
        std::filesystem::path aside = path;
        return aside += ".damaged-1";
    }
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

void Storage::OpenSandbox() { Sandbox().emplace(); }
void Storage::CloseSandbox() { Sandbox().reset(); }
bool Storage::InSandbox() { return Sandbox().has_value(); }

}  // namespace vorna
