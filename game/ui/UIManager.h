#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"
#include "game/core/GameState.h"
#include "game/core/UiEvents.h"

namespace vorna {

class Button;
class CameraController;
class GameObject;
class Slider;
class Text;
class Image;

// Drives the screens of the main scene: the start screen, the play display, the revive offer
// and the game-over screen. It follows the game state and the player's events, refreshes the
// numbers every frame, and maps the keys onto the visible controls.
class UIManager : public Behaviour {
public:
    static inline WorldSlot<UIManager*> Instance;
    /// The skill buttons and the quest board raise the events that the rules hear (UiEvents).
    static inline WorldEvent<>& ActiveSkillLeft = UiEvents::ActiveSkillLeft;
    static inline WorldEvent<>& ActiveSkillRight = UiEvents::ActiveSkillRight;
    static inline WorldEvent<>& LoadNewQuestText = UiEvents::LoadNewQuestText;
    /// The screens; ScreenShown is raised after one was switched on, so the panels of the
    /// mobile services (each in its own behaviour) follow the same table.
    enum class Screen { Start, Game, GameOver };
    static inline WorldEvent<Screen> ScreenShown;
    /// A WATCH control asked for the replay of how the run ended.
    static inline WorldEvent<> WatchReplay;

    // Screens and groups.
    Ref<GameObject> mainCanvas, header, title, playBtn, restartBtn, menuButtons, upgradeBtn, questBtn,
        questBoard;
    Ref<GameObject> charactersBtn;
    /// Where PLAY hangs from the top of the start screen.
    static constexpr float kPlayY = 752;
    /// Landscape, from the screen's middle: the centre of PLAY and PLAY AGAIN (MAIN MENU under it),
    /// of the row of HEROES, QUESTS and UPGRADE, and the top of the results card.
    /// The results card's top, and the top of its grade and bar within it (the day's result card
    /// takes their place).
    static constexpr float kResultsTop = 150, kLevelTop = 424;
    static constexpr float kWidePlayY = -150, kWideRowY = 150, kWideResultsTop = -315;
    /// The results' rows count up one after another: when the first starts, how far apart, how long.
    static constexpr float kCountDelay = 0.2f, kCountStagger = 0.35f, kCountSeconds = 0.8f;
    /// The line under the results' heading: it fits the run, and says so when the experience doubled.
    Ref<Text> resultsLineText;
    /// True while the results still arrive: the rows counting up, the experience bar filling. A
    /// panel that would cover them waits.
    bool ResultsArriving() const;  // HEROES, in the row along the bottom
    Ref<GameObject> topGroup, botGroup, playerBoard, settingsUI;
    /// The revive offer and the simulated video (the overlay has its own behaviour).
    Ref<GameObject> reviveOffer;
    Ref<Button> watchVideoBtn, declineBtn, skillLeftBtn, skillRightBtn;
    /// The WATCH controls of the revive offer and the results.
    Ref<Button> replayOfferBtn, replayResultBtn;
    // Numbers.
    Ref<Text> coinText, distanceText, streakText, xpText;
    Ref<Text> runDistanceText, runStreakText, runXPText;
    Ref<Text> bestDistanceText, bestStreakText, bestXPText, levelText, currentXPText;
    Ref<GameObject> recordDistanceImg, recordStreakImg, recordXPImg;
    /// Shown on the results of a run played with assist options.
    Ref<GameObject> assistedMark;
    Ref<Image> skillLImg, skillRImg, playerIconImg;
    /// The line under the right skill button: what it does once a skill sits on it.
    Ref<Text> skillRHint;
    /// The hit-point, mana and experience bars.
    Ref<Slider> HPImg, MPImg, expBar;
    // The quest board: its heading (the timer of an accepted quest), the sentence, progress and
    // reward lines, the claimed-reward banner, the badges of the quest button and its controls.
    Ref<Text> headQuestBoard, questText, questProgressText, questRewardText, rewardText;
    Ref<Slider> questProgressBar;
    Ref<GameObject> newQuestIcon, completeQuestIcon, rewardUI;
    Ref<Button> acceptQuestBtn, declineQuestBtn;
    /// Where the close control of the quest board stands beside the accept control (centre: 0).
    static constexpr float kQuestCloseX = 140;
    /// Landscape: the quest board's card is wide, the quest on its left half, the progress, the
    /// reward and the controls on its right; this is the right half's middle, from the left edge.
    static constexpr float kWideQuestRightX = 860;

    Ref<CameraController> camController;
    Color hpImgColor = Color::White();
    /// Seconds between the end of a run and the game-over screen (game time).
    float gameOverDelay = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The controls.
    void StartGame();
    void EndGame();
    void RestartGame();
    /// Leaves for the skill-upgrade scene.
    void OpenSkillUpgrade();
    void DoSkillLeft();
    void DoSkillRight();
    /// The revive offer: watch a video to go on, or give up the run.
    void WatchReviveVideo();
    void DeclineRevive();
    void ButtonClickSound();
    /// Opens the quest board; a completed quest pays its reward and a new one is drawn.
    void ShowQuestBoard();
    /// Accepts a new quest (an accepted one stays as it is) and closes the board.
    void AcceptQuest();
    void HideQuestBoard();

    // The screens.
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();

    // Event handlers.
    void GameManager_GameStateChanged(GameState newState, GameState oldState);
    void UpdateHealthPoint(float hpPlayer, std::int32_t maxHP, float mpPlayer, std::int32_t maxMP);
    void DoPlusEffect(float hpPlayer, std::int32_t maxHP);
    void ShowExpBar(std::int32_t minLevel, std::int32_t maxLevel, std::int32_t startExp, std::int32_t endExp);
    /// The skill tree created a skill with a button: index 0 the left (back hop) button, 1 the
    /// right (skill) button; other indexes are ignored, an empty sprite is logged.
    void UIManager_AddImageSkill(const std::string& spriteSkill, std::int32_t index);
    void UIManager_AddPlayerIcon(const std::string& sprite);
    /// An accepted quest expired and a new one was drawn.
    void RenewQuestInfo();
    void UpdateQuestText(const std::string& text);
    void UI_UpdateNewIcon(bool isNew);
    void UI_UpdateCompleteIcon(bool isComplete);
    /// Shows the coins a quest paid (the quest manager has already added them to the balance).
    void ShowRewardUI(std::int32_t reward);

    /// "the remaining time: " + hours:minutes:seconds, without leading zeros.
    static std::string QuestTimeText(std::chrono::milliseconds remain);

    /// Wires the buttons' click events to the controls (the screen builder calls it).
    void BindControls();

private:
    Routine ShowGameOverLater();
    Routine PlusHPEffect(float hpPlayer, std::int32_t maxHP);
    Routine RunExpBar(std::int32_t minLevel, std::int32_t maxLevel, std::int32_t startExp,
                      std::int32_t endExp);
    int expBarsRunning_ = 0;  // experience animations started and not yet at their end
    void HandleKeys();
    void RefreshNumbers();
    void RefreshQuestBoard();
    bool bound_ = false;
};

}  // namespace vorna
