#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class Button;
class GameObject;
class Scene;
class Text;

// The leaderboard: the ten furthest runs of this device with the hero and the date; a run played
// with assist options says so, and which, on a second line. The control does nothing while the
// game services are not initialized.
class LeaderboardPanel : public Behaviour {
public:
    static constexpr int kRows = 10;
    static inline LeaderboardPanel* Instance = nullptr;
    Ref<GameObject> leaderboardUI;
    Ref<Button> openBtn, closeBtn;
    Ref<Text> emptyText;
    std::array<Ref<Text>, kRows> rankText, distanceText, heroText, dateText, assistText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowLeaderboardUI();
    void HideLeaderboardUI();

    static LeaderboardPanel* Build(Scene& s, GameObject* canvas, Button* opener);
    /// The second line of an assisted run: "ASSISTED · " and the options, cut after the last
    /// whole option that fits in `maxChars` ("…" marks the cut).
    static std::string AssistLine(const std::string& assists, std::size_t maxChars);
};

}  // namespace vorna
