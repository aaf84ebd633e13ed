// The child of the crash-injection test: it saves without pause through the file writer until
// it is killed. Every value it writes is one number n, spread over several fields and a branch
// of n % 40 nodes, so a file made of two writes shows as fields that disagree.
//   crash_writer DATA_DIR
#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "game/save/PlayerProgressSource.h"
#include "game/save/SaveLoadManager.h"
#include "game/save/SkillTreeSaveSource.h"

namespace {
using namespace vorna;

struct Progress : PlayerProgressSource {
    std::int32_t n = 0;
    std::int32_t CurrentXP() const override { return n; }
    std::int32_t Level() const override { return n; }
    std::int32_t BestDistance() const override { return n; }
    std::int32_t BestXP() const override { return n; }
    std::int32_t BestStreak() const override { return n; }
};

struct Tree : SkillTreeSaveSource {
    std::int32_t n = 0;
    std::int32_t SkillPoint() const override { return n; }
    int BranchSize(int branch) const override { return branch == 0 ? n % 40 : 1; }
    bool IsUnlocked(int, int) const override { return true; }
    bool IsSelected(int, int node) const override { return node % 2 == 0; }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Log::SetEcho(false);
    Storage::SetDataDir(argv[1]);
    Progress progress;
    Tree tree;
    // Go on from what the last child left in either file, so the parent can tell old from new.
    const auto stored = SaveLoadManager::LoadPlayer("Crash");
    for (std::int32_t n = std::max(Prefs::GetInt("VORNA_COINS", 0), stored ? stored->level : 0) + 1;; ++n) {
        progress.n = tree.n = n;
        SaveLoadManager::SavePlayer(&progress, tree, "Crash");
        Prefs::SetInt("VORNA_COINS", n);
    }
}
