#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneHash.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/BotPlayer.h"
#include "game/core/SoundService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/ServiceInbox.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/DeathReplay.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/DailyRewardService.h"
#include "game/services/GameServicesReporter.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/HitEffects.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"
#include "game/ui/WatchForCoinsPanel.h"
#include "support/CapturingShareService.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// A phone's ad service: the answer to a video comes back through the inbox two seconds after it
// was asked for, as from the device's own thread.
struct DeviceAds final : AdService {
    std::vector<int> asked;
    int answerIn = -1, id = 0;
    void Call(const std::string& method, const std::vector<int>& args) override {
        if (method != "ShowVideoAD") return;
        asked.push_back(args.at(0));
        id = args.at(0);
        answerIn = 120;
    }
    void Frame() {
        if (answerIn >= 0 && answerIn-- == 0)
            ServiceInbox::Post(AndroidAdBridge::kObjectName, "VideoHandleAds", std::to_string(id));
    }
};

// The shipped main scene played through its input, each frame recorded as the runner does.
class DeathReplayRun : public ShippedSceneFixture {
protected:
    DeathReplayRun() : ShippedSceneFixture(false) {}
    void TearDown() override {
        DeathReplay::Instance().Finish();
        AdService::Install(nullptr);
        SoundService::Install(nullptr);
        ServiceInbox::Clear();
        ShippedSceneFixture::TearDown();
    }
    void Play() {
        DeathReplay::Instance().Record(kStep, Input::Pending());
        DeathReplay::Instance().DeliverServices();
        Step();
        if (device) device->Frame();
    }
    // Plays from the start screen until the run has ended `ends` times (each end is a revive
    // offer), with the bot's taps; it takes the revive video at the first offer when `revive`.
    bool PlayUntilTheEnd(std::uint64_t runSeed, bool bot = true, int ends = 1,
                         const std::function<void(int frame)>& before = {}) {
        Random::Game().Seed(runSeed);
        Random::Looks().Seed(runSeed ^ 0x9E3779B97F4A7C15ull);
        scene->LoadSceneNow("Main");
        if (bot) {
            BotPlayer& b = BotPlayer::Install(*scene, runSeed);
            b.slip = 0.1f;  // careless: its runs end
            b.reviveChance = ends > 1 ? 1.0f : 0.0f;
            b.maxRevivesPerRun = ends - 1;
        }
        long long lastEnd = -1;
        int seen = 0;
        for (int i = 0; i < 60 * 240; ++i) {
            if (i == 30) Input::Pending().PressKey(Key::Confirm);  // the play control
            if (before) before(i);
            Play();
            const long long end = DeathReplay::Instance().EndFrame();
            if (end != lastEnd) {
                lastEnd = end;
                ++seen;
            }
            if (seen == ends && Time::timeScale() == 0) return true;
        }
        return false;
    }
    // The folder as it stands once the writer has put down what it holds.
    static std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
        FileWriter::Flush();
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::string bytes;
            Storage::ReadFile(e.path(), bytes);
            out[e.path().lexically_relative(dir).string()] = bytes;
        }
        return out;
    }
    // Watches the replay to its end, as the player would (one picture each 60th of a second).
    int Watch() {
        DeathReplay& r = DeathReplay::Instance();
        UIManager::WatchReplay.Raise();
        EXPECT_TRUE(r.Requested());
        EXPECT_TRUE(r.Start());
        int pictures = 0;
        while (r.Frame(kStep, InputFrame{})) ++pictures;
        return pictures;
    }
    void NewScene() {
        scene.reset();
        Time::Reset();
        Input::Reset();
        scene = std::make_unique<Scene>();
        GameManager::isRestart = false;
    }

    DeviceAds* device = nullptr;
};

