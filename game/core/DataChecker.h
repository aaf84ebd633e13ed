/*
 * Validates parsed JSON and converts its fields into engine and game values, stopping at the first
 * problem with a DataError. The typed readers fetch a field through Field, test its type and then
 * any range, and write the result only when the field is there, so a caller's preset value serves
 * as the default. Paths grow by a slash and a key or list index on the way down, such as
 * /light/color, and Fail joins them with the file name given at construction, the one piece of
 * state kept here.
 */
#pragma once
// Checks the values of a data file, naming the file and the path inside it in every complaint
// (a DataError). The scene builder and each subsystem's catalog read their sections with it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/DataError.h"
#include "game/core/ObjectDescription.h"
#include "game/core/PoolTypeNames.h"

namespace vorna {

class DataChecker {
    using json = nlohmann::json;

public:
    // Lists and files a mod can never need to grow past: ten times what the game ships.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;  // the largest shipped file is under 32 KB
    static constexpr int kMaxJsonDepth = 100;               // the shipped files nest 7 deep
    static constexpr std::size_t kMaxMapListNames = 50;
    static constexpr std::size_t kMaxChildren = 16;
    static constexpr std::size_t kMaxComponents = 16;
    static constexpr int kMaxObjectDepth = 20;

    /// "an object", "a list", "a text"... for messages.
    static std::string TypeName(const json& v);
    /// Reads and parses a file of the folder; a file too large, too deep, not JSON or not an
    /// object is a DataError.
    static json ReadJson(const std::string& dir, const char* name);

    explicit DataChecker(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }

    /// Checks an object description (recursively) and keeps it for the builder; `extraKeys` are
    /// the fields the caller reads beside the object's own.
    ObjectDescription CheckObject(const json& v, const std::string& path,
                                  std::initializer_list<const char*> extraKeys = {}) const;

