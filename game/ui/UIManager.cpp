/*
 * Drives the main interface: it switches between the start, game and game-over screens, runs the
 * quest board and keeps counters and bars current. Data comes in two ways: events subscribed in
 * OnEnable bring health, experience, quest and state changes, while Update polls coins, score and
 * quest time. Player input comes through the buttons bound in Start and through HandleKeys.
 * Routines animate the health flash and the experience bar, and expBarsRunning_ lets
 * ResultsArriving tell whether the results are still moving.
 */
#include "game/ui/UIManager.h"
#include "game/core/AssistOptions.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestManager.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/CountUp.h"
#include "game/ui/InputGuard.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VideoOverlay.h"
#include "game/world/CameraController.h"

namespace vorna {
namespace {

// An empty reference is passed over, so the screen methods can list their elements without testing
// each one.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// Asks for the state in the hierarchy, so a panel under a hidden parent does not count as shown
// and takes no keys.
bool Shown(const Ref<GameObject>& o) {
    GameObject* g = o.Get();
    return g && g->activeInHierarchy();
}

// For a button, shown also means usable: one that is visible but not interactable fails, so
// HandleKeys does not act on it.
bool Shown(const Ref<Button>& b) {
    return b && b->isActiveAndEnabled() && b->interactable;
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->text = s;
}

// A whole of zero or less would leave the slider without a range, so it becomes 0 to 1 with the
// value at 0, an empty bar.
void SetBar(const Ref<Slider>& bar, float value, float whole) {
    if (Slider* s = bar.Get()) {
        s->minValue = 0;
        s->maxValue = whole > 0 ? whole : 1;
        s->value = whole > 0 ? value : 0;
    }
}

// A level's full experience is its number times this step: with 250, level 3 takes 750. The same
// 250 applies when there is no GameManager.
std::int32_t ExperienceStep() {
    return GameManager::Instance ? GameManager::Instance->experienceUp : 250;
}

}  // namespace

void UIManager::Awake() {
    Instance = this;
}

void UIManager::OnDestroy() {
    // Clears the pointer only while it is still this object's, as another manager may have put
    // itself there in its Awake.
    if (Instance == this) Instance = nullptr;
}

void UIManager::OnDisable() {
    // Stopped routines never reach the decrement at the end of RunExpBar, so without this reset
    // ResultsArriving would stay true.
    expBarsRunning_ = 0;  // their routines stop with the object
}

// The events belong to the classes, not to instances, so subscribing works even before a
// QuestManager or a player exists. The handlers only forward to members.
void UIManager::OnEnable() {
    Listen(QuestManager::RenewQuestEvent, [this] { RenewQuestInfo(); });
    Listen(QuestManager::LoadQuestText, [this](const std::string& text) { UpdateQuestText(text); });
    Listen(QuestManager::UpdateCompleteIcon, [this](bool on) { UI_UpdateCompleteIcon(on); });
    Listen(QuestManager::UpdateNewIcon, [this](bool on) { UI_UpdateNewIcon(on); });
    Listen(GameManager::GameStateChanged,
           [this](GameState now, GameState before) { GameManager_GameStateChanged(now, before); });
    Listen(PlayerController::UpdateLife, [this](float hp, std::int32_t maxHP, float mp, std::int32_t maxMP) {
        UpdateHealthPoint(hp, maxHP, mp, maxMP);
    });
    Listen(PlayerController::PlusHP, [this](float hp, std::int32_t maxHP) { DoPlusEffect(hp, maxHP); });
    Listen(PlayerController::UpdateExpBar, [this](std::int32_t a, std::int32_t b, std::int32_t c,
                                                  std::int32_t d) { ShowExpBar(a, b, c, d); });
    Listen(SkillTreeController::AddImgSkill,
           [this](const std::string& sprite, std::int32_t index) { UIManager_AddImageSkill(sprite, index); });
    Listen(SkillTreeController::AddPlayerIcon,
           [this](const std::string& sprite) { UIManager_AddPlayerIcon(sprite); });
}

void UIManager::Start() {
    camController = CameraController::Instance.Get();
    // The normal fill colour is captured before a flash can change it, because PlusHPEffect
    // returns to this value.
    if (Slider* hp = HPImg.Get()) hpImgColor = hp->fillColor;
    // The revive panel is handed over only when the GameManager has none yet; one that is already
    // set is kept.
    if (GameManager* gm = GameManager::Instance)
        if (!gm->fuhuo && reviveOffer) gm->fuhuo = reviveOffer;
    BindControls();
    SetText(headQuestBoard, "new task\uFF01");

    SetShown(mainCanvas, true);
    SetShown(header, false);
    SetShown(title, false);
    SetShown(playBtn, false);
    SetShown(menuButtons, false);
    SetShown(charactersBtn, false);
    SetShown(settingsUI, false);
    ShowStartUI();
    // After a restart the manager may already have gone on to Playing before this first frame.
    if (GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing) ShowGameUI();
}

void UIManager::BindControls() {
    // Subscribing twice would make one press act twice, so a second call does nothing.
    if (bound_) return;
    bound_ = true;
    // Binds an object's Button to a member function. An element without an object or a Button is
    // left unbound. A press refused by InputGuard neither sounds nor acts.
    auto click = [this](GameObject* o, void (UIManager::*action)()) {
        if (!o) return;
        if (Button* b = o->GetComponent<Button>())
            b->onClick.Subscribe([this, action, b] {
                if (!InputGuard::Accepts(*b)) return;  // a stray tap on a panel just opened over play
                ButtonClickSound();
                (this->*action)();
            });
    };
    click(playBtn.Get(), &UIManager::StartGame);
    click(restartBtn.Get(), &UIManager::RestartGame);
    if (watchVideoBtn) click(watchVideoBtn->gameObject(), &UIManager::WatchReviveVideo);
    if (declineBtn) click(declineBtn->gameObject(), &UIManager::DeclineRevive);
    // The replay buttons raise an event instead of calling a member, so they are bound without the
    // helper above, and no click sound is played here.
    for (Button* b : {replayOfferBtn.Get(), replayResultBtn.Get()})
        if (b)
            b->onClick.Subscribe([b] {
                if (InputGuard::Accepts(*b)) WatchReplay.Raise();
            });
    click(questBtn.Get(), &UIManager::ShowQuestBoard);
    click(upgradeBtn.Get(), &UIManager::OpenSkillUpgrade);
    if (acceptQuestBtn) click(acceptQuestBtn->gameObject(), &UIManager::AcceptQuest);
    if (declineQuestBtn) click(declineQuestBtn->gameObject(), &UIManager::HideQuestBoard);
    // Skills act as the finger goes down: a hop game cannot wait for the release.
    if (Button* b = skillLeftBtn.Get()) b->onPointerDown.Subscribe([this] { DoSkillLeft(); });
    if (Button* b = skillRightBtn.Get()) b->onPointerDown.Subscribe([this] { DoSkillRight(); });
}

// [controls]

void UIManager::StartGame() {
    if (GameManager* gm = GameManager::Instance) gm->StartGame();
}

void UIManager::EndGame() {
    if (GameManager* gm = GameManager::Instance) gm->GameOver();
}

void UIManager::RestartGame() {
    // One restart per run: a second press during the delay would reload twice.
    if (Button* b = restartBtn ? restartBtn->GetComponent<Button>() : nullptr) b->interactable = false;
    if (GameManager* gm = GameManager::Instance) gm->RestartGame(0.2f);
}

void UIManager::OpenSkillUpgrade() {
    scene().LoadScene("SkillUpgrade");
}

// Both the finger press and the skill key end here; without a subscriber the request is dropped.
void UIManager::DoSkillLeft() {
    if (ActiveSkillLeft.HasSubscribers()) ActiveSkillLeft.Raise();
}

void UIManager::DoSkillRight() {
    if (ActiveSkillRight.HasSubscribers()) ActiveSkillRight.Raise();
}

void UIManager::WatchReviveVideo() {
    if (GameManager* gm = GameManager::Instance) gm->VideoResurrection();
}

void UIManager::DeclineRevive() {
    if (GameManager* gm = GameManager::Instance) gm->Death();
}

void UIManager::ButtonClickSound() {
    SoundService::Current().Play(SoundRole::ButtonClick);
}

// [quest board]

void UIManager::ShowQuestBoard() {
    QuestManager* q = QuestManager::Instance;
    SetShown(rewardUI, false);
    // A finished quest is paid out when the board opens. The reward is taken before RenewQuest is
    // called, and IsNewQuest is set so that the same opening goes on to offer the next quest.
    if (q && q->IsQuestComplete) {
        ShowRewardUI(q->Reward());
        q->RenewQuest();
        q->IsNewQuest = true;
        SetShown(newQuestIcon, true);
        if (acceptQuestBtn) acceptQuestBtn->gameObject()->SetActive(true);
        if (declineQuestBtn) declineQuestBtn->gameObject()->SetActive(true);
    }
    // Read after the block above, so a quest just renewed already counts as new. Accept is shown
    // only for a new quest, while the close control is always shown.
    const bool isNew = q && q->IsNewQuest;
    if (isNew) SetText(headQuestBoard, "new task!");
    if (acceptQuestBtn) acceptQuestBtn->gameObject()->SetActive(isNew);
    if (declineQuestBtn) {
        declineQuestBtn->gameObject()->SetActive(true);
        // Alone, the close control sits in the middle.
        if (auto* rt = declineQuestBtn->GetComponent<RectTransform>()) {
            rt->anchoredPosition.x = isNew ? kQuestCloseX : 0;
            // The wide layout has its own origin for the board, so the same offset is added to
            // kWideQuestRightX. When the control stands alone the offset is 0 and it sits at
            // exactly that x.
            if (rt->wide) rt->wide->anchoredPosition.x = kWideQuestRightX + rt->anchoredPosition.x;
        }
    }
    // Raised before the board is shown, so a subscriber can write the quest text before the player
    // sees the board.
    if (LoadNewQuestText.HasSubscribers()) LoadNewQuestText.Raise();
    RefreshQuestBoard();
    SetShown(questBoard, true);
}

void UIManager::AcceptQuest() {
    // The icons go only if the manager takes the quest; the board closes in either case.
    if (QuestManager* q = QuestManager::Instance; q && q->AcceptQuest()) {
        SetShown(newQuestIcon, false);
        SetShown(completeQuestIcon, false);
    }
    HideQuestBoard();
}

void UIManager::HideQuestBoard() {
    SetShown(questBoard, false);
}

void UIManager::RenewQuestInfo() {
    SetShown(newQuestIcon, true);
    SetShown(completeQuestIcon, false);
    SetText(headQuestBoard, "new task!");
}

void UIManager::UpdateQuestText(const std::string& text) {
    SetText(questText, text);
}

void UIManager::UI_UpdateNewIcon(bool isNew) {
    SetShown(newQuestIcon, isNew);
}

void UIManager::UI_UpdateCompleteIcon(bool isComplete) {
    SetShown(completeQuestIcon, isComplete);
}

void UIManager::ShowRewardUI(std::int32_t reward) {
    SetText(rewardText, "+" + std::to_string(reward) + " coins!");
    SetShown(rewardUI, true);
}

void UIManager::RefreshQuestBoard() {
    const QuestManager* q = QuestManager::Instance;
    const QuestController* quest = q ? q->CurrentQuest() : nullptr;
    // Without a quest the texts are emptied, so those of the previous quest do not linger, and 0
    // of 1 draws an empty bar.
    if (!quest) {
        SetText(questProgressText, "");
        SetText(questRewardText, "");
        SetBar(questProgressBar, 0, 1);
        return;
    }
    const std::int32_t target = q->CurrentTarget();
    if (quest->require == Require::All) {
        // Progress may run past the goal: 57 of 50 is shown as 50 / 50.
        const std::int32_t done = std::min(q->CurrentProgress(), target);
        SetText(questProgressText, std::to_string(done) + " / " + std::to_string(target));
        SetBar(questProgressBar, float(done), float(target));
    } else {
        // Other kinds of quest state their goal for a single run, so there is no running total to
        // show and the bar stays empty.
        SetText(questProgressText, "goal " + std::to_string(target) + " in one run");
        SetBar(questProgressBar, 0, float(target));
    }
    // The upper figure is one below maxCoinReward, but never less than the minimum: 10 and 20 read
    // "10 - 19", 10 and 10 read "10 - 10".
    const std::int32_t most = std::max(q->minCoinReward, q->maxCoinReward - 1);
    SetText(questRewardText,
            "Reward: " + std::to_string(q->minCoinReward) + " - " + std::to_string(most) + " coins");
}

std::string UIManager::QuestTimeText(std::chrono::milliseconds remain) {
    // 3,725,000 ms are 3725 seconds and read 1:2:5, without leading zeros; 90,061 seconds read
    // 25:1:1. A time already past counts as 0.
    const std::int64_t total = std::max<std::int64_t>(0, remain.count() / 1000);
    // Whole hours: a quest may last up to a year, and a day more must not read as nothing.
    return "the remaining time: " + std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) +
           ":" + std::to_string(total % 60);
}

