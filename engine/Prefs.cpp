#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {
namespace {
struct PrefsState {
    std::mutex mutex;  // the file writer reads the values on its own thread
    bool loaded = false;
    std::filesystem::path path;  // where the values were read, and go
    nlohmann::json values = nlohmann::json::object();
};
// Never destroyed: the file writer may ask for the values while the process ends.
PrefsState& State() {
    static PrefsState* s = new PrefsState;
    return *s;
}
std::filesystem::path PrefsPath() { return Storage::DataDir() / "prefs.json"; }

// The file's bytes, made on the writer's thread. A string that is not UTF-8 is written with
// replacement characters rather than stopping the writer.
bool WriteOut(std::filesystem::path& path, std::string& bytes) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) return false;
    path = s.path;
    bytes = s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    bytes += '\n';
    return true;
}

nlohmann::json& Values() {
    PrefsState& s = State();
    if (s.loaded) return s.values;
    s.loaded = true;
    s.path = PrefsPath();
    s.values = nlohmann::json::object();
    FileWriter::Prepare(&WriteOut);
    std::string bytes;
    if (!Storage::ReadFile(PrefsPath(), bytes)) return s.values;
    nlohmann::json parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (parsed.is_object()) {
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            if (it->is_number_integer() || it->is_string()) s.values[it.key()] = *it;
    } else {
        std::filesystem::path aside = Storage::MoveAside(PrefsPath());
        Log::Warning("prefs file " + PrefsPath().string() + " is damaged; kept as " + aside.string() +
                     ", starting with empty prefs");
    }
    return s.values;
}

void Save() { FileWriter::Changed(&WriteOut); }
}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(State().mutex);
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_number_integer()) return fallback;
    long long value = it->get<long long>();
    if (value > INT32_MAX || value < INT32_MIN) return fallback;
    return int(value);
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

}  // namespace vorna
