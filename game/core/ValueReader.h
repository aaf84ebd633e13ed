#pragma once
// Reads the tuning "values" of one behaviour entry of the scene data into its fields, and stops
// with a DataError (file, path, problem) at a mistyped, out-of-range or unknown value.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vorna {

class ValueReader {
public:
    /// `values` may be null (no values given) or an object; anything else is a DataError.
    ValueReader(const nlohmann::json& values, std::string file, std::string path);

    /// Reads a number into `field` when the key is present; it must lie in [lo, hi].
    void Float(std::string_view key, float& field, float lo = -1e9f, float hi = 1e9f);
    /// Reads a whole number into `field` when the key is present; it must lie in [lo, hi].
    void Int(std::string_view key, std::int32_t& field, std::int32_t lo = INT32_MIN,
             std::int32_t hi = INT32_MAX);
    void Bool(std::string_view key, bool& field);
    void String(std::string_view key, std::string& field);
    /// Reads a name and turns it into a value with `parse`; an unknown name is a DataError.
    template <class E>
    void Enum(std::string_view key, E& field, std::optional<E> (*parse)(std::string_view)) {
        std::string name;
        if (!Take(key)) return;
        name = TextAt(key);
        if (auto v = parse(name))
            field = *v;
        else
            Fail(key, "unknown name \"" + name + "\"");
    }
    /// Every key the behaviour does not know is a DataError; call after the reads.
    void Finish() const;

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

private:
    bool Take(std::string_view key);
    std::string TextAt(std::string_view key) const;
    const nlohmann::json* values_;
    std::string file_, path_;
    std::set<std::string, std::less<>> known_;
};

}  // namespace vorna