// [screens]

void UIManager::ShowStartUI() {
    // The screen methods switch elements one by one, so a new element needs its own line in each
    // screen that should show or hide it.
    SetShown(header, true);
    SetShown(title, true);
    SetShown(playBtn, true);
    SetShown(restartBtn, false);
    SetShown(menuButtons, true);
    SetShown(charactersBtn, true);
    SetShown(upgradeBtn, true);
    SetShown(questBtn, true);
    SetShown(questBoard, false);
    SetShown(topGroup, false);
    SetShown(botGroup, false);
    SetShown(playerBoard, false);
    SetShown(settingsUI, false);
    SetShown(recordDistanceImg, false);
    SetShown(recordStreakImg, false);
    SetShown(recordXPImg, false);
    // Raised last, so subscribers find the elements already switched.
    if (ScreenShown.HasSubscribers()) ScreenShown.Raise(Screen::Start);
}

void UIManager::ShowGameUI() {
    SetShown(header, true);
    SetShown(title, false);
    SetShown(playBtn, false);
    SetShown(menuButtons, false);
    SetShown(charactersBtn, false);
    SetShown(upgradeBtn, false);
    SetShown(questBtn, false);
    SetShown(questBoard, false);
    SetShown(topGroup, true);
    SetShown(botGroup, true);
    SetShown(recordDistanceImg, false);
    SetShown(recordStreakImg, false);
    SetShown(recordXPImg, false);
    // The bars start from the character's state; the drain keeps them up to date.
    if (PlayerController* p = PlayerController::ins)
        UpdateHealthPoint(p->CurrentHP, p->MaxHP, p->CurrentMP, p->MaxMP);
    // Written at once instead of waiting for the next Update, so the screen does not open with old
    // figures.
    RefreshNumbers();
    if (ScreenShown.HasSubscribers()) ScreenShown.Raise(Screen::Game);
}

