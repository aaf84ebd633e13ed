#include "engine/Prefs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Assert.h"
#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/WorldObject.h"

namespace vorna {
namespace {

using nlohmann::json;

// The balance of coins lives here, so nothing the file held is ever written over unseen: a
// file that cannot be read holds every write back, and one with values that had to be
// dropped or changed is copied aside before the first write replaces it.
// Writes go to the file writer, which reads the values on its own thread under `mutex`.
struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path path;  // where the values were read, and go
    json values = json::object();
    bool writesHeld = false;  // the file could not be read: writing would destroy it
    bool heldLogged = false;  // the first held-back write says so; the rest stay quiet
    bool keepAside = false;   // copy `original` aside before the next write
    bool keptWhole = false;   // the reader already kept a copy of the whole file
    std::string original;     // the bytes as read, for that copy
};
// The device's prefs, which every world on the disk shares. Never destroyed: the file writer
// may ask for the values while the process ends.
PrefsState& Device() {
    static PrefsState* s = new PrefsState;
    return *s;
}
// A world held in memory (a replay, a check) has prefs of its own, read from its folder.
WorldObject<PrefsState> own;
PrefsState& State() {
    return World::Current().ownPrefs ? *own : Device();
}
std::filesystem::path PrefsPath() {
    return Storage::DataDir() / "prefs.json";
}

std::string Show(const json& v) {
    return v.dump();
}

void Report(PrefsState& s, const std::string& key, const std::string& why) {
    Log::Warning("prefs: \"" + key + "\" in " + PrefsPath().string() + " " + why);
    s.keepAside = true;
}

constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
constexpr long long kMax = std::numeric_limits<std::int32_t>::max();

// A whole number that fits, saturated to 32 bits when it does not (logged), from any JSON
// number that is whole or from text that is one ("777"); nullopt for anything else.
std::optional<std::int32_t> WholeNumber(PrefsState& s, const std::string& key, const json& v) {
    auto saturate = [&](bool high) {
        Report(
            s, key,
            "holds " + Show(v) + ", beyond the 32-bit range; read as " + std::to_string(high ? kMax : kMin));
        return std::int32_t(high ? kMax : kMin);
    };
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u > std::uint64_t(kMax) ? saturate(true) : std::int32_t(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i > kMax || i < kMin) return saturate(i > 0);
        return std::int32_t(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        if (d > double(kMax) || d < double(kMin)) return saturate(d > 0);
        return std::int32_t(d);
    }
    if (v.is_string()) {
        const std::string& t = v.get_ref<const std::string&>();
        const char* begin = t.data() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
        long long i = 0;
        auto r = std::from_chars(begin, t.data() + t.size(), i);
        if (r.ptr != t.data() + t.size() || t.empty()) return std::nullopt;
        if (r.ec == std::errc::result_out_of_range) return saturate(t[0] != '-');
        if (r.ec != std::errc()) return std::nullopt;
        if (i > kMax || i < kMin) return saturate(i > 0);
        return std::int32_t(i);
    }
    return std::nullopt;
}

// The file's bytes, made on the writer's thread. A string that is not UTF-8 is written with
// replacement characters rather than stopping the writer.
bool WriteOut(std::filesystem::path& path, std::string& bytes) {
    PrefsState& s = Device();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || s.writesHeld) return false;
    path = s.path;
    bytes = s.values.dump(2, ' ', false, json::error_handler_t::replace);
    bytes += '\n';
    return true;
}

// The prefs file as the writer sees it; never destroyed, like the state it reads.
class PrefsFile final : public FileWriter::Source {
public:
    bool Bytes(std::filesystem::path& path, std::string& bytes) override { return WriteOut(path, bytes); }
    bool Holds(const std::filesystem::path& path) override {
        PrefsState& s = Device();
        std::lock_guard lock(s.mutex);
        return s.loaded && s.path == path;
    }
};
PrefsFile& File() {
    static PrefsFile* file = new PrefsFile;
    return *file;
}

