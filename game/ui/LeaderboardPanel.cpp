/*
 * Fills two lists that share one window, the best runs and the runs of a single day, from what the
 * services and the daily board hold at that moment. Build makes the rows once with empty text, and
 * Start wires the buttons; from then on the Show methods rewrite the same rows, blanking those
 * without a run. Opening goes through ShowLeaderboardUI, which lands on the all-time list, while
 * the daily tab and its arrows end in ShowDaily. The date it stores in dailyShown_ is the point
 * StepDailyDate starts from.
 */
#include "game/ui/LeaderboardPanel.h"

#include <string>

#include <algorithm>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyRun.h"
#include "game/services/GameServices.h"
#include "game/skills/SkillTreeBook.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"

namespace vorna {
namespace {
constexpr float kAssistSize = UiStyle::CaptionSize;
constexpr float kAssistWidth = 500;
// Characters of the assist line that fit its width (the font's average advance, measured on screen).
constexpr std::size_t kAssistChars = std::size_t(kAssistWidth / (0.55f * kAssistSize));
constexpr float kLineLift = 12;  // an assisted row's first line moves up to make room

// The offset is set outright rather than added, so refilling a row many times cannot make it
// drift. Zero is the height Build gives these labels, and a smaller y is higher up.
void Lift(const Ref<Text>& t, bool up) {
    if (Text* text = t.Get())
        if (auto* r = text->gameObject()->GetComponent<RectTransform>())
            r->anchoredPosition.y = up ? -kLineLift : 0;
}
}  // namespace

// Options are dropped whole from the end. With room for 30 glyphs, "Slow start, Extra life,
// Shield" needs 11 + 30; cut to two options it needs 11 + 22 + 3, and cut to one 11 + 10 + 3 = 24,
// giving "ASSISTED · Slow start, …".
std::string LeaderboardPanel::AssistLine(const std::string& assists, std::size_t maxChars) {
    const std::string head = "ASSISTED", dot = " \u00B7 ", more = "\u2026";
    if (assists.empty()) return head;
    // Glyphs, not bytes: the dot and the ellipsis are one glyph each, and the options are plain text.
    const std::size_t before = head.size() + 3;
    if (before + assists.size() <= maxChars) return head + dot + assists;
    std::string cut = assists;
    for (std::size_t comma; (comma = cut.rfind(", ")) != std::string::npos;) {
        cut.resize(comma);
        if (before + cut.size() + 3 <= maxChars) return head + dot + cut + ", " + more;
    }
    // Here even the first option is too long and may be cut mid-word, with one glyph left for the
    // ellipsis: a limit of 20 leaves 8 letters. The comparison comes before the subtraction, which
    // is unsigned and would wrap to a huge length.
    cut.resize(maxChars > before + 1 ? std::min(cut.size(), maxChars - before - 1) : 0);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return head + dot + cut + more;
}

void LeaderboardPanel::Awake() {
    Instance = this;
}

void LeaderboardPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LeaderboardPanel::Start() {
    PanelControls::OnClick(openBtn, [this] { ShowLeaderboardUI(); });
    PanelControls::OnClick(closeBtn, [this] { HideLeaderboardUI(); });
    PanelControls::OnClick(allTimeTab, [this] { ShowAllTime(); });
    PanelControls::OnClick(dailyTab, [this] { ShowDaily(); });
    PanelControls::OnClick(earlierBtn, [this] { StepDailyDate(+1); });
    PanelControls::OnClick(laterBtn, [this] { StepDailyDate(-1); });
}

void LeaderboardPanel::ShowLeaderboardUI() {
    const GameServices& services = GameServices::Current();
    if (!services.Initialized()) return;
    const auto runs = services.Leaderboard();
    // Goes over every row, not just the runs, so that text left from an earlier, longer list is
    // cleared.
    for (int i = 0; i < kRows; ++i) {
        const bool has = std::size_t(i) < runs.size();
        PanelControls::SetText(rankText[i], has ? std::to_string(i + 1) : "");
        PanelControls::SetText(distanceText[i], has ? std::to_string(runs[i].distance) : "");
        PanelControls::SetText(heroText[i], has ? runs[i].character : "");
        PanelControls::SetText(dateText[i], has ? PanelControls::DateText(runs[i].dateMillis) : "");
        // Testing has first keeps the index within runs; a blank row also comes out as not
        // assisted, which drops its labels back to the middle.
        const bool assisted = has && runs[i].assisted;
        PanelControls::SetText(assistText[i], assisted ? AssistLine(runs[i].assists, kAssistChars) : "");
        for (const auto* line : {&rankText, &distanceText, &heroText, &dateText}) Lift((*line)[i], assisted);
    }
    PanelControls::SetText(emptyText, runs.empty() ? "No runs yet. Go and hop!" : "");
    PanelControls::SetShown(leaderboardUI, true);
    ShowAllTime();
}

void LeaderboardPanel::HideLeaderboardUI() {
    PanelControls::SetShown(leaderboardUI, false);
}

LeaderboardPanel* LeaderboardPanel::Build(Scene& s, GameObject* canvas, Button* opener) {
    auto* panel = canvas->AddComponent<LeaderboardPanel>();
    panel->openBtn = opener;
    GameObject* modal = MakeModal(s, "LeaderboardUI", canvas, {640, 1080}, "Best runs");
    modal->parent()->AddComponent<ModalPanel>();
    // The all-time list; the daily board's tab lies over the same place.
    GameObject* card = UiBuild::FullScreen(s, "AllTime", modal);
    panel->allTimeSection = card;
    // Headings are placed in the card and the row labels in their row, which starts at 16: Rank at
    // 16 + 14 = 30, Distance at 16 + 94 = 110, Hero at 280, Date at 440. Move both together.
    const float cols[] = {30, 110, 280, 440};
    const char* heads[] = {"#", "DISTANCE", "HERO", "DATE"};
    for (int c = 0; c < 4; ++c)
        UiBuild::Label(s, heads[c], card, kTopLeft, {cols[c], 120}, {170, 34}, heads[c], UiStyle::CaptionSize,
                       UiStyle::TextMuted, Text::Align::Left, true);
    for (int i = 0; i < kRows; ++i) {
        // The tenth row starts at 164 + 9 * 66 = 758 and ends at 816, clear of the tabs at 858;
        // more rows or a wider step would run into them.
        const float y = 164 + float(i) * 66;
        GameObject* row = UiBuild::Node(s, "Row" + std::to_string(i), card, kTopLeft, {16, y}, {608, 58});
        AddPanel(row, i % 2 ? UiStyle::Card : UiStyle::Pill);
        const Color first = i == 0 ? UiStyle::Gold : UiStyle::TextLight;
        panel->rankText[i] = UiBuild::Label(s, "Rank", row, {0, 0.5f}, {14, 0}, {60, 50}, "",
                                            UiStyle::BodySize - 4, first, Text::Align::Left, true);
        panel->distanceText[i] = UiBuild::Label(s, "Distance", row, {0, 0.5f}, {94, 0}, {150, 50}, "",
                                                UiStyle::BodySize - 4, first, Text::Align::Left, true);
        panel->heroText[i] =
            UiBuild::Label(s, "Hero", row, {0, 0.5f}, {264, 0}, {150, 50}, "", UiStyle::BodySize - 6,
                           UiStyle::TextLight, Text::Align::Left, false);
        panel->dateText[i] =
            UiBuild::Label(s, "Date", row, {0, 0.5f}, {424, 0}, {180, 50}, "", UiStyle::CaptionSize,
                           UiStyle::TextMuted, Text::Align::Left, false);
        panel->assistText[i] = UiBuild::Label(s, "Assisted", row, {0, 0.5f}, {94, 15}, {kAssistWidth, 26}, "",
                                              kAssistSize, UiStyle::XpLight, Text::Align::Left, false);
    }
    panel->emptyText = UiBuild::Label(s, "Empty", card, kTop, {0, 400}, {560, 50}, "", UiStyle::BodySize,
                                      UiStyle::TextMuted, Text::Align::Center, false);
    BuildDailySection(s, *panel, modal);
    panel->closeBtn = MakeButton(s, "CloseBtn", modal, kBottom, {0, -30}, {260, 90}, "CLOSE",
                                 UiStyle::Secondary, UiStyle::BodySize);
    panel->leaderboardUI = modal->parent();
    return panel;
}

// [SECTION] the daily tab

namespace {
// The current tab takes no press. On the daily tab a press would call ShowDaily without a date and
// throw the player back to today.
void SetTab(const Ref<Button>& tab, bool current) {
    if (Button* b = tab.Get()) {
        b->color = current ? UiStyle::Primary : UiStyle::Secondary;
        b->interactable = !current;
    }
}
// A day arrow shows only when there is a day to go to.
void ShowArrow(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) {
        b->interactable = on;
        b->gameObject()->SetActive(on);
    }
}
}  // namespace