void UIManager::ShowGameOverUI() {
    SetShown(header, true);
    SetShown(title, false);
    SetShown(playBtn, false);
    SetShown(restartBtn, true);
    // RestartGame switches this button off after a press; the next result needs it working again.
    if (Button* b = restartBtn ? restartBtn->GetComponent<Button>() : nullptr) b->interactable = true;
    SetShown(menuButtons, true);
    SetShown(charactersBtn, true);
    SetShown(upgradeBtn, true);
    SetShown(questBtn, true);
    SetShown(questBoard, false);
    SetShown(topGroup, false);
    SetShown(botGroup, false);
    SetShown(playerBoard, true);
    SetShown(settingsUI, false);
    SetShown(assistedMark, AssistOptions::Current().AnyOn());
    if (ScoreManager* s = ScoreManager::Instance) {
        // Each figure counts up in its turn (the row order is the delay's).
        const std::int64_t figures[] = {s->Distance, s->Exp, s->Streak};
        const Ref<Text>* texts[] = {&runDistanceText, &runXPText, &runStreakText};
        for (int i = 0; i < 3; ++i) {
            Text* t = texts[i]->Get();
            if (!t) continue;
            // With a CountUp the rows start after kCountDelay plus 0, 1 and 2 times kCountStagger.
            // Without one the final figure is written straight away.
            if (auto* count = t->gameObject()->GetComponent<CountUp>())
                count->Run(figures[i], kCountDelay + kCountStagger * float(i));
            else
                t->text = std::to_string(figures[i]);
        }
        // Praise where the run earned it; a run of no rows gets the one thing to try.
        const bool record = s->IsNewHighDis || s->IsNewHighExp || s->IsNewHighStr;
        // The missing rows are tested before the record, so a run with Distance 0 gets the hint
        // even if another figure was a new best.
        SetText(resultsLineText, s->Distance <= 0 ? "No rows yet: tap left or right to hop!"
                                 : record         ? "A new best! Here is how you did:"
                                                  : "Nice hopping! Here is how you did:");
        if (Text* line = resultsLineText.Get()) line->color = UiStyle::TextMuted;
        SetText(bestDistanceText, std::to_string(s->HighDistance));
        SetText(bestXPText, std::to_string(s->HighExp));
        SetText(bestStreakText, std::to_string(s->HighStreak));
        SetShown(recordDistanceImg, s->IsNewHighDis);
        SetShown(recordXPImg, s->IsNewHighExp);
        SetShown(recordStreakImg, s->IsNewHighStr);
    }
    // Where the character stands; a running experience animation takes over from here.
    if (PlayerController* p = PlayerController::ins) {
        // Level 3 with a step of 250 makes 750 the whole; a CurrentXP of 900 is then cut to 750
        // and reads "750 / 750".
        const float whole = float(p->Level) * float(ExperienceStep());
        SetText(levelText, "grade " + std::to_string(p->Level));
        // At the top level experience goes on gathering; the bar still shows one level's size.
        const std::int32_t shown = std::min(p->CurrentXP, std::int32_t(whole));
        SetText(currentXPText, std::to_string(shown) + " / " + std::to_string(int(whole)));
        SetBar(expBar, float(shown), whole);
    }
    if (ScreenShown.HasSubscribers()) ScreenShown.Raise(Screen::GameOver);
}

