#pragma once
#include <stdexcept>
#include <string>

namespace vorna {

// Bad game data: names the file, the path inside it (JSON pointer style) and the problem.
// Thrown while the data is read and checked, before play; the app prints it and exits with 2.
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string path, std::string problem)
        : std::runtime_error(file + ": " + path + ": " + problem),
          file_(std::move(file)),
          path_(std::move(path)),
          problem_(std::move(problem)) {}
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, path_, problem_;
};

}  // namespace vorna
