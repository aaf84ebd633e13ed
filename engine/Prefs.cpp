#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {
namespace {
struct PrefsState {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
PrefsState& State() {
    static PrefsState s;
    return s;
}
std::filesystem::path PrefsPath() { return Storage::DataDir() / "prefs.json"; }

nlohmann::json& Values() {
    PrefsState& s = State();
    if (s.loaded) return s.values;
    s.loaded = true;
    s.values = nlohmann::json::object();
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

void Save() {
    std::string error;
    if (!Storage::WriteFileAtomic(PrefsPath(), Values().dump(2) + "\n", &error))
        Log::Error("prefs not saved: " + error);
}
}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_number_integer()) return fallback;
    long long value = it->get<long long>();
    if (value > INT32_MAX || value < INT32_MIN) return fallback;
    return int(value);
}

void Prefs::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
    Save();
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
    Save();
}

bool Prefs::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void Prefs::DeleteKey(std::string_view key) {
    Values().erase(std::string(key));
    Save();
}

void Prefs::Reload() { State().loaded = false; }

std::string Prefs::Snapshot() { return Values().dump(); }

void Prefs::Restore(const std::string& snapshot) {
    nlohmann::json parsed = nlohmann::json::parse(snapshot, nullptr, false);
    VORNA_ASSERT(parsed.is_object(), "a snapshot comes from Prefs::Snapshot");
    State().loaded = true;
    State().values = std::move(parsed);
}

}  // namespace vorna