// [events]

void UIManager::GameManager_GameStateChanged(GameState newState, GameState /*oldState*/) {
    // The results come after a delay, through a routine, while the game screen opens at once.
    // Other states change nothing here.
    if (newState == GameState::GameOver)
        StartRoutine(ShowGameOverLater());
    else if (newState == GameState::Playing)
        ShowGameUI();
}

Routine UIManager::ShowGameOverLater() {
    co_await Wait::Seconds(gameOverDelay);
    ShowGameOverUI();
}

void UIManager::UpdateHealthPoint(float hpPlayer, std::int32_t maxHP, float mpPlayer, std::int32_t maxMP) {
    // A maximum of 0 is allowed; SetBar then draws an empty bar.
    SetBar(HPImg, hpPlayer, float(maxHP));
    SetBar(MPImg, mpPlayer, float(maxMP));
}

void UIManager::UIManager_AddImageSkill(const std::string& spriteSkill, std::int32_t index) {
    // Index 0 is the left button and 1 the right; another index has no button here and is ignored.
    if (index != 0 && index != 1) return;
    // An empty name leaves the button's present picture alone.
    if (spriteSkill.empty()) {
        Log::Info("miss spriteSkill");
        return;
    }
    Image* image = (index == 0 ? skillLImg : skillRImg).Get();
    if (!image) return;
    image->sprite = spriteSkill;
    // White shows the sprite in its own colours, without a tint left from the empty slot.
    image->color = Color::White();
    if (index == 1) {
        // The right button comes alive once a skill sits on it.
        if (Button* b = skillRightBtn.Get()) {
            b->color = UiStyle::Secondary;
            if (Transform* name = b->transform().Find("Name"))
                if (Text* t = name->gameObject().GetComponent<Text>()) t->color = UiStyle::TextLight;
        }
        SetText(skillRHint, "tap to cast");
    }
}

