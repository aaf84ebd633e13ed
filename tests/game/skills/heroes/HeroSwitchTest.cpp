// Another hero chosen between runs, on the game-over screen: what the finished run earns stays
// with the hero who ran it.
#include <gtest/gtest.h>

#include "engine/FileWriter.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/VideoOverlay.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class HeroSwitch : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        ASSERT_GE(CharacterSelection::Current().Count(), 2);
    }
    std::string Name(int i) const { return CharacterSelection::Current().Name(i); }
};

// The double-experience offer of a run belongs to the hero who ran it: another hero chosen on
// the game-over screen hides it (a late answer pays nobody), the hero who ran brings it back.
TEST_F(HeroSwitch, TheDoubleExperienceOfARunGoesToTheHeroWhoRanIt) {
    // The second hero has a record of its own first.
    CharacterSelection::Current().Select(1);
    StepSeconds(0.5f);
    CharacterSelection::Current().Select(0);
    StepSeconds(0.5f);
    FileWriter::Flush();
    const auto secondBefore = SaveLoadManager::LoadPlayer(Name(1));
    ASSERT_TRUE(secondBefore.has_value());

    PlayAndDie();
    ScoreManager::Instance->Exp = 100;  // what the run earned, doubled by the video
    StepFrames(1);                      // the offer follows it
    const auto ranBefore = SaveLoadManager::LoadPlayer(Name(0));
    ASSERT_TRUE(ranBefore.has_value());
    DoubleExperienceControl& control = *DoubleExperienceControl::Instance;
    ASSERT_TRUE(Shown(control.doubleXpBtn));
    // The carousel is at hand on the game-over screen: the player turns to the next hero.
    auto turn = [&] {
        TapOn(Find("CharactersBtn"));
        TapOn(Find("NextBtn"));
        TapOn(Find("DoneBtn"));
        StepSeconds(0.5f);
    };
    turn();
    ASSERT_EQ(CharacterSelection::Current().CurrentIndex(), 1);
    EXPECT_FALSE(Shown(control.doubleXpBtn));
    // An answer that comes anyway (a video asked for before the switch) pays nobody.
    player().SetXpShuangPei();
    FileWriter::Flush();
    const auto second = SaveLoadManager::LoadPlayer(Name(1));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->currentXP, secondBefore->currentXP) << "the other hero was paid for the run";
    EXPECT_EQ(second->level, secondBefore->level);

    // Round the carousel back to the hero who ran: the offer is back and pays that hero.
    for (int i = 1; i < CharacterSelection::Current().Count(); ++i) turn();
    ASSERT_EQ(CharacterSelection::Current().CurrentIndex(), 0);
    ASSERT_TRUE(Shown(control.doubleXpBtn));
    TapOn(control.doubleXpBtn);
    StepSeconds(VideoOverlay::Instance->videoLength + 0.5f);
    FileWriter::Flush();
    const auto ran = SaveLoadManager::LoadPlayer(Name(0));
    EXPECT_TRUE(ran->level > ranBefore->level || ran->currentXP > ranBefore->currentXP)
        << "the hero who ran was not paid";
    EXPECT_EQ(SaveLoadManager::LoadPlayer(Name(1))->currentXP, secondBefore->currentXP);
}

}  // namespace
}  // namespace vorna