// The replay shows the run's last seconds from the run's own simulation: it reaches the end at
// the same frame, tells the same cause, and leaves the paused game and the data folder as they
// were, byte for byte.
TEST_F(DeathReplayRun, ReplayEndsAsTheRunDidAndChangesNothingThatLasts) {
    ASSERT_TRUE(PlayUntilTheEnd(3));
    DeathReplay& r = DeathReplay::Instance();
    ASSERT_FALSE(r.End().name.empty());
    const auto before = Files(dataDir);
    ASSERT_FALSE(before.empty());
    const std::uint64_t hash = SceneHash::Of(*scene);
    const double clock = Time::time();
    GameManager* gm = GameManager::Instance;

    const int pictures = Watch();
    EXPECT_EQ(r.ReplayedEnd(), r.End());
    EXPECT_EQ((long long)r.SimulatedFrames(), r.EndFrame());
    // Five seconds at half speed, then the last picture held.
    EXPECT_NEAR(pictures * kStep,
                DeathReplay::kShownSeconds / DeathReplay::kSpeed + DeathReplay::kHoldSeconds, 0.2);

    EXPECT_EQ(Files(dataDir), before);
    EXPECT_EQ(SceneHash::Of(*scene), hash);
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(Scene::Active(), scene.get());
    EXPECT_EQ(GameManager::Instance, gm);
    // The paused game goes on as before: declining ends the run as usual.
    gm->Death();
    StepFrames(90);
    EXPECT_EQ(gm->GameState(), GameState::GameOver);
}

TEST_F(DeathReplayRun, ATapSkipsTheReplay) {
    ASSERT_TRUE(PlayUntilTheEnd(4));
    DeathReplay& r = DeathReplay::Instance();
    const std::uint64_t hash = SceneHash::Of(*scene);
    r.Request();
    ASSERT_TRUE(r.Start());
    EXPECT_TRUE(r.Frame(kStep, InputFrame{}));
    InputFrame tap;
    tap.AddTouch(0, TouchPhase::Began, {360, 640});
    EXPECT_FALSE(r.Frame(kStep, tap));
    EXPECT_FALSE(r.Running());
    EXPECT_EQ(SceneHash::Of(*scene), hash);
}

// Over runs that end in different ways (the bot's runs, and one where nobody hops), the replay
// reaches the end at the same frame and names what ended each one as the run did.
TEST_F(DeathReplayRun, TheReplayShowsTheRightCauseForEachWayARunEnds) {
    std::set<std::string> seen;
    for (std::uint64_t s = 0; s <= 30; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        NewScene();
        if (!PlayUntilTheEnd(s, s > 0)) continue;
        DeathReplay& r = DeathReplay::Instance();
        Watch();
        EXPECT_EQ(r.ReplayedEnd(), r.End());
        EXPECT_EQ((long long)r.SimulatedFrames(), r.EndFrame());
        seen.insert(r.End().name);
    }
    std::string list;
    for (const auto& c : seen) list += c + "; ";
    for (const char* cause : {"Hit points ran out", "Lance", "Thorny pit"})
        EXPECT_TRUE(seen.count(cause)) << list;
    EXPECT_TRUE(seen.count("Claw") || seen.count("Skull")) << "an enemy ended a run: " << list;
    std::printf("causes seen: %s\n", list.c_str());
}