json& Values() {
    PrefsState& s = State();
    if (s.loaded) return s.values;
    s.values = json::object();
    s.writesHeld = s.heldLogged = s.keepAside = s.keptWhole = false;
    s.original.clear();
    s.loaded = true;
    s.path = PrefsPath();
    if (&s == &Device()) FileWriter::Prepare(File());
    const std::filesystem::path& path = s.path;
    // The writer is not asked: it asks these prefs for their bytes under the lock held here.
    JsonFile::Result file = JsonFile::Read(path, {.what = "prefs file",
                                                  .valid = [](const json& d) { return d.is_object(); },
                                                  .tail = ", starting with empty prefs",
                                                  .askWriter = false});
    s.original = std::move(file.bytes);
    s.keptWhole = !file.aside.empty();
    if (file.outcome == JsonFile::Outcome::Unreadable) {
        s.writesHeld = true;
        return s.values;
    }
    if (!file.ok()) return s.values;  // a new installation, or a damaged file now kept aside
    const json& parsed = file.doc;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it->is_string()) {
            s.values[it.key()] = *it;
        } else if (it->is_number()) {
            if (auto n = WholeNumber(s, it.key(), *it))
                s.values[it.key()] = *n;
            else
                Report(s, it.key(), "holds " + Show(*it) + ", not a whole number; it is left out");
        } else {
            Report(s, it.key(), "holds " + Show(*it) + ", not a number or a text; it is left out");
        }
    }
    return s.values;
}

void Save() {
    PrefsState& s = State();
    Values();
    const std::filesystem::path& path = s.path;
    if (s.writesHeld) {
        if (!s.heldLogged)
            Log::Warning("prefs change not saved: " + path.string() + " could not be read at start");
        s.heldLogged = true;
        return;
    }
    if (s.keepAside && s.keptWhole) s.keepAside = false;  // one copy of the file is enough
    if (s.keepAside) {
        std::filesystem::path aside = Storage::CopyAside(path, s.original);
        if (aside.empty()) {
            Log::Error("prefs change not saved: the file " + path.string() +
                       " as read could not be kept aside");
            return;  // tried again at the next change
        }
        Log::Warning("prefs file " + path.string() + " as read is kept as " + aside.string());
        s.keepAside = false;
    }
    if (Storage::InSandbox()) {
        Storage::WriteFileAtomic(path, s.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n",
                                 nullptr);
        return;
    }
    FileWriter::Changed(File());
}
}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return fallback;
    if (it->is_number_integer()) return int(it->get<std::int64_t>());  // kept within 32 bits at load
    // Text that holds a whole number reads as one, and is stored as a number from now on.
    auto n = WholeNumber(State(), std::string(key), *it);
    if (!n) {
        Report(State(), std::string(key), "holds " + Show(*it) + ", not a whole number; it is left out");
        v.erase(it);
        return fallback;
    }
    *it = *n;
    return *n;
}

void Prefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(State().mutex);
    Values()[std::string(key)] = value;
    Save();
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    Values()[std::string(key)] = std::string(value);
    Save();
}

bool Prefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Values().contains(std::string(key));
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    Values().erase(std::string(key));
    Save();
}

void Prefs::Reload() {
    FileWriter::Flush();  // what was set goes to the folder it was read from
    std::lock_guard lock(State().mutex);
    State().loaded = false;
}

std::string Prefs::Snapshot() {
    std::lock_guard lock(State().mutex);
    return Values().dump();
}

void Prefs::Restore(const std::string& snapshot) {
    json parsed = json::parse(snapshot, nullptr, false);
    VORNA_ASSERT(parsed.is_object(), "a snapshot comes from Prefs::Snapshot");
    std::lock_guard lock(State().mutex);
    Values();  // read once, so the file's path and the writer are set
    State().values = std::move(parsed);
}

}  // namespace vorna
