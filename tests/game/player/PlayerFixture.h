#pragma once
// A player on an empty board: a stand-in world (game state, tuning values, pool), the score and
// coin keepers, the default character, and counters on the player's events.
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"
#include "support/SceneFixture.h"

namespace vorna {

// The run around the player, as a test sets it.
class FakeWorld final : public PlayerWorld {
public:
    Scene* scene = nullptr;
    bool playing = true;
    bool gameOver = false;
    float bleedSpeed = 5;
    float manaRegen = 5;
    std::int32_t experienceUp = 250;
    std::int32_t levelMax = 30;
    std::int32_t maxStepReset = 10;
    std::int32_t maxBonusXP = 50;
    int gameOverCalls = 0;
    bool freezeOnGameOver = false;
    std::vector<std::string> taken;
    std::vector<GameObject*> takenObjects;
    int returned = 0;
    std::vector<const GameObject*> aimed;
    std::vector<int> videos;

    bool IsPlaying() const override { return playing; }
    bool IsGameOver() const override { return gameOver; }
    float BleedSpeed() const override { return bleedSpeed; }
    float ManaRegen() const override { return manaRegen; }
    std::int32_t ExperienceUp() const override { return experienceUp; }
    std::int32_t LevelMax() const override { return levelMax; }
    std::int32_t MaxStepReset() const override { return maxStepReset; }
    std::int32_t MaxBonusXP() const override { return maxBonusXP; }
    void GameOver() override {
        ++gameOverCalls;
        if (freezeOnGameOver) Time::SetTimeScale(0);
    }
    GameObject* TakeFromPool(std::string_view type) override {
        taken.emplace_back(type);
        GameObject* o = scene->CreateObject(std::string(type));
        takenObjects.push_back(o);
        return o;
    }
    void ReturnToPool(GameObject& object) override {
        ++returned;
        object.SetActive(false);
    }
    bool IsAimedAtPlayer(const GameObject& projectile) const override {
        for (const GameObject* o : aimed)
            if (o == &projectile) return true;
        return false;
    }
    void ShowRewardedVideo(int purpose) override { videos.push_back(purpose); }
};

class PlayerFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A test may tear down and set up again for each case of a table.
        world = FakeWorld{};
        deaths = saves = 0;
        expBars.clear();
        trace.clear();
        onDied = nullptr;
        world.scene = scene.get();
        PlayerWorld::Install(&world);
        SoundService::Install(&sound);
        PlayerController::SavePlayerHook = [this](PlayerController&) { ++saves; };
        diedToken = PlayerController::PlayerDied.Subscribe([this] {
            ++deaths;
            if (onDied) onDied();
        });
        expToken = PlayerController::UpdateExpBar.Subscribe(
            [this](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
                expBars.push_back({a, b, c, d});
            });
        TraceLog::CaptureInto(&trace);

        score = &ScoreManager::Ensure(*scene);
        coins = &CoinManager::Ensure(*scene, 0);
        GameObject* p = scene->CreateObject("Player");
        p->tag = "Player";
        // As the scene data builds it: a sphere of 0.5 centred 0.7 above the feet.
        Collider::MakeSphere(p->AddComponent<Collider>(), 0.5f, {0, 0.7f, 0});
        GameObject* trail = scene->CreateObject("Trail", p);
        trailRenderer = trail->AddComponent<TrailRenderer>();
        player = p->AddComponent<PlayerController>();
    }
    void TearDown() override {
        PlayerController::PlayerDied.Unsubscribe(diedToken);
        PlayerController::UpdateExpBar.Unsubscribe(expToken);
        PlayerController::SavePlayerHook = nullptr;
        TraceLog::CaptureInto(nullptr);
        SceneFixture::TearDown();
        PlayerWorld::Install(nullptr);
        SoundService::Install(nullptr);
    }

    /// Past the start-up wait, with the model built.
    void Begin() { StepSeconds(0.6f); }

    /// Puts the standing player on a tile.
    void PlaceAt(int lane, int row) {
        player->LocalPos = {lane, row};
        player->currentLocalY = row;
        player->transform().SetPosition(
            {3.0f * float(lane) - 3.0f, player->OriginalPos.y, 3.0f * float(row)});
    }

    /// An enemy standing on a tile, with its trigger volume.
    EnemyController* MakeEnemy(int lane, int row, int healthPoint, int xp = 1,
                               const std::string& name = "Rof1_Enemy") {
        GameObject* e = scene->CreateObject(name);
        e->tag = "Enemy";
        e->transform.SetPosition({3.0f * float(lane) - 3.0f, 0, 3.0f * float(row)});
        Collider::MakeBox(e->AddComponent<Collider>(), {1, 1, 1});
        auto* c = e->AddComponent<EnemyController>();
        c->HealthPoint = healthPoint;
        c->XP = xp;
        return c;
    }

    /// A tagged object touching the player now (the contact the trigger system would report).
    Collider& Touching(const std::string& tag, const std::string& name = "Thing") {
        GameObject* o = scene->CreateObject(name);
        o->tag = tag;
        o->transform.SetPosition(player->transform().position() +
                                 Vec3{0, 0, 100});  // far away: no real overlap
        return *Collider::MakeBox(o->AddComponent<Collider>(), {1, 1, 1});
    }

    bool TraceHas(const std::string& fragment) const { return trace.find(fragment) != std::string::npos; }

    struct ExpBar {
        std::int32_t levelBefore, levelAfter, xpBefore, xpAfter;
        bool operator==(const ExpBar&) const = default;
    };

    FakeWorld world;
    NullSoundService sound;
    PlayerController* player = nullptr;
    ScoreManager* score = nullptr;
    CoinManager* coins = nullptr;
    TrailRenderer* trailRenderer = nullptr;
    int deaths = 0;
    int saves = 0;
    std::function<void()> onDied;
    std::vector<ExpBar> expBars;
    std::string trace;
    EventToken diedToken = 0, expToken = 0;
};

}  // namespace vorna
