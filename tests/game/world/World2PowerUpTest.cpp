// Power-ups: what each one changes in the player, how long the spells last, and the buff packs.
#include "engine/Collider.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/SelfDestroy.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// Runs power-ups in the shipped scene and watches the player's values, the board's power-up count,
// the object pool and the buff panel. SetUp starts the game with the drain off, parks the player
// behind row 0 and clears the board, so what the test lays is what the player meets. The usual
// path is LayPower, then Touch, then stepping time and reading the result. Instant power-ups go
// back to the pool at once, while timed ones stay active, hidden, until their spell ends.
class World2PowerUpTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
        PlayerAt({0, 0, -6});
        gm().StartGame();
        Step();
        EmptyBoard();
    }
    /// Lays a power-up on the middle lane of row 0 and counts it, as the row generator does.
    GameObject* LayPower(std::string_view type) {
        gm().CountPower += 1;
        GameObject* o = Lay(type, 1, 0, 0.4f);
        StepFrames(2);
        return o;
    }
    // Finds the first shown pack with this name, or null if there is none. The name is the buff's
    // own, such as "CoinBuff" or "SlowBleed", and not the template name, which is "BuffPack".
    BuffPackController* Pack(std::string_view name) const {
        for (BuffPackController* p : Packs())
            if (p->NameBuff == name) return p;
        return nullptr;
    }
};

TEST_F(World2PowerUpTest, HealthAndManaFillUpAtOnceAndLeave) {
    struct Case {
        const char* type;
        const char* effect;
        // A pointer to a member lets one loop check health and mana alike: player().*c.stat reads
        // CurrentHP or CurrentMP, depending on the case.
        float PlayerController::*stat;
        float before;
    };
    // Health still counts as collected when the player is already full.
    for (const Case& c : {Case{"HealthPower", "HealthEffect", &PlayerController::CurrentHP, 100},
                          Case{"HealthPower", "HealthEffect", &PlayerController::CurrentHP, 12},
                          Case{"ManaPower", "ManaEffect", &PlayerController::CurrentMP, 0}}) {
        SCOPED_TRACE(std::string(c.type) + " from " + std::to_string(c.before));
        StepSeconds(0.6f);  // the last case's effect is back in the pool
        GameObject* o = LayPower(c.type);
        // Set after LayPower has stepped its frames, so the value is exactly this one when the
        // touch begins.
        player().*c.stat = c.before;
        const std::size_t effects = pool().IdleCount(c.effect);
        Touch(o);
        EXPECT_FLOAT_EQ(player().*c.stat, 100.0f);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(gm().CountPower, 0);
        // The idle count was read just before the touch, so one less means a single effect was
        // taken out and is still playing.
        EXPECT_EQ(pool().IdleCount(c.effect), effects - 1);
        EXPECT_TRUE(Packs().empty());
    }
}

TEST_F(World2PowerUpTest, AnythingButThePlayerLeavesAPowerUpWhereItIs) {
    GameObject* o = LayPower("HealthPower");
    player().CurrentHP = 50;
    GameObject* other = scene->CreateObject("Rock");
    other->tag = "Enemy";
    Collider::MakeSphere(other->AddComponent<Collider>(), 0.5f);
    // Standing right on the power-up gives the same overlap the player would, so the missing
    // pickup comes down to who touched it.
    other->transform.SetPosition(o->transform.position());
    StepFrames(3);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(gm().CountPower, 1);
    EXPECT_FLOAT_EQ(player().CurrentHP, 50.0f);
}

