#pragma once
#include <string>

namespace vorna {

// The words of the quest sentences, one set per kind, filled from the scene data.
struct KillQuestDescribe {
    std::string actionText, streakText, bodyText, turnModeText;
};
struct NonKillQuestDescribe {
    std::string actionText, bodyText, turnModeText;
};
struct CollectQuestDescribe {
    std::string actionText, itemText, bodyText, turnModeText;
};
struct OverQuestDescribe {
    std::string actionText, xpText, distanceText, turnModeText;
};

}  // namespace vorna
