#include "game/ui/GameScreens.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/core/SoundService.h"
#include "game/flow/GameManager.h"
#include "game/player/UICast.h"
#include "game/ui/AssistPanel.h"
#include "game/ui/CountUp.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlayDisplay.h"
#include "game/ui/ReviveOfferPanel.h"
#include "game/ui/ServicePanels.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiSprites.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {
namespace {

void BuildHeader(Scene& s, GameObject* canvas, UIManager& ui) {
    GameObject* header = UiBuild::Node(s, "Header", canvas, kTopRight, {-24, 28}, {230, 68});
    AddPanel(header, UiStyle::Pill);
    GameObject* icon = UiBuild::Node(s, "CoinIcon", header, {0, 0.5f}, {16, 0}, {40, 40});
    SpriteImage(icon, UiSprites::Coin);
    ui.coinText = UiBuild::Label(s, "CoinText", header, {1, 0.5f}, {-18, 0}, {160, 56}, "0",
                                 UiStyle::BodySize + 4, UiStyle::Gold, Text::Align::Right, true);
    ui.header = header;
}

void BuildStartScreen(Scene& s, GameObject* canvas, UIManager& ui) {
    // The title, the line that says what the game is, how to play and, when the ad service wants
    // it, the promotion; under them the day's run and PLAY, clear of the hero on the board.
    GameObject* title = UiBuild::Node(s, "Title", canvas, kTop, {0, 140}, {680, 390});
    UiBuild::Label(s, "NameShadow", title, kTop, {5, 7}, {680, 160}, "VORNA", UiStyle::TitleSize,
                   UiStyle::Shadow, Text::Align::Center, true);
    UiBuild::Label(s, "Name", title, kTop, {0, 0}, {680, 160}, "VORNA", UiStyle::TitleSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    GameObject* tagline = UiBuild::Node(s, "Tagline", title, kTop, {0, 160}, {600, 132});
    AddPanel(tagline, UiStyle::Pill);
    UiBuild::Label(s, "Text", tagline, kTop, {0, 6}, {580, 48}, "Hop the lanes. Outrun the drain.",
                   UiStyle::BodySize, UiStyle::Gold, Text::Align::Center, true);
    UiBuild::Label(s, "Line1", tagline, kTop, {0, 54}, {580, 36}, "Tap the left or right half to hop.",
                   UiStyle::CaptionSize + 2, UiStyle::TextLight);
    UiBuild::Label(s, "Line2", tagline, kTop, {0, 90}, {580, 36}, "Defeat enemies to refill your health!",
                   UiStyle::CaptionSize + 2, UiStyle::TextLight);
    ui.title = title;
    ScreenTransition::Rise(title, 60);
    // Landscape: the title, the day's run and its note in the left column, PLAY and the row of
    // HEROES, QUESTS and UPGRADE in the right one, the hero on the board between them.
    UiBuild::WideLeft(title, -430, 0, 0);

    // Hung from the top like the title, in line with PLAY AGAIN.
    Button* play = MakeButton(s, "PlayBtn", canvas, kTop, {0, UIManager::kPlayY}, {380, 130}, "PLAY",
                              UiStyle::Primary, UiStyle::HeadingSize + 8);
    ui.playBtn = play->gameObject();
    UiBuild::WideRight(play->gameObject(), UIManager::kWidePlayY);
    ScreenTransition::Pop(play->gameObject());
}

// Right in the row along the bottom of the start and game-over screens; built after the game-over
// board so it draws over it and takes its own taps.
void BuildUpgradeButton(Scene& s, GameObject* canvas, UIManager& ui) {
    Button* upgrade = MakeButton(s, "UpgradeBtn", canvas, kBottom, {ServicePanels::kBottomRowStep, -36},
                                 {ServicePanels::kBottomRowWidth, 110}, "UPGRADE", UiStyle::Secondary,
                                 UiStyle::BodySize + 2);
    ui.upgradeBtn = upgrade->gameObject();
    UiBuild::WideRight(upgrade->gameObject(), UIManager::kWideRowY, ServicePanels::kBottomRowStep);
}

// One line of the results: caption, this run, best, and a mark for a new best.
void ResultRow(Scene& s, GameObject* card, float y, const std::string& name, const std::string& caption,
               Ref<Text>& run, Ref<Text>& best, Ref<GameObject>& mark, int order) {
    GameObject* row = UiBuild::Node(s, name, card, kTop, {0, y - 6}, {540, 72});
    UiBuild::Label(s, "Caption", row, {0, 0.5f}, {0, 0}, {192, 50}, caption, UiStyle::BodySize - 4,
                   UiStyle::TextMuted, Text::Align::Left);
    run = UiBuild::Label(s, "Run", row, {0, 0.5f}, {196, 0}, {144, 50}, "0", UiStyle::BodySize + 6,
                         UiStyle::TextLight, Text::Align::Right, true);
    // The rows count up one after another; a new best stamps on when its number stands.
    const float delay = UIManager::kCountDelay + UIManager::kCountStagger * float(order);
    run->gameObject()->AddComponent<CountUp>()->seconds = UIManager::kCountSeconds;
    UiBuild::Label(s, "BestCaption", row, {0, 0.5f}, {360, -19}, {90, 28}, "BEST", UiStyle::CaptionSize,
                   UiStyle::TextMuted, Text::Align::Right);
    best = UiBuild::Label(s, "Best", row, {0, 0.5f}, {360, 17}, {90, 36}, "0", UiStyle::BodySize - 4,
                          UiStyle::Gold, Text::Align::Right);
    GameObject* m = UiBuild::Node(s, "NewBest", row, {1, 0.5f}, {0, 0}, {78, 36});
    AddPanel(m, UiStyle::NewBest);
    UiBuild::Label(s, "Label", m, kCentre, {0, 0}, {78, 36}, "NEW", UiStyle::CaptionSize, UiStyle::TextDark,
                   Text::Align::Center, true);
    ScreenTransition::Stamp(m, delay + UIManager::kCountSeconds);
    m->SetActive(false);
    mark = m;
}

// Under PLAY AGAIN on the results: back to the start screen (the day's run, a pasted code) by
// loading the scene without the restart that goes straight to play. On the results board, so
// it shows exactly when they do.
void BuildHomeButton(Scene& s, GameObject* board) {
    Button* home = MakeButton(s, "HomeBtn", board, kTop, {0, 934}, {300, 88}, "MAIN MENU", UiStyle::Secondary,
                              UiStyle::BodySize);
    UiBuild::WideRight(home->gameObject(), UIManager::kWidePlayY + 130);
    home->onClick.Subscribe([home] {
        GameManager* gm = GameManager::Instance;
        if (!gm || !home->interactable) return;
        home->interactable = false;  // one load per press
        SoundService::Current().Play(SoundRole::ButtonClick);
        GameManager::isRestart = false;
        gm->scene().LoadScene(gm->scene().name().empty() ? std::string("Main") : gm->scene().name());
    });
}

void BuildGameOver(Scene& s, GameObject* canvas, UIManager& ui) {
    GameObject* board = UiBuild::FullScreen(s, "PlayerBoard", canvas);
    AddBackdrop(board);
    GameObject* card = UiBuild::Node(s, "Card", board, kTop, {0, UIManager::kResultsTop}, {620, 630});
    AddCard(card);
    ScreenTransition::Rise(card);
    UiBuild::WideLeft(card, UIManager::kWideResultsTop, 0, 0);
    UiBuild::Label(s, "Heading", card, kTop, {0, 36}, {580, 70}, "Run over", UiStyle::HeadingSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    ui.resultsLineText =
        UiBuild::Label(s, "Sub", card, kTop, {0, 106}, {580, 36},
                       "Nice hopping! Here is how you did:", UiStyle::CaptionSize + 2, UiStyle::TextMuted);
    // Runs played with assist options carry a mark on the results: a tab on the card's top edge,
    // clear of the heading and of the double-experience control on the corner.
    GameObject* assisted = UiBuild::Node(s, "AssistedMark", card, kTop, {0, -14}, {170, 40});
    AddPanel(assisted, UiStyle::Mp);
    UiBuild::Label(s, "Label", assisted, kCentre, {0, 0}, {170, 40}, "ASSISTED", UiStyle::CaptionSize,
                   UiStyle::TextLight, Text::Align::Center, true);
    assisted->SetActive(false);
    ui.assistedMark = assisted;
    ui.replayResultBtn = MakeButton(s, "ReplayResultBtn", card, kBottom, {0, -10}, {300, 88},
                                    "\u25B6 WATCH THE END", UiStyle::Secondary, UiStyle::CaptionSize);
    ResultRow(s, card, 170, "DistanceRow", "Distance", ui.runDistanceText, ui.bestDistanceText,
              ui.recordDistanceImg, 0);
    ResultRow(s, card, 250, "XPRow", "Experience", ui.runXPText, ui.bestXPText, ui.recordXPImg, 1);
    ResultRow(s, card, 330, "StreakRow", "Streak", ui.runStreakText, ui.bestStreakText, ui.recordStreakImg,
              2);

    GameObject* level = UiBuild::Node(s, "Level", card, kTop, {0, UIManager::kLevelTop}, {540, 160});
    ui.levelText = UiBuild::Label(s, "LevelText", level, kTopLeft, {0, 0}, {300, 50}, "grade 1",
                                  UiStyle::BodySize + 4, UiStyle::Xp, Text::Align::Left, true);
    ui.currentXPText = UiBuild::Label(s, "CurrentXPText", level, kTopRight, {0, 6}, {240, 44}, "0 / 250",
                                      UiStyle::BodySize - 4, UiStyle::TextMuted, Text::Align::Right);
    ui.expBar = MakeBar(s, "ExpBar", level, kTopLeft, {0, 62}, {534, 28}, UiStyle::Xp);
    ui.expBar->value = 0;
    ui.playerBoard = board;
    board->SetActive(false);

    Button* restart =
        MakeButton(s, "RestartBtn", canvas, kTop, {0, 790}, {384, 130}, "PLAY AGAIN", UiStyle::Primary, 52);
    ui.restartBtn = restart->gameObject();
    UiBuild::WideRight(restart->gameObject(), UIManager::kWidePlayY);
    restart->gameObject()->SetActive(false);
    BuildHomeButton(s, board);
}

// A mark on a corner of the quest button (a new quest, a finished one).
GameObject* Badge(Scene& s, const std::string& name, GameObject* parent, const char* sprite) {
    GameObject* b = UiBuild::Node(s, name, parent, kTopRight, {18, -18}, {56, 56});
    SpriteImage(b, sprite);
    b->SetActive(false);
    return b;
}

// The quest button of the start and game-over screens, and the board it opens: the quest's
// sentence, its progress and reward, and the accept and close controls.
void BuildQuestBoard(Scene& s, GameObject* canvas, UIManager& ui) {
    Button* questBtn =
        MakeButton(s, "QuestBtn", canvas, kBottom, {0, -36}, {ServicePanels::kBottomRowWidth, 110}, "QUESTS",
                   UiStyle::Secondary, UiStyle::BodySize + 2);
    ui.newQuestIcon = Badge(s, "NewQuestIcon", questBtn->gameObject(), UiSprites::QuestNew);
    ui.completeQuestIcon = Badge(s, "CompleteQuestIcon", questBtn->gameObject(), UiSprites::QuestComplete);
    ui.questBtn = questBtn->gameObject();
    UiBuild::WideRight(questBtn->gameObject(), UIManager::kWideRowY);

    GameObject* board = UiBuild::FullScreen(s, "QuestBoard", canvas);
    AddBackdrop(board);
    board->AddComponent<UICast>();
    GameObject* card = UiBuild::Node(s, "Card", board, kCentre, {0, 0}, {620, 660});
    AddCard(card);
    ScreenTransition::Pop(card);
    // Landscape: a wide card, the quest on its left half, how far it is and what it pays, with
    // the controls, on its right.
    card->GetComponent<RectTransform>()->SetWide(kCentre, {0, 0}, Vec2{1160, 420});
    constexpr float kLeftX = 300, kRightX = UIManager::kWideQuestRightX;
    auto wide = [](GameObject* o, Vec2 pivot, Vec2 pos) {
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetWide(kTopLeft, pivot, pos, rt->sizeDelta);
    };
    wide(UiBuild::Label(s, "Caption", card, kTop, {0, 28}, {560, 30}, "QUEST", UiStyle::CaptionSize,
                        UiStyle::TextMuted, Text::Align::Center, true)
             ->gameObject(),
         kTop, {kLeftX, 40});
    // Room for two lines between the caption and the sentence: a long timer may wrap.
    ui.headQuestBoard =
        UiBuild::Label(s, "Heading", card, kTop, {0, 62}, {580, 80}, "new task!", UiStyle::HeadingSize - 22,
                       UiStyle::TextLight, Text::Align::Center, true);
    wide(ui.headQuestBoard->gameObject(), kTop, {kLeftX, 74});
    GameObject* sentence = UiBuild::Node(s, "Sentence", card, kTop, {0, 144}, {560, 150});
    wide(sentence, kTop, {kLeftX, 170});
    AddPanel(sentence, UiStyle::Pill);
    ui.questText = UiBuild::Label(s, "QuestText", sentence, kCentre, {0, 0}, {520, 130}, "",
                                  UiStyle::BodySize, UiStyle::TextLight, Text::Align::Center, true);

    wide(UiBuild::Label(s, "ProgressCaption", card, kTopLeft, {40, 318}, {260, 34}, "PROGRESS",
                        UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Left, true)
             ->gameObject(),
         kTopLeft, {kRightX - 270, 60});
    ui.questProgressText =
        UiBuild::Label(s, "ProgressText", card, kTopRight, {-40, 314}, {360, 40}, "0 / 0",
                       UiStyle::BodySize - 8, UiStyle::TextLight, Text::Align::Right, true);
    wide(ui.questProgressText->gameObject(), kTopRight, {kRightX + 270, 56});
    ui.questProgressBar = MakeBar(s, "ProgressBar", card, kTop, {0, 362}, {534, 24}, UiStyle::Primary);
    wide(ui.questProgressBar->gameObject()->parent(), kTop, {kRightX, 104});
    ui.questProgressBar->value = 0;

    GameObject* reward = UiBuild::Node(s, "Reward", card, kTop, {0, 414}, {540, 50});
    wide(reward, kTop, {kRightX, 156});
    GameObject* coin = UiBuild::Node(s, "CoinIcon", reward, {0, 0.5f}, {0, 0}, {40, 40});
    SpriteImage(coin, UiSprites::Coin);
    ui.questRewardText = UiBuild::Label(s, "RewardText", reward, {0, 0.5f}, {54, 0}, {486, 44}, "",
                                        UiStyle::BodySize - 4, UiStyle::Gold, Text::Align::Left, true);

    // The coins a claimed quest paid, over the reward line.
    GameObject* paid = UiBuild::Node(s, "RewardUI", card, kTop, {0, 406}, {420, 66});
    wide(paid, kTop, {kRightX, 148});
    AddPanel(paid, UiStyle::Gold);
    ui.rewardText = UiBuild::Label(s, "Text", paid, kCentre, {0, 0}, {420, 66}, "", UiStyle::BodySize + 2,
                                   UiStyle::Card, Text::Align::Center, true);
    ui.rewardUI = paid;
    paid->SetActive(false);

    ui.acceptQuestBtn = MakeButton(s, "AcceptQuestBtn", card, kTop, {-UIManager::kQuestCloseX, 510},
                                   {250, 110}, "ACCEPT", UiStyle::Primary, UiStyle::ButtonSize - 8);
    ui.declineQuestBtn = MakeButton(s, "DeclineQuestBtn", card, kTop, {UIManager::kQuestCloseX, 510},
                                    {250, 110}, "CLOSE", UiStyle::Secondary, UiStyle::ButtonSize - 8);
    wide(ui.acceptQuestBtn->gameObject(), kTop, {kRightX - UIManager::kQuestCloseX, 254});
    wide(ui.declineQuestBtn->gameObject(), kTop, {kRightX + UIManager::kQuestCloseX, 254});
    ui.questBoard = board;
    board->SetActive(false);
}

}  // namespace

GameScreens::Built GameScreens::Build(Scene& scene) {
    Built built;
    GameObject* canvas = scene.CreateObject("MainCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    // The manager sits on the canvas itself, which is never hidden, so it hears every event.
    auto* ui = canvas->AddComponent<UIManager>();
    ui->mainCanvas = canvas;

    // Later siblings draw on top: play display, start screen, game over, upgrade, coins, the
    // services' controls, quest board, the services' panels, revive offer, video.
    PlayDisplay::Build(scene, canvas, *ui);
    BuildStartScreen(scene, canvas, *ui);
    BuildGameOver(scene, canvas, *ui);
    BuildUpgradeButton(scene, canvas, *ui);
    BuildHeader(scene, canvas, *ui);
    const ServicePanels::Controls controls = ServicePanels::BuildControls(scene, canvas, *ui);
    BuildQuestBoard(scene, canvas, *ui);
    PausePanel::Build(scene, canvas, *ui);  // under the settings, which open from it
    ServicePanels::BuildPanels(scene, canvas, *ui, controls);
    built.reviveOffer = ReviveOfferPanel::Build(scene, canvas, *ui);
    if (auto* settings = canvas->GetComponent<SettingsPanel>())
        AssistPanel::Build(scene, canvas, settings->card.Get());
    built.overlay = VideoOverlay::Build(scene, canvas);
    ui->BindControls();
    if (AssistOptions::Current().biggerText) AssistPanel::ScaleTexts(*canvas, AssistOptions::kTextScale);

    if (GameManager* gm = GameManager::Instance)
        if (!gm->fuhuo) gm->fuhuo = built.reviveOffer;

    built.canvas = canvas;
    built.ui = ui;
    return built;
}

}  // namespace vorna