TEST_F(World2PowerUpTest, ACoinPowerUpDoublesCoinsForTenSecondsUnderACountingPack) {
    GameObject* o = LayPower("CoinPower");
    Touch(o);
    EXPECT_EQ(player().MultiCoin, 2);
    EXPECT_TRUE(o->activeSelf()) << "stays out of the pool while its spell runs";
    auto* spell = o->GetComponent<CoinPowerController>();
    EXPECT_TRUE(spell->isActive);
    EXPECT_FALSE(spell->colliderUnit->enabled());
    EXPECT_FALSE(spell->body->activeSelf());
    // The count drops when the spell ends, not when the power-up is touched, so a running spell
    // still counts as one on the board.
    EXPECT_EQ(gm().CountPower, 1);

    BuffPackController* pack = Pack("CoinBuff");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Type, TypeBuff::Time);
    EXPECT_EQ(pack->indexText->text, "10");
    EXPECT_EQ(pack->icon->sprite, spell->powerIcon);
    StepSeconds(1.1f);
    EXPECT_EQ(pack->indexText->text, "9");

    StepSeconds(8.6f);  // 9.75 s into the spell
    EXPECT_EQ(player().MultiCoin, 2);
    // This carries the clock from about 9.75 s to 10.25 s, across the end at 10 s. The check
    // before it proves that the bonus doesn't end early.
    StepSeconds(0.5f);
    EXPECT_EQ(player().MultiCoin, 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(spell->isActive);
    EXPECT_EQ(gm().CountPower, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(Pack("CoinBuff"), nullptr) << "the pack goes back at 0";
    EXPECT_FALSE(pack->gameObject()->activeSelf());
}

// Two spells overlap here: the first runs from 0 to 10 s, the second from about 5 to 15 s. Both
// write MultiCoin, so the end of the first must not take away the bonus of the second.
TEST_F(World2PowerUpTest, ASecondCoinPowerUpKeepsTheBonusAndRestartsTheSinglePack) {
    Touch(LayPower("CoinPower"));
    StepSeconds(5);
    GameObject* second = LayPower("CoinPower");
    Touch(second);
    ASSERT_EQ(Packs().size(), 1u);
    EXPECT_EQ(Pack("CoinBuff")->indexText->text, "10");

    // The first spell ends about 10 s in; the second keeps the bonus on until about 15 s.
    int framesAtOne = 0;
    // Nine seconds from the 5 s mark reach about 14 s, so the first spell's end falls inside the
    // loop and the second's doesn't.
    for (int i = 0; i < int(9.0f / kStep); ++i) {
        StepFrames(1);
        if (player().MultiCoin != 2) ++framesAtOne;
    }
    // A single frame without the bonus is tolerated, for the moment when the first spell ends.
    // More would mean the running spell doesn't put its value back.
    EXPECT_LE(framesAtOne, 1);
    EXPECT_TRUE(second->activeSelf());
    // Brings the clock to about 15.2 s, just past the end of the second spell.
    StepSeconds(1.2f);
    EXPECT_EQ(player().MultiCoin, 1);
    EXPECT_EQ(gm().CountPower, 0);
}

TEST_F(World2PowerUpTest, AShieldPackFollowsTheShieldsAndLeavesAfterTheLast) {
    Touch(LayPower("ShieldPower"));
    StepFrames(5);
    BuffPackController* pack = Pack("Shield");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Type, TypeBuff::Stack);
    EXPECT_EQ(pack->indexText->text, "1");
    // Unlike the coin spell, a shield has no running time, so its power-up is already off the
    // count while the pack is still shown.
    EXPECT_EQ(gm().CountPower, 0);

    Touch(LayPower("ShieldPower"));
    StepFrames(2);
    EXPECT_EQ(player().ShieldNumber, 2);
    // The second shield raises the number on the existing pack and adds no new one.
    ASSERT_EQ(Packs().size(), 1u);
    EXPECT_EQ(pack->indexText->text, "2");

    player().ShieldNumber = 0;  // both used up
    StepFrames(1);
    EXPECT_EQ(pack->indexText->text, "0");
    EXPECT_TRUE(pack->gameObject()->activeSelf());
    // The pack shows "0" for one frame and leaves on the next, so these two steps can't be merged
    // into one.
    StepFrames(1);
    EXPECT_FALSE(pack->gameObject()->activeSelf());
    // The pack has to go back under the pool's container; being merely hidden in the panel
    // wouldn't be enough.
    EXPECT_EQ(pack->gameObject()->parent(), pool().containerObject.Get());
}

TEST_F(World2PowerUpTest, SlowBleedHalvesTheDrainAndPoisonOverridesItForAFrame) {
    Touch(LayPower("SlowBleedPower"));
    EXPECT_FLOAT_EQ(player().BleedIndex, 0.5f);
    ASSERT_NE(Pack("SlowBleed"), nullptr);

    GameObject* poison = Lay("Poision", 1, 0);
    StepFrames(2);
    PlayerAt(poison->transform.position());
    StepFrames(1);
    // The contact sets 2; the power-up's spell puts its own value back on its next frame.
    bool sawPoison = player().BleedIndex == 2.0f;
    // The value 2 may last a single frame, and whether it is seen after this step or the one
    // before depends on which behaviour runs first. Either one is accepted.
    StepFrames(1);
    sawPoison = sawPoison || player().BleedIndex == 2.0f;
    EXPECT_TRUE(sawPoison);
    StepFrames(1);
    EXPECT_FLOAT_EQ(player().BleedIndex, 0.5f);
    PlayerAt({0, 0, -6});

    // The spell has already run for a few frames, so ten more seconds surely pass its end, and the
    // index returns to its normal 1.
    StepSeconds(10);
    EXPECT_FLOAT_EQ(player().BleedIndex, 1.0f);
    EXPECT_EQ(gm().CountPower, 0);
}

TEST_F(World2PowerUpTest, PacksWithoutACounterStayAndUnreadableCountersEnd) {
    GameObject* o = pool().GetObjectForType("BuffPack");
    auto* quiet = o->GetComponent<BuffPackController>();
    // Set before the first frame is stepped, so the pack never starts a countdown.
    quiet->isShowText = false;
    o->SetParent(BuffPanel());
    StepSeconds(2);
    EXPECT_TRUE(o->activeSelf()) << "a passive skill's icon stays";
    EXPECT_FALSE(quiet->indexText->gameObject()->activeSelf());

    // "ten" can't be read as a number, so a Time pack has nothing to count down from. It must
    // leave promptly and not stay in the panel for good.
    BuffPackController* odd = BuffPackController::Show(BuffPanel(), "Odd", TypeBuff::Time, "ten", "icon");
    ASSERT_NE(odd, nullptr);
    StepSeconds(0.2f);
    EXPECT_FALSE(odd->gameObject()->activeSelf());
}

}  // namespace
}  // namespace vorna
