#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vorna {

// The one reader of the JSON files the game keeps in its data folder (prefs, leaderboard,
// achievements, daily board, daily reward). A file is measured before it is parsed: one larger
// than kMaxBytes or nesting deeper than kMaxDepth is damage, like text that is not JSON, because
// the JSON library copies, compares and prints values recursively and holds a whole file in
// memory several times over. A damaged file is moved aside and logged; one that cannot be read
// at all (no access, a folder in its place) is left where it is, and its owner writes nothing
// over it.
class JsonFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
    static constexpr int kMaxDepth = 64;  // the game's own files nest at most 5 deep

    enum class Outcome {
        Read,        // `doc` holds the file
        Missing,     // no such file: a first start
        Damaged,     // moved aside (`aside`); `doc` is null
        Unreadable,  // there, but it cannot be read or kept aside: write nothing over it
    };
    struct Result {
        Outcome outcome = Outcome::Missing;
        nlohmann::json doc;
        std::string bytes;            // the file as read
        std::filesystem::path aside;  // where a damaged file went, or the copy of a cut one
        std::string why;              // the reason for Damaged and Unreadable, in words
        bool ok() const { return outcome == Outcome::Read; }
    };
    using Check = std::function<bool(const nlohmann::json&)>;

    struct Reading {
        std::string_view what;       // the file in the log's words ("leaderboard file")
        Check valid = {};            // the shape the owner needs; a refusal is damage
        std::string_view tail = {};  // appended to the damage line (", starting afresh")
        bool askWriter = true;       // bytes still on their way to the disk count as the file
    };

    /// Reads `path`. A file that is not JSON, over the limits, or refused by `valid` is moved
    /// aside with a log line. Text after a NUL (which ends the document for the parser) is
    /// not lost: the whole file is copied aside and the document before it is read.
    static Result Read(const std::filesystem::path& path, const Reading& reading);

    /// Parses `text` within the same limits; false with the reason in `why` (never throws).
    static bool Parse(std::string_view text, nlohmann::json& doc, std::string* why = nullptr);
};

}  // namespace vorna