void UIManager::UIManager_AddPlayerIcon(const std::string& sprite) {
    if (Image* image = playerIconImg.Get()) {
        image->sprite = sprite;
        image->color = Color::White();
        image->gameObject()->SetActive(true);
    }
}

void UIManager::DoPlusEffect(float hpPlayer, std::int32_t maxHP) {
    StartRoutine(PlusHPEffect(hpPlayer, maxHP));
}

namespace {
// A wait counted down by the frame time, as the flash wants it.
Routine WaitGameSeconds(float seconds) {
    // Ends on the first frame that uses up the time, so it can run over by up to one frame. While
    // the frame time is 0 it does not advance.
    for (float left = seconds; left > 0; left -= Time::deltaTime()) co_await Wait::Frame();
}
}  // namespace

Routine UIManager::PlusHPEffect(float hpPlayer, std::int32_t maxHP) {
    // The value is set before the reduced-motion test, so those players still see the new health
    // and miss only the flash.
    SetBar(HPImg, hpPlayer, float(maxHP));
    if (AssistOptions::Current().reducedMotion) co_return;
    const Color flash = Color::Lerp(hpImgColor, Color::White(), 0.5f);
    // Three flashes of 0.1 seconds lit and 0.1 seconds normal, about 0.6 seconds in all. The
    // slider is fetched again after each wait because it may be gone by then.
    for (int i = 0; i < 3; ++i) {
        co_await WaitGameSeconds(0.1f);
        if (Slider* s = HPImg.Get()) s->fillColor = flash;
        co_await WaitGameSeconds(0.1f);
        // Returns to the colour saved in Start, not to one read from the bar, so two overlapping
        // effects still end on the normal colour.
        if (Slider* s = HPImg.Get()) s->fillColor = hpImgColor;
        co_await Wait::Frame();
    }
}

