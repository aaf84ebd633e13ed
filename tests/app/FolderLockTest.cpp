// One copy of the game per data folder: a second one says so and stops before it touches a file.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Runner.h"
#include "engine/FolderLock.h"
#include "support/TestDir.h"
#include "support/VornaProcess.h"

namespace vorna {
namespace {

TEST(FolderLock, ASecondCopyOnTheSameFolderStopsAndSaysSo) {
    const std::filesystem::path dir = TestDir("FolderLock.second");
    std::filesystem::remove_all(dir);
    FolderLock first;
    std::string error;
    ASSERT_TRUE(first.Take(dir, error)) << error;
    std::filesystem::create_symlink("/nonexistent", dir / "Knight.sav.77-1.tmp");  // a write in progress

    const std::string run = TestEmulator() + " " + VORNA_BINARY +
                            " --headless --bot --frames 120 --data-dir '" + dir.string() + "'";
    FILE* p = popen((run + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) said.append(buffer, n);
    const int raw = pclose(p);
    EXPECT_EQ(WEXITSTATUS(raw), Runner::kFolderInUse);
    EXPECT_NE(said.find("another copy of the game is using the data folder " + dir.string()),
              std::string::npos)
        << said;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Knight.sav.77-1.tmp", FolderLock::kFileName}))
        << "nothing read, written or tidied by the second copy";

    // A second lock in this process is refused as well, and the folder is free once released.
    FolderLock again;
    EXPECT_FALSE(again.Take(dir, error));
    first.Release();
    EXPECT_EQ(RunVorna("--headless --frames 60 --data-dir '" + dir.string() + "'").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "Knight.sav.77-1.tmp"))
        << "the owner clears old temporaries";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorna
