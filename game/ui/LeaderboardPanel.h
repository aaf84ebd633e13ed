#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldSlot.h"
#include "game/daily/DailyDate.h"

namespace vorna {

class Button;
class GameObject;
class Scene;
class Text;

// The leaderboard: the ten furthest runs of this device with the hero and the date (a run played
// with assist options says so, and which, on a second line), and on a tab of its own the daily
// board, one date at a time (today first, earlier days a tap away), with the day's loadout. The
// control does nothing while the game services are not initialized.
class LeaderboardPanel : public Behaviour {
public:
    static constexpr int kRows = 10;
    static inline WorldSlot<LeaderboardPanel*> Instance;
    Ref<GameObject> leaderboardUI;
    Ref<Button> openBtn, closeBtn;
    Ref<Text> emptyText;
    std::array<Ref<Text>, kRows> rankText, distanceText, heroText, dateText, assistText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowLeaderboardUI();
    void HideLeaderboardUI();

    // The daily tab.
    Ref<GameObject> allTimeSection, dailySection;
    Ref<Button> allTimeTab, dailyTab, earlierBtn, laterBtn;
    Ref<Text> dailyDateText, dailyLoadoutText, dailyEmptyText;
    std::array<Ref<Text>, kRows> dailyRankText, dailyDistanceText, dailyKillsText;
    /// Shows the all-time list.
    void ShowAllTime();
    /// Shows the daily runs of `date` (today when none), among the days the board holds.
    void ShowDaily(std::optional<DailyDate> date = std::nullopt);
    /// Steps the daily tab one day with runs towards the past (+1) or today (-1).
    void StepDailyDate(int towardsPast);
    /// The date the daily tab shows.
    const DailyDate& DailyShown() const { return dailyShown_; }

    static LeaderboardPanel* Build(Scene& s, GameObject* canvas, Button* opener);
    /// The second line of an assisted run: "ASSISTED · " and the options, cut after the last
    /// whole option that fits in `maxChars` ("…" marks the cut).
    static std::string AssistLine(const std::string& assists, std::size_t maxChars);

private:
    static void BuildDailySection(Scene& s, LeaderboardPanel& panel, GameObject* modal);
    /// Today, then the board's days, the latest first.
    std::vector<DailyDate> DailyDates() const;
    DailyDate dailyShown_;
};

}  // namespace vorna