void UIManager::ShowExpBar(std::int32_t minLevel, std::int32_t maxLevel, std::int32_t startExp,
                           std::int32_t endExp) {
    // Counted here and not inside the routine, so ResultsArriving is already true while the
    // routine waits for the board. RunExpBar takes the count back at its end.
    ++expBarsRunning_;
    StartRoutine(RunExpBar(minLevel, maxLevel, startExp, endExp));
}

// True while an experience bar is pending or running, or while one of the three run figures is
// still counting. A figure without a CountUp is written at once and never delays the answer.
bool UIManager::ResultsArriving() const {
    if (expBarsRunning_ > 0) return true;
    for (const Ref<Text>* t : {&runDistanceText, &runXPText, &runStreakText})
        if (const Text* text = t->Get())
            if (const auto* count = text->gameObject()->GetComponent<CountUp>(); count && !count->Done())
                return true;
    return false;
}

// Fills the bar level by level. With a step of 250, going from level 2 at 400 to level 3 at 100
// first fills 400 to 500 of 500, then changes the grade to 3 and fills 0 to 100 of 750. startExp
// counts within minLevel and endExp within maxLevel.
Routine UIManager::RunExpBar(std::int32_t minLevel, std::int32_t maxLevel, std::int32_t startExp,
                             std::int32_t endExp) {
    // The results board appears only after the game-over delay, so the animation holds until there
    // is something to see.
    co_await Wait::Until([this] { return Shown(playerBoard); });
    const float e = float(ExperienceStep());
    // The last frame of a level overshoots by up to a frame's fill; the bar shows the level full.
    auto showProgress = [this](float shown, float whole) {
        shown = std::min(shown, whole);
        SetBar(expBar, shown, whole);
        SetText(currentXPText, std::to_string(int(shown)) + " / " + std::to_string(int(whole)));
    };
    SetText(levelText, "grade " + std::to_string(minLevel));
    float step = float(minLevel) * e;
    float shown = float(startExp);
    showProgress(shown, step);
    // The speed is 0.7 of the level's size per second, so filling a whole level takes about 1.4
    // seconds whatever its number.
    float speed = 0.7f * step;
    while (minLevel < maxLevel) {
        // A level with nothing to fill (no experience step) would never end.
        if (step <= 0) break;
        while (shown < step) {
            shown += Time::deltaTime() * speed;
            showProgress(shown, float(minLevel) * e);
            co_await Wait::Frame();
        }
        ++minLevel;
        // What the last frame added beyond the full level is dropped; the next level starts from
        // 0.
        shown = 0;
        step = float(minLevel) * e;
        SetText(levelText, "grade " + std::to_string(minLevel));
        speed = 0.7f * step;
        co_await Wait::Frame();
    }
    // With a step of 0 the speed would be 0 too and the loop below would never reach endExp, so
    // the fill is skipped and only the final values are written.
    if (minLevel == maxLevel && e > 0) {
        speed = 0.7f * float(maxLevel) * e;
        while (shown < float(endExp)) {
            shown += Time::deltaTime() * speed;
            // Held at endExp, so the last frame does not show more than was earned.
            showProgress(std::min(shown, float(endExp)), float(maxLevel) * e);
            co_await Wait::Frame();
        }
        ++minLevel;
        co_await Wait::Frame();
    }
    // Writes the exact end values on each path, including the one that left the level loop early.
    // Only then is the routine counted as finished.
    showProgress(float(endExp), float(maxLevel) * e);
    --expBarsRunning_;
}