// At the end of the replay what ended the run stands in the ring laid on the board, and a tag
// with its name points at it from above, on the screen; the card under the board gives way to it.
TEST_F(DeathReplayRun, TheCauseStandsInItsRingUnderATagWithItsName) {
    for (std::uint64_t s : {0, 1}) {  // nobody hops: the drain ends it; the bot falls into a pit
        SCOPED_TRACE("seed " + std::to_string(s));
        NewScene();
        ASSERT_TRUE(PlayUntilTheEnd(s, s > 0));
        DeathReplay& r = DeathReplay::Instance();
        UIManager::WatchReplay.Raise();
        ASSERT_TRUE(r.Start());
        while ((long long)r.SimulatedFrames() < r.EndFrame()) ASSERT_TRUE(r.Frame(kStep, InputFrame{}));
        Scene& shown = *r.Shown();
        GameObject* ring = shown.Find("CauseRing");
        GameObject* tag = shown.Find("CauseTag");
        ASSERT_TRUE(ring && tag);
        ASSERT_TRUE(ring->activeInHierarchy() && tag->activeInHierarchy());
        const PlayerController* p = PlayerController::ins;
        ASSERT_NE(p, nullptr);
        // The drain rings the character itself; a pit stands under it.
        EXPECT_NEAR(ring->transform.position().x, p->transform().position().x,
                    0.75f * GameManager::SizeSquare);
        EXPECT_NEAR(ring->transform.position().z, p->transform().position().z,
                    0.75f * GameManager::SizeSquare);
        const Text* name = tag->transform.Find("Pill")->gameObject().GetComponent<Text>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, r.End().name);
        const Rect at = tag->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.w <= Input::screenWidth() &&
                    at.y + at.h <= Input::screenHeight())
            << at.x << "," << at.y << " " << at.w << "x" << at.h;
        const Transform* card = tag->parent()->transform.Find("ReplayCard");
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->gameObject().activeSelf());
        r.Finish();
    }
}

// A run that died, was revived by a video and died again replays its second death, with the
// desktop's video and with a phone's whose answer comes through the inbox: the answer reaches the
// replayed run at the frame it reached the played one, and the replay asks no ad service.
TEST_F(DeathReplayRun, ARevivedRunReplaysItsSecondDeath) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        DeviceAds ads;
        device = phone ? &ads : nullptr;
        AdService::Install(device);
        int checked = 0;
        for (std::uint64_t s = 1; s <= 12 && checked < 3; ++s) {
            SCOPED_TRACE("seed " + std::to_string(s));
            NewScene();
            if (!PlayUntilTheEnd(s, true, 2)) continue;
            DeathReplay& r = DeathReplay::Instance();
            ASSERT_EQ(BotPlayer::Instance->revives(), 1);
            const std::size_t asked = phone ? ads.asked.size() : SimulatedAdService::Default().calls.size();
            ASSERT_GE(asked, 1u);
            Watch();
            EXPECT_EQ(r.ReplayedEnd(), r.End());
            EXPECT_EQ((long long)r.SimulatedFrames(), r.EndFrame());
            EXPECT_EQ(phone ? ads.asked.size() : SimulatedAdService::Default().calls.size(), asked);
            ++checked;
        }
        EXPECT_EQ(checked, 3);
    }
}

// A gift collected on the start screen, before the run: its reward screen and coins are part of
// the replayed run as they were of the played one, and the paused game keeps the one gift it paid.
TEST_F(DeathReplayRun, AGiftBeforeTheRunReplays) {
    for (std::uint64_t s : {3, 4, 5}) {
        SCOPED_TRACE("seed " + std::to_string(s));
        if (s != 3) {  // a launch of its own, with a data folder of its own
            TearDown();
            SetUp();
        }
        std::int32_t coinsAtStart = 0;
        const bool ended = PlayUntilTheEnd(s, true, 1, [&](int frame) {
            if (frame == 0) coinsAtStart = CoinManager::Instance->Coins();
            if (frame == 60 * 7) Input::Pending().PressKey(Key::Back);  // closes the reward screen
            if (frame != 10 && frame != 11) return;
            GameObject* b = Find("DailyRewardBtn");  // the start screen's gift
            ASSERT_TRUE(b && b->activeInHierarchy());
            const Rect rect = b->GetComponent<RectTransform>()->ScreenRect();
            Input::Pending().AddTouch(0, frame == 10 ? TouchPhase::Began : TouchPhase::Ended,
                                      {rect.x + rect.w / 2, rect.y + rect.h / 2});
        });
        if (!ended) continue;
        DeathReplay& r = DeathReplay::Instance();
        ASSERT_GT(r.End().coins, coinsAtStart) << "the gift paid";
        const auto files = Files(dataDir);
        const std::int32_t coins = CoinManager::Instance->Coins();
        Watch();
        EXPECT_EQ(r.ReplayedEnd(), r.End());
        EXPECT_EQ(CoinManager::Instance->Coins(), coins);
        EXPECT_FALSE(DailyRewardService::Current().CanReward()) << "the paused game's gift stays taken";
        EXPECT_EQ(Files(dataDir), files);
    }
}

