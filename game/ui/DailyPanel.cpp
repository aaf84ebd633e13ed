#include "game/ui/DailyPanel.h"

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/skills/SkillTreeBook.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {
namespace {
// Landscape: the top of the day's run in the left column, under the title (from the middle).
constexpr float kWideDailyY = -25;
// A code has no spaces: cut it into lines that fit the card.
std::string Wrap(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t col = 0;
    for (char c : text) {
        if (c == '\n')
            col = 0;
        else if (col == width) {
            out += '\n';
            col = 0;
        }
        if (c != '\n') ++col;
        out += c;
    }
    return out;
}
}  // namespace

DailyPanel& DailyPanel::Install(Scene& s) {
    GameObject* canvas = s.CreateObject("DailyCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 1;
    canvas->AddComponent<RectTransform>()->Stretch();
    auto* panel = canvas->AddComponent<DailyPanel>();

    GameObject* start = UiBuild::FullScreen(s, "DailyStart", canvas);
    // Between the title and PLAY, hung from the top as they are: the day's run, the second of the
    // start screen's two main actions. A pasted code plays from the menu; the ghost's switch is in
    // the settings.
    Button* daily = PlainButton(s, "DailyBtn", start, kTop, {0, 540}, {640, 126}, UiStyle::Gold);
    UiBuild::WideLeft(daily->gameObject(), kWideDailyY, 0, 0);
    UiBuild::Label(s, "Label", daily->gameObject(), kTop, {0, 4}, {620, 52}, "DAILY RUN", UiStyle::ButtonSize,
                   UiStyle::TextDark, Text::Align::Center, true);
    panel->loadoutText = UiBuild::Label(s, "Loadout", daily->gameObject(), kTop, {0, 56}, {620, 62}, "",
                                        UiStyle::CaptionSize, UiStyle::TextDark, Text::Align::Center, true);
    // Under it, above PLAY, on a backing of its own while it says something: up to two lines
    // (why a pasted code was refused, the day's best).
    GameObject* note = UiBuild::Node(s, "NoteBack", start, kTop, {0, 672}, {680, 64});
    UiBuild::WideLeft(note, kWideDailyY + 132, 0, 0);
    AddPanel(note, UiStyle::Pill);
    panel->noteText = UiBuild::Label(s, "Note", note, kCentre, {0, 0}, {660, 60}, "", UiStyle::CaptionSize,
                                     UiStyle::Gold, Text::Align::Center, true);
    note->SetActive(false);
    daily->onClick.Subscribe([] { PlayRequested.Raise(); });
    panel->startControls = start;

    // In place of the grade bar and the replay control of the game-over board, which hide while it
    // shows: a daily run's grade is the blank profile's, not the player's.
    GameObject* card = UiBuild::Node(s, "DailyResult", canvas, kTop,
                                     {0, UIManager::kResultsTop + UIManager::kLevelTop}, {580, 200});
    UiBuild::WideLeft(card, UIManager::kWideResultsTop + UIManager::kLevelTop, 0, 0);
    auto* back = card->AddComponent<Panel>();
    back->color = UiStyle::Card;
    back->raycastTarget = false;
    // Room for a title of two lines (a checked code's date, distance, kills and best).
    panel->titleText = UiBuild::Label(s, "Title", card, kTop, {0, 6}, {570, 66}, "", UiStyle::CaptionSize + 2,
                                      UiStyle::Gold, Text::Align::Center, true);
    panel->bodyText = UiBuild::Label(s, "Body", card, kTop, {0, 72}, {570, 124}, "", UiStyle::CaptionSize,
                                     UiStyle::TextLight, Text::Align::Center);
    card->SetActive(false);
    panel->resultCard = card;
    return *panel;
}

void DailyPanel::Awake() {
    Instance = this;
}

void DailyPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyPanel::Show(const std::string& title, const std::string& text) {
    titleText->text = title;
    body = text;
    // The body's box holds five lines of its size; a longer body ends in an ellipsis.
    constexpr int kLines = 4;
    std::string shown = Wrap(text, 40);
    std::size_t end = std::string::npos;
    for (std::size_t from = 0, line = 0; line < kLines; ++line, from = end + 1)
        if ((end = shown.find('\n', from)) == std::string::npos) break;
    if (end != std::string::npos) shown = shown.substr(0, end >= 3 ? end - 3 : 0) + "...";
    bodyText->text = shown;
    showing_ = true;
}

void DailyPanel::SetNote(const std::string& note) {
    noteText->text = note;
    noteText->gameObject()->parent()->SetActive(!note.empty());
}

void DailyPanel::Update() {
    GameManager* gm = GameManager::Instance;
    const GameState state = gm ? gm->GameState() : GameState::Playing;
    if (state == GameState::Prepare && !prepared_) {
        prepared_ = true;
        std::string loadout;
        const DailyDate today = DailyRun::Today(DeviceClock::Current());
        if (const SkillTreeBook* book = SkillTreeBook::Of(scene()))
            DailyRun::Choose(today, book->trees, &loadout);
        loadoutText->text = loadout;
        if (const auto runs = DailyBoard::Of(today); !runs.empty())
            SetNote("Your best daily today: distance " + std::to_string(runs.front().distance));
    }
    // This canvas draws over the screens': a panel, the quest board or the share card opened
    // over them covers these controls and the result card too.
    const UIManager* ui = UIManager::Instance;
    const VideoOverlay* video = VideoOverlay::Instance;
    const SharePanel* share = SharePanel::Instance;
    const bool covered = ModalPanel::AnyOpen() || (ui && PanelControls::Shown(ui->questBoard)) ||
                         (share && PanelControls::Shown(share->shareUI)) || (video && video->Playing());
    if (GameObject* s = startControls.Get())
        s->SetActive(state == GameState::Prepare && !DailyRun::Active() && !covered);
    ShowResultCard(showing_ && state == GameState::GameOver && !covered);
}

void DailyPanel::ShowResultCard(bool shown) {
    if (GameObject* c = resultCard.Get()) c->SetActive(shown);
    // The card takes the place of the grade and the replay control.
    if (const UIManager* ui = UIManager::Instance) {
        if (Text* level = ui->levelText.Get(); level && level->gameObject()->parent())
            level->gameObject()->parent()->SetActive(!shown);
        if (Button* replay = ui->replayResultBtn.Get()) replay->gameObject()->SetActive(!shown);
    }
}

}  // namespace vorna