void LeaderboardPanel::ShowAllTime() {
    PanelControls::SetShown(allTimeSection, true);
    PanelControls::SetShown(dailySection, false);
    SetTab(allTimeTab, true);
    SetTab(dailyTab, false);
}

// Today goes in even without runs, so the list is never empty and front() is valid. The filter
// drops today's own entry, which would appear twice, and days after today. With today as day 100
// and a board of 101, 100, 98 and 95, the result is 100, 98, 95. The board's order is kept, so
// latest first depends on it.
std::vector<DailyDate> LeaderboardPanel::DailyDates() const {
    std::vector<DailyDate> dates{DailyRun::Today(DeviceClock::Current())};
    for (const DailyDate& d : DailyBoard::Dates())
        if (d.DaysSinceEpoch() < dates.front().DaysSinceEpoch()) dates.push_back(d);
    return dates;
}

void LeaderboardPanel::ShowDaily(std::optional<DailyDate> date) {
    const std::vector<DailyDate> dates = DailyDates();
    dailyShown_ = date.value_or(dates.front());
    // A past date without runs is not in the list and gives end(): it is still shown, but there is
    // no place to step from, so both arrows go.
    const auto at = std::find(dates.begin(), dates.end(), dailyShown_);
    const bool today = at == dates.begin();
    PanelControls::SetText(dailyDateText, (today ? "Today, " : "") + dailyShown_.ToString());
    // Stays empty when the scene has no skill book, which clears the line of the day shown before.
    std::string loadout;
    if (const SkillTreeBook* book = SkillTreeBook::Of(scene()))
        DailyRun::Choose(dailyShown_, book->trees, &loadout);
    PanelControls::SetText(dailyLoadoutText, loadout);
    const std::vector<DailyEntry> runs = DailyBoard::Of(dailyShown_);
    for (int i = 0; i < kRows; ++i) {
        const bool has = std::size_t(i) < runs.size();
        PanelControls::SetText(dailyRankText[i], has ? std::to_string(i + 1) : "");
        PanelControls::SetText(dailyDistanceText[i],
                               has ? std::to_string(runs[std::size_t(i)].distance) : "");
        PanelControls::SetText(dailyKillsText[i], has ? std::to_string(runs[std::size_t(i)].kills) : "");
    }
    PanelControls::SetText(
        dailyEmptyText, runs.empty() ? (today ? "No daily run yet today." : "No daily run that day.") : "");
    ShowArrow(laterBtn, !today && at != dates.end());
    // The test against end() must come first, since moving past it is undefined. On the last of
    // three dates at + 1 is end(), so only the later arrow shows.
    ShowArrow(earlierBtn, at != dates.end() && at + 1 != dates.end());
    PanelControls::SetShown(allTimeSection, false);
    PanelControls::SetShown(dailySection, true);
    SetTab(allTimeTab, false);
    SetTab(dailyTab, true);
}

