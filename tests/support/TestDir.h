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

}  // namespace vorna
