// libFuzzer entry point for the prefs reader. Whatever "prefs.json" holds, reading it and then
// storing a coin balance must keep the promise the coin balance relies on: a value that is not
// read exactly as stored is logged, and the file as it was is kept aside (byte for byte) before
// the write replaces it; a value that is not logged reads back unchanged after the write.
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"

namespace fs = std::filesystem;
using nlohmann::json;
using vorna::Prefs;
using vorna::fuzz::Broken;

namespace {
const fs::path& Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vorna-prefs-fuzz-" + std::to_string(::getpid()));
        vorna::Log::SetEcho(false);
        vorna::Storage::SetDataDir(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(dir / "prefs.json", std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    vorna::Log::StartCapture();
    Prefs::Reload();
    const json before = json::parse(bytes, nullptr, false);
    // Every key the file holds is asked for, as a number where it is one.
    if (before.is_object())
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it->is_string())
                (void)Prefs::GetString(it.key());
            else
                (void)Prefs::GetInt(it.key());
        }
    const int coins = Prefs::GetInt("VORNA_COINS", 0);
    Prefs::SetInt("VORNA_COINS", coins == INT32_MAX ? 0 : coins + 1);
    const bool logged = !vorna::Log::Captured().empty();
    vorna::Log::StopCapture();

    int copies = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.json.damaged-", 0) != 0) continue;
        std::string kept;
        if (!vorna::Storage::ReadFile(e.path(), kept) || kept != bytes)
            Broken("prefs", "a copy kept aside differs from the file");
        ++copies;
    }
    if (copies > 1) Broken("prefs", "more than one copy of one file");
    if (logged != (copies == 1))
        Broken("prefs", logged ? "logged, but the file was not kept aside" : "kept aside without a word");

    Prefs::Reload();
    if (Prefs::GetInt("VORNA_COINS", 0) != (coins == INT32_MAX ? 0 : coins + 1))
        Broken("prefs", "the new balance did not stick");
    if (!logged && before.is_object())
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == "VORNA_COINS") continue;
            if (it->is_string() && Prefs::GetString(it.key()) != it->get<std::string>())
                Broken("prefs", "a text changed without a word: " + it.key());
            if (it->is_number_integer() && Prefs::GetInt(it.key()) != it->get<std::int64_t>())
                Broken("prefs", "a number changed without a word: " + it.key());
        }
    return 0;
}