// The replay is watched in silence: the player's sound service hears nothing of the replayed
// run (no hops, no game-over clip) and its music is not started or stopped.
TEST_F(DeathReplayRun, TheReplayIsSilent) {
    NullSoundService sound;
    SoundService::Install(&sound);
    ASSERT_TRUE(PlayUntilTheEnd(5));
    ASSERT_GT(sound.Count(SoundRole::Jump), 0);
    const auto counts = sound.counts;
    const bool music = sound.musicPlaying;
    sound.musicPlaying = !music;  // what the front end did since: the replay must leave it
    Watch();
    EXPECT_EQ(sound.counts, counts);
    EXPECT_EQ(sound.musicPlaying, !music);
    EXPECT_EQ(&SoundService::Current(), &sound);
}

// WATCH WHAT HIT ME steps a world of its own: every single instance, flag and service of the
// paused game reads as it did before, the screens' panels among them.
TEST_F(DeathReplayRun, AfterTheReplayEverySlotOfThePausedWorldIsAsItWas) {
    ASSERT_TRUE(PlayUntilTheEnd(3));
    World& paused = World::Current();
    std::vector<std::uint64_t> before;
    for (int i = 0; i < World::ValueSlots(); ++i) before.push_back(paused.Value(i));
    const std::vector<std::pair<const char*, const void*>> panels = {
        {"RewardScreen", RewardScreen::Instance},
        {"SharePanel", SharePanel::Instance},
        {"SettingsPanel", SettingsPanel::Instance},
        {"DailyRewardPanel", DailyRewardPanel::Instance},
        {"WatchForCoinsPanel", WatchForCoinsPanel::Instance},
        {"AchievementsPanel", AchievementsPanel::Instance},
        {"LeaderboardPanel", LeaderboardPanel::Instance},
        {"CharacterSelectionPanel", CharacterSelectionPanel::Instance},
        {"DoubleExperienceControl", DoubleExperienceControl::Instance},
        {"GameServicesReporter", GameServicesReporter::Instance},
        {"PausePanel", PausePanel::Instance},
        {"HitEffects", HitEffects::Instance},
    };
    for (const auto& [name, p] : panels) ASSERT_NE(p, nullptr) << name;

    Watch();
    EXPECT_EQ(&World::Current(), &paused);
    for (int i = 0; i < World::ValueSlots(); ++i)
        EXPECT_EQ(paused.Value(i), before[std::size_t(i)]) << "slot " << i;
    const std::vector<const void*> after = {RewardScreen::Instance,
                                            SharePanel::Instance,
                                            SettingsPanel::Instance,
                                            DailyRewardPanel::Instance,
                                            WatchForCoinsPanel::Instance,
                                            AchievementsPanel::Instance,
                                            LeaderboardPanel::Instance,
                                            CharacterSelectionPanel::Instance,
                                            DoubleExperienceControl::Instance,
                                            GameServicesReporter::Instance,
                                            PausePanel::Instance,
                                            HitEffects::Instance};
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_EQ(after[i], panels[i].second) << panels[i].first;
}