void LeaderboardPanel::StepDailyDate(int towardsPast) {
    // The list is read afresh, since midnight may have passed while the window was open. A day
    // shown as today without runs is then gone from it, and the step falls back to the new today.
    const std::vector<DailyDate> dates = DailyDates();
    const auto at = std::find(dates.begin(), dates.end(), dailyShown_);
    if (at == dates.end()) return ShowDaily();
    // Signed, so that a step of -1 from today gives -1 and is held at 0 instead of wrapping; +1
    // from the last of three days gives 3 and is held at 2.
    const std::ptrdiff_t next =
        std::clamp<std::ptrdiff_t>((at - dates.begin()) + towardsPast, 0, std::ptrdiff_t(dates.size()) - 1);
    ShowDaily(dates[std::size_t(next)]);
}

void LeaderboardPanel::BuildDailySection(Scene& s, LeaderboardPanel& panel, GameObject* modal) {
    GameObject* day = UiBuild::FullScreen(s, "Daily", modal);
    panel.dailySection = day;
    // The date between the buttons to earlier and later days, the day's loadout under it.
    panel.earlierBtn = MakeButton(s, "EarlierBtn", day, kTopLeft, {24, 112}, {84, 84}, "\u25C0",
                                  UiStyle::Secondary, UiStyle::BodySize);
    panel.laterBtn = MakeButton(s, "LaterBtn", day, kTopRight, {-24, 112}, {84, 84}, "\u25B6",
                                UiStyle::Secondary, UiStyle::BodySize);
    panel.dailyDateText = UiBuild::Label(s, "Date", day, kTop, {0, 124}, {420, 60}, "", UiStyle::BodySize,
                                         UiStyle::Gold, Text::Align::Center, true);
    panel.dailyLoadoutText =
        UiBuild::Label(s, "Loadout", day, kTop, {0, 204}, {600, 60}, "", UiStyle::CaptionSize,
                       UiStyle::TextMuted, Text::Align::Center, false);
    const float cols[] = {30, 110, 330};
    const char* heads[] = {"#", "DISTANCE", "KILLS"};
    for (int c = 0; c < 3; ++c)
        UiBuild::Label(s, heads[c], day, kTopLeft, {cols[c], 268}, {170, 34}, heads[c], UiStyle::CaptionSize,
                       UiStyle::TextMuted, Text::Align::Left, true);
    for (int i = 0; i < kRows; ++i) {
        // Rows are closer here because the date and loadout take the top: the tenth ends at 308 +
        // 9 * 54 + 48 = 842, just 16 above the tabs.
        GameObject* row =
            UiBuild::Node(s, "Row" + std::to_string(i), day, kTopLeft, {16, 308 + float(i) * 54}, {608, 48});
        AddPanel(row, i % 2 ? UiStyle::Card : UiStyle::Pill);
        const Color first = i == 0 ? UiStyle::Gold : UiStyle::TextLight;
        panel.dailyRankText[i] = UiBuild::Label(s, "Rank", row, {0, 0.5f}, {14, 0}, {60, 44}, "",
                                                UiStyle::BodySize - 6, first, Text::Align::Left, true);
        panel.dailyDistanceText[i] = UiBuild::Label(s, "Distance", row, {0, 0.5f}, {94, 0}, {200, 44}, "",
                                                    UiStyle::BodySize - 6, first, Text::Align::Left, true);
        panel.dailyKillsText[i] =
            UiBuild::Label(s, "Kills", row, {0, 0.5f}, {314, 0}, {200, 44}, "", UiStyle::BodySize - 6,
                           UiStyle::TextLight, Text::Align::Left, false);
    }
    panel.dailyEmptyText = UiBuild::Label(s, "Empty", day, kTop, {0, 500}, {560, 50}, "", UiStyle::BodySize,
                                          UiStyle::TextMuted, Text::Align::Center, false);
    day->SetActive(false);
    // The tabs, under both lists.
    panel.allTimeTab = MakeButton(s, "AllTimeTab", modal, kTop, {-150, 858}, {280, 88}, "ALL TIME",
                                  UiStyle::Primary, UiStyle::BodySize - 4);
    // Both tabs are children of the window, so hiding a list does not take away the way back to
    // it.
    panel.dailyTab = MakeButton(s, "DailyTab", modal, kTop, {150, 858}, {280, 88}, "DAILY",
                                UiStyle::Secondary, UiStyle::BodySize - 4);
}

}  // namespace vorna
