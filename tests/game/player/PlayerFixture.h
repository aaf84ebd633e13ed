#pragma once
// The character of the shipped main scene in a run on an emptied board (its drain held at the
// first rate), with the score and coin keepers, counters on the character's events, and a look at
// what it asks of the run around it: the game's own world, with each call noted on its way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {

// The game's own world around the character, each call noted on its way through.
class NotingWorld final : public PlayerWorld {
public:
    explicit NotingWorld(PlayerWorld& game) : game_(game) {}
    int gameOverCalls = 0;
    std::vector<std::string> taken;
    std::vector<GameObject*> takenObjects;
    int returned = 0;
    std::vector<int> videos;

    bool IsPlaying() const override { return game_.IsPlaying(); }
    bool IsGameOver() const override { return game_.IsGameOver(); }
    float BleedSpeed() const override { return game_.BleedSpeed(); }
    float ManaRegen() const override { return game_.ManaRegen(); }
    std::int32_t ExperienceUp() const override { return game_.ExperienceUp(); }
    std::int32_t LevelMax() const override { return game_.LevelMax(); }
    std::int32_t MaxStepReset() const override { return game_.MaxStepReset(); }
    std::int32_t MaxBonusXP() const override { return game_.MaxBonusXP(); }
    void GameOver() override {
        ++gameOverCalls;
        game_.GameOver();
    }
    GameObject* TakeFromPool(std::string_view type) override {
        taken.emplace_back(type);
        GameObject* o = game_.TakeFromPool(type);
        takenObjects.push_back(o);
        return o;
    }
    void ReturnToPool(GameObject& object) override {
        ++returned;
        game_.ReturnToPool(object);
    }
    bool IsAimedAtPlayer(const GameObject& projectile) const override {
        return game_.IsAimedAtPlayer(projectile);
    }
    void ShowRewardedVideo(int purpose) override {
        videos.push_back(purpose);
        game_.ShowRewardedVideo(purpose);
    }

private:
    PlayerWorld& game_;
};

class PlayerFixture : public ShippedSceneFixture {
protected:
    void SetUp() override {
        // A test may tear down and set up again for each case of a table.
        deaths = saves = 0;
        expBars.clear();
        trace.clear();
        onDied = nullptr;
        ShippedSceneFixture::SetUp();
        world.emplace(PlayerWorld::Current());
        PlayerWorld::Install(&*world);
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

        gm().StartGame();
        Step();
        EmptyBoard();
        gm().bleedSpeed = gm().maxBleedSpeed = 5;  // the first rate, however far the character goes
        player = PlayerController::ins;
        score = ScoreManager::Instance;
        coins = CoinManager::Instance;
        trailRenderer = player->gameObject()->GetComponentInChildren<TrailRenderer>();
        ASSERT_NE(trailRenderer, nullptr);
    }
    void TearDown() override {
        PlayerController::PlayerDied.Unsubscribe(diedToken);
        PlayerController::UpdateExpBar.Unsubscribe(expToken);
        PlayerController::SavePlayerHook = nullptr;
        TraceLog::CaptureInto(nullptr);
        PlayerWorld::Install(nullptr);
        SoundService::Install(nullptr);
        ShippedSceneFixture::TearDown();
        world.reset();
    }

    /// Past the start-up wait, with the model built.
    void Begin() { StepSeconds(0.6f); }

    /// Puts the standing player on a tile.
    void PlaceAt(int lane, int row) { PlayerOnTile(lane, row); }

    /// An enemy of the pool standing on a tile.
    EnemyController* MakeEnemy(int lane, int row, int healthPoint, int xp = 1,
                               const std::string& name = "Rof1_Enemy") {
        GameObject* e = LayEnemy(name, lane, row);
        if (!e) return nullptr;
        auto* c = e->GetComponent<EnemyController>();
        c->HealthPoint = healthPoint;
        c->XP = xp;
        return c;
    }

    /// A tagged object touching the player now (the contact the trigger system would report):
    /// one of the pool when it has the type, far away so that no real overlap follows.
    Collider& Touching(const std::string& tag, const std::string& name = "Thing") {
        GameObject* o = pool().IndexOf(name) >= 0 ? pool().GetObjectForType(name) : nullptr;
        if (!o) {
            o = scene->CreateObject(name);
            Collider::MakeBox(o->AddComponent<Collider>(), {1, 1, 1});
        }
        o->tag = tag;
        o->transform.SetPosition(player->transform().position() + Vec3{0, 0, 100});
        Collider* c = o->GetComponent<Collider>();
        if (!c) c = o->GetComponentInChildren<Collider>();
        return *c;
    }
    /// A projectile of the pool thrown at the character's tile (aimed at it) or at enemies.
    Collider& Thrown(bool atPlayer, const std::string& name = "Arrow") {
        Collider& c = Touching("Throwed", name);
        if (auto* shot = c.gameObject()->GetComponent<FiredObjectController>())
            shot->Throw(atPlayer ? "Player" : "Enemy", player->LocalPos, 0.6f, 2.0f, 200);
        return c;
    }

    // Searches the raw text, so the fragment needs the log's exact quotes and spacing, as in
    // "cause":"pit".
    bool TraceHas(const std::string& fragment) const { return trace.find(fragment) != std::string::npos; }

    // One UpdateExpBar event, with the fields in the order of its arguments. Equality lets a test
    // compare whole entries.
    struct ExpBar {
        std::int32_t levelBefore, levelAfter, xpBefore, xpAfter;
        bool operator==(const ExpBar&) const = default;
    };

    std::optional<NotingWorld> world;
    NullSoundService sound;
    PlayerController* player = nullptr;
    ScoreManager* score = nullptr;
    CoinManager* coins = nullptr;
    TrailRenderer* trailRenderer = nullptr;
    int deaths = 0;
    int saves = 0;
    // Optional extra step on a death; SetUp clears it.
    std::function<void()> onDied;
    std::vector<ExpBar> expBars;
    std::string trace;
    EventToken diedToken = 0, expToken = 0;
};

}  // namespace vorna