// The results of a run are the same whether or not its end was watched first: the share panel
// and the FREE +25 offer are shown, the daily reward pays what it draws and the coin video 25.
TEST_F(DeathReplayRun, TheResultsAfterTheReplayShowAndPayAsWithoutIt) {
    struct Outcome {
        bool share = false, freeCoins = false;
        std::int32_t dailyPaid = -1, dailyDrawn = 0, videoPaid = -1;
    };
    std::vector<Outcome> outcomes;
    struct Day {  // a day of its own, on which the daily reward is due; the clock found comes back
        FixedDeviceClock clock;
        const DeviceClock* found;
        Day() : found((clock.nowUnixMillis = 1'798'070'400'000LL, DeviceClock::Set(&clock))) {}
        ~Day() { DeviceClock::Set(found); }
    } day;
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "after the replay" : "without the replay");
        if (watched) {  // a launch of its own, with a data folder of its own
            TearDown();
            SetUp();
        }
        test::CapturingShareService share;  // the desktop's: the results offer to share
        ShareService::Install(&share);
        ASSERT_TRUE(PlayUntilTheEnd(3));
        if (watched) Watch();
        BotPlayer::Instance->SetEnabled(false);  // the player reads the results now
        GameManager::Instance->Death();          // the offer declined: the results, their figures counted in
        StepSeconds(4.0f);
        ASSERT_EQ(GameManager::Instance->GameState(), GameState::GameOver);
        Outcome o;
        o.share = PanelControls::Shown(SharePanel::Instance->shareUI);
        o.freeCoins = PanelControls::Shown(WatchForCoinsPanel::Instance->watchRewardedAdBtn);
        SharePanel::Instance->HideShareUI();

        const std::int32_t beforeDaily = CoinManager::Instance->Coins();
        o.dailyDrawn = DailyRewardPanel::Instance->GrabDailyReward();
        StepSeconds(RewardScreen::Instance->countSeconds + 0.5f);
        o.dailyPaid = CoinManager::Instance->Coins() - beforeDaily;
        RewardScreen::Instance->HideRewardUI();

        const std::int32_t beforeVideo = CoinManager::Instance->Coins();
        WatchForCoinsPanel::Instance->WatchRewardedAd();
        StepSeconds(VideoOverlay::Instance->videoLength + 0.2f);
        StepSeconds(RewardScreen::Instance->countSeconds + 0.2f);
        o.videoPaid = CoinManager::Instance->Coins() - beforeVideo;
        RewardScreen::Instance->HideRewardUI();
        ShareService::Install(nullptr);
        outcomes.push_back(o);

        EXPECT_TRUE(o.share);
        EXPECT_TRUE(o.freeCoins);
        EXPECT_GT(o.dailyDrawn, 0);
        EXPECT_EQ(o.dailyPaid, o.dailyDrawn);
        EXPECT_EQ(o.videoPaid, 25);
    }
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].dailyDrawn, outcomes[0].dailyDrawn) << "the same launch, the same draw";
}

// The names a player reads for each way a run ends, from the character's own account.
TEST_F(DeathReplayRun, EachWayARunEndsHasItsName) {
    struct Case {
        const char* how;
        std::function<void(PlayerController&)> end;
        const char* name;
    };
    const Case cases[] = {
        {"drain", [](PlayerController& p) { p.CurrentHP = 0.01f; }, "Hit points ran out"},
        {"drain while poisoned",
         [](PlayerController& p) {
             p.BleedIndex = 2;
             p.CurrentHP = 0.01f;
         },
         "Poison"},
        {"sandy pit", [](PlayerController& p) { p.DoPullDown(0.05f); }, "Sandy pit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        scene.reset();
        Time::Reset();
        scene = std::make_unique<Scene>();
        scene->LoadSceneNow("Main");
        Step();
        GameManager::Instance->StartGame();
        StepFrames(40);
        c.end(*PlayerController::ins);
        StepFrames(10);
        EXPECT_EQ(PlayerController::ins->runEnd.name, c.name);
    }
    for (auto [type, name] :
         std::initializer_list<std::pair<const char*, const char*>>{{"LanceGround", "Lance"},
                                                                    {"Lance", "Lance"},
                                                                    {"Pit", "Pit"},
                                                                    {"ThornyPit", "Thorny pit"},
                                                                    {"DeathPit", "Death pit"},
                                                                    {"Arrow", "Arrow"},
                                                                    {"Skull", "Skull"}})
        EXPECT_EQ(PlayerController::RunEndName(type), name);
}

}  // namespace
}  // namespace vorna