    // Never returns, so a reader can use a value straight after the test that guards it. An empty
    // path means the top of the file and is shown as a single slash.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw DataError(file_, path.empty() ? "/" : path, problem);
    }
    // Types are compared exactly, except that number_float stands for any number, so 3 passes
    // there as well as 3.5.
    void Expect(const json& v, json::value_t type, const std::string& path, const char* what) const {
        bool ok = v.type() == type;
        if (type == json::value_t::number_float) ok = v.is_number();
        if (!ok) Fail(path, std::string("must be ") + what + ", not " + TypeName(v));
    }
    /// A list of at most `most` entries.
    void Limit(const json& list, const std::string& path, std::size_t most) const {
        // The limit itself is allowed: with most at 50, 50 entries pass and 51 are refused.
        if (list.size() > most)
            Fail(path, "has " + std::to_string(list.size()) + " entries, more than the " +
                           std::to_string(most) + " the game takes");
    }
    // Catches a misspelt field that would otherwise be ignored silently. obj must already be known
    // to be an object, because key() throws on the elements of a list.
    void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> keys) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(path + "/" + it.key(), "unknown field");
        }
    }
    // Returns a pointer into obj, good only while obj lives unchanged, or null when an optional
    // key is absent. A key holding a JSON null counts as present, so the typed readers refuse it
    // for its type.
    const json* Field(const json& obj, const char* key, const std::string& path, bool required) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(path + "/" + key, "is missing");
            return nullptr;
        }
        return &*it;
    }
    void Float(const json& obj, const char* key, const std::string& path, float& out, float lo, float hi,
               bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        if (!v->is_number()) Fail(path + "/" + key, "must be a number, not " + TypeName(*v));
        // The range is tested on the double, before narrowing, so 1e300 is refused instead of
        // overflowing the float. Both bounds are allowed.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi)
            Fail(path + "/" + key, "out of range (" + Num(lo) + " to " + Num(hi) + ")");
        out = float(d);
    }
    void Int(const json& obj, const char* key, const std::string& path, std::int32_t& out, std::int32_t lo,
             std::int32_t hi, bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        // A value written 3.0 is refused too, since the parser stores it as a float.
        if (!v->is_number_integer()) Fail(path + "/" + key, "must be a whole number, not " + TypeName(*v));
        // Comparing as double keeps a value such as 5000000000 from wrapping before the test;
        // every 32-bit limit is exact in a double.
        const double d = v->get<double>();
        if (d < lo || d > hi)
            Fail(path + "/" + key, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        out = std::int32_t(v->get<long long>());
    }
    void Bool(const json& obj, const char* key, const std::string& path, bool& out) const {
        const json* v = Field(obj, key, path, false);
        if (!v) return;
        if (!v->is_boolean()) Fail(path + "/" + key, "must be true or false, not " + TypeName(*v));
        out = v->get<bool>();
    }
    void String(const json& obj, const char* key, const std::string& path, std::string& out,
                bool required = false) const {
        const json* v = Field(obj, key, path, required);
        if (!v) return;
        if (!v->is_string()) Fail(path + "/" + key, "must be a text, not " + TypeName(*v));
        out = v->get<std::string>();
        // An optional text may be empty; only a required one must hold something.
        if (required && out.empty()) Fail(path + "/" + key, "must not be empty");
    }
    // Only checks, so that a later reader of the same value can index 0 to 2 without testing.
    void Vector(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 3) Fail(path, "must be three numbers [x, y, z]");
        for (const json& n : v)
            if (!n.is_number() || !std::isfinite(n.get<double>()))
                Fail(path, "must be three numbers [x, y, z]");
    }
    /// "#RRGGBB" or [r, g, b] / [r, g, b, a] with channels in 0..1.
    Color ReadColor(const json& v, const std::string& path) const {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s.size() == 7 && s[0] == '#') {
                char* end = nullptr;
                const unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
                // strtoul stops at the first character it cannot read, so "#12G456" leaves end at
                // the G and falls through to Fail.
                if (end && *end == '\0') return Color::Hex(unsigned(rgb));
            }
            Fail(path, "must be a colour \"#RRGGBB\" or [r, g, b(, a)] in 0..1");
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            Fail(path, "must be a colour \"#RRGGBB\" or [r, g, b(, a)] in 0..1");
        // Alpha starts at 1, so a list of three channels gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The path gains the channel's index, so a bad alpha is reported at /3.
            if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
                Fail(path + "/" + std::to_string(i), "must be a colour channel in 0..1");
            c[i] = v[i].get<float>();
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    // Keeps the order and any duplicates of the list. An absent optional field and an empty list
    // both give an empty result.
    template <class E>
    std::vector<E> EnumList(const json& obj, const char* key, const std::string& path, bool required,
                            bool allowNone = true) const {
        std::vector<E> out;
        const json* v = Field(obj, key, path, required);
        if (!v) return out;
        const std::string p = path + "/" + key;
        if (!v->is_array()) Fail(p, "must be a list of names, not " + TypeName(*v));
        Limit(*v, p, kMaxMapListNames);
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& n = (*v)[i];
            const std::string ip = p + "/" + std::to_string(i);
            if (!n.is_string()) Fail(ip, "must be a name, not " + TypeName(n));
            auto parsed = ParsePoolTypeName<E>(n.get<std::string>());
            // With allowNone off, the text "None" is refused like an unknown name; enumerations
            // without that text are unaffected.
            if (!parsed || (!allowNone && PoolTypeName(*parsed) == "None"))
                Fail(ip, "unknown name \"" + n.get<std::string>() + "\"" + Allowed<E>());
            out.push_back(*parsed);
        }
        return out;
    }

private:
    static std::string Num(float f) {
        // to_string writes six decimals: 0.5 comes as "0.500000" and is cut to "0.5", while 10
        // comes as "10.000000" and loses its zeros, then the point. The point stops the loop, so
        // the zero of 10 survives.
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    template <class E>
    static std::string Allowed() {
        std::string s = " (one of";
        for (std::string_view t : PoolTypeTexts<E>::texts) s += " " + std::string(t);
        return s + ")";
    }
    std::string file_;
};

}  // namespace vorna
