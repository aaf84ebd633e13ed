#pragma once
// Shared helpers of the save tests: byte strings from hex, a data folder per test, and stand-ins
// for the player, the skill tree and the quest manager.
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/PlayerProgressSource.h"
#include "game/save/QuestSaveTarget.h"
#include "game/save/SkillTreeSaveSource.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vorna::savetest {

// "00 01 FF" -> the three bytes.
inline std::string Hex(std::string_view hex) {
    std::string out;
    int nibbles = 0, acc = 0;
    for (char c : hex) {
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
        if (v < 0) continue;
        acc = acc * 16 + v;
        if (++nibbles == 2) {
            out.push_back(char(acc));
            nibbles = acc = 0;
        }
    }
    return out;
}

// A short length-prefixed string (under 128 bytes).
inline std::string Lps(std::string_view s) {
    return std::string(1, char(s.size())) + std::string(s);
}

inline std::string I32(std::int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    return out;
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// 2026-12-23 12:05:00 UTC.
constexpr std::int64_t kNoonUnixMillis = 1798027500000;

// Each test gets an empty data folder, a fixed clock one hour east of UTC and a log capture.
class SaveFolderTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    FixedDeviceClock clock;
    const DeviceClock* clockFound_ = nullptr;  // put back when the test ends

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("vorna-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        Storage::SetDataDir(dir);
        clock.nowUnixMillis = kNoonUnixMillis;
        clock.offsetMinutes = 60;
        clockFound_ = DeviceClock::Set(&clock);
        Log::SetEcho(false);
        Log::StartCapture();
    }
    void TearDown() override {
        FileWriter::Flush();  // nothing on its way into the folder about to go
        Log::StopCapture();
        DeviceClock::Set(clockFound_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        FileWriter::Flush();  // the folder as the writer leaves it
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct FakePlayer : PlayerProgressSource {
    std::int32_t currentXP = 0, level = 1, bestDistance = 0, bestXP = 0, bestStreak = 0;
    std::int32_t CurrentXP() const override { return currentXP; }
    std::int32_t Level() const override { return level; }
    std::int32_t BestDistance() const override { return bestDistance; }
    std::int32_t BestXP() const override { return bestXP; }
    std::int32_t BestStreak() const override { return bestStreak; }
};

// Branch nodes as 'L' locked, 'U' unlocked, 'S' unlocked and selected, 's' selected but not bought.
struct FakeSkillTree : SkillTreeSaveSource {
    std::int32_t points = 0;
    std::array<std::string, 5> branches;
    std::int32_t SkillPoint() const override { return points; }
    int BranchSize(int b) const override { return int(branches[std::size_t(b)].size()); }
    bool IsUnlocked(int b, int i) const override {
        char c = branches[std::size_t(b)][std::size_t(i)];
        return c == 'U' || c == 'S';
    }
    bool IsSelected(int b, int i) const override {
        char c = branches[std::size_t(b)][std::size_t(i)];
        return c == 'S' || c == 's';
    }
};

struct FakeQuestManager : QuestSaveTarget {
    QuestData state;
    int applied = 0;
    QuestData BuildQuestData() const override { return state; }
    void ApplyQuestData(const QuestData& data) override {
        state = data;
        ++applied;
    }
};

}  // namespace vorna::savetest