// [every frame]

void UIManager::Update() {
    RefreshNumbers();
    HandleKeys();
}

// Reads the managers directly, so the figures need no event to stay current. A manager that is
// absent leaves its texts as they are.
void UIManager::RefreshNumbers() {
    if (CoinManager* c = CoinManager::Instance) SetText(coinText, std::to_string(c->Coins()));
    if (ScoreManager* s = ScoreManager::Instance) {
        SetText(distanceText, std::to_string(s->Distance));
        SetText(xpText, std::to_string(s->Exp));
        SetText(streakText, std::to_string(s->Streak));
    }
    // While a quest is running its remaining time replaces the heading on each frame, so a "new
    // task!" written elsewhere lasts only while no quest is enabled.
    if (QuestManager* q = QuestManager::Instance; q && q->IsQuestEnable)
        SetText(headQuestBoard, QuestTimeText(q->TimeRemain));
}

// Keys go to one layer at a time, from the top: video, open panel, revive offer, quest board, then
// the screen itself. Each layer returns, so a key meant for it does not also start a run or cast a
// skill below.
void UIManager::HandleKeys() {
    const bool confirm = Input::GetKeyDown(Key::Confirm), back = Input::GetKeyDown(Key::Back);
    const bool left = Input::GetKeyDown(Key::SkillLeft), right = Input::GetKeyDown(Key::SkillRight);
    if (!confirm && !back && !left && !right) return;
    // The topmost visible control takes the key; a back key it takes does nothing more (the
    // ad bridge forwards only a back key that no screen used).
    if (VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) {
        // Back closes the video; the other keys are swallowed while it plays.
        if (back) {
            Input::UseKey(Key::Back);
            // The close control's own click is preferred, so a key does the same as a tap. Close()
            // is called directly only while that control is not active.
            if (Button* b = v->closeBtn.Get(); b && b->isActiveAndEnabled())
                b->Click();
            else
                v->Close();
        }
        return;
    }
    // An open panel takes the keys itself (back closes it).
    if (ModalPanel::AnyOpen()) return;
    if (Shown(reviveOffer)) {
        // Confirm asks for the video and back declines, each only while its control can be used. A
        // back key that finds no usable decline control is not marked as used.
        if (confirm && Shown(watchVideoBtn)) {
            watchVideoBtn->Click();
        } else if (back && Shown(declineBtn)) {
            Input::UseKey(Key::Back);
            declineBtn->Click();
        }
        return;
    }
    if (Shown(questBoard)) {
        if (back) Input::UseKey(Key::Back);
        // Confirm accepts a quest on offer and otherwise closes the board; back on its own closes
        // it without accepting.
        if (confirm && Shown(acceptQuestBtn))
            acceptQuestBtn->Click();
        else if (confirm || back)
            HideQuestBoard();
        return;
    }
    // Play is tried before restart, so a single confirm starts at most one of them. A back key
    // that gets this far is not marked as used, which leaves it to the ad bridge.
    if (confirm) {
        Button* play = playBtn ? playBtn->GetComponent<Button>() : nullptr;
        Button* restart = restartBtn ? restartBtn->GetComponent<Button>() : nullptr;
        if (play && play->isActiveAndEnabled())
            play->Click();
        else if (restart && restart->isActiveAndEnabled())
            restart->Click();
    }
    // Two separate tests, so both skills can be cast in the same frame. The cast is called
    // directly because these buttons act on the press, not on a click.
    if (left && Shown(skillLeftBtn)) DoSkillLeft();
    if (right && Shown(skillRightBtn)) DoSkillRight();
}

}  // namespace vorna
