#pragma once
// The game binary run as a process of its own (a second machine, a script), and the bytes of a
// data folder to compare before and after.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorna {

struct VornaProcess {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out;  // standard output
    std::vector<std::string> lines;
};

/// The program that runs the tests' target binaries when the tests themselves run under an
/// emulator (a cross build: VORNA_TEST_EMULATOR=qemu-aarch64), or "" on the machine's own.
inline std::string TestEmulator() {
    const char* e = std::getenv("VORNA_TEST_EMULATOR");
    return e ? e : "";
}

#ifdef VORNA_BINARY
/// Runs the game binary with `args` (a shell line), `env` (assignments) before it; stderr is dropped.
inline VornaProcess RunVorna(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " + TestEmulator() + " " + VORNA_BINARY + " " + args + " 2>/dev/null";
    VornaProcess p;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return p;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) p.out.append(buffer, n);
    const int raw = pclose(pipe);
    p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(p.out);
    for (std::string line; std::getline(in, line);) p.lines.push_back(line);
    return p;
}
#endif

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every file under `dir` by relative path, with its bytes.
inline std::map<std::string, std::string> SnapshotFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), dir).string()] = ReadBytes(e.path());
    return files;
}

}  // namespace vorna
