#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vorna {

// The folder for one test's files: under a folder of this process, so that test runs of two
// checkouts at the same time never share a file.
inline std::filesystem::path TestDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("vorna-tests-" + std::to_string(::getpid())) / name;
}

/// The temporary files the writer left in `dir` (none, once every write ended).
inline int TemporaryFiles(const std::filesystem::path& dir) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) n += e.path().extension() == ".tmp";
    return n;
}

}  // namespace vorna
