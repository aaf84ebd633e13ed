// The character carousel in the real main scene: three heroes with their own models and trees,
// the choice kept across launches, and one save file per hero that the others never touch.
#include "support/ShippedSceneFixture.h"

#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/CharacterSelectionPanel.h"

namespace vorna {
namespace {

class CharacterScreens : public ShippedSceneFixture {
protected:
    CharacterSelectionPanel& panel() const { return *CharacterSelectionPanel::Instance; }
    std::string ModelShown() const {
        const GameObject* body = player().BodyPlayer();
        const auto* mesh = body ? body->GetComponent<MeshRenderer>() : nullptr;
        return mesh ? mesh->model : "";
    }
    std::string CurrentName() const {
        const CharacterSelection& c = CharacterSelection::Current();
        return c.Name(c.CurrentIndex());
    }
};

TEST_F(CharacterScreens, TheArrowsChangeTheHeroOnTheBoardAtOnce) {
    ASSERT_GE(CharacterSelection::Current().Count(), 3);
    StepFrames(3);
    EXPECT_EQ(CurrentName(), "Knight");
    EXPECT_EQ(ModelShown(), "knight");
    TapOn(panel().openBtn);
    ASSERT_TRUE(Shown(panel().characterSelectionUI));
    EXPECT_FALSE(ui().mainCanvas->GetComponent<Canvas>()->enabled()) << "the main canvas is hidden";

    const std::pair<const char*, const char*> expected[] = {
        {"Ranger", "ranger"}, {"Mage", "mage"}, {"Knight", "knight"}};
    for (const auto& [name, model] : expected) {
        SCOPED_TRACE(name);
        TapOn(panel().nextBtn);
        StepFrames(3);  // the old body goes at the end of the frame, the new one comes after
        EXPECT_EQ(CurrentName(), name);
        EXPECT_EQ(panel().nameText->text, name);
        EXPECT_EQ(ModelShown(), model);
        EXPECT_EQ(gm().GameState(), GameState::Prepare) << "a tap on the panel never starts or hops";
        EXPECT_TRUE(player().JumpList.empty());
    }
    TapOn(panel().prevBtn);
    StepFrames(3);
    EXPECT_EQ(CurrentName(), "Mage");
    TapOn(panel().closeBtn);
    EXPECT_FALSE(Shown(panel().characterSelectionUI));
    EXPECT_TRUE(ui().mainCanvas->GetComponent<Canvas>()->enabled());

    // The next launch starts with the hero chosen last.
    Prefs::Reload();
    scene->LoadSceneNow("Main");
    StepFrames(3);
    EXPECT_EQ(CurrentName(), "Mage");
    EXPECT_EQ(ModelShown(), "mage");
}

// A run with each of two heroes: two files, each with its own progress; the second run leaves
// the first hero's file as it was.
TEST_F(CharacterScreens, EachHeroKeepsItsOwnSaveFile) {
    PlayAndDie();
    const auto knightFile = SaveLoadManager::PlayerFilePath("Knight");
    ASSERT_TRUE(std::filesystem::exists(knightFile));
    std::string knightBytes;
    ASSERT_TRUE(Storage::ReadFile(knightFile, knightBytes));

    scene->LoadSceneNow("Main");
    StepFrames(2);
    TapOn(panel().openBtn);
    TapOn(panel().nextBtn);
    TapOn(panel().nextBtn);
    TapOn(panel().closeBtn);
    StepFrames(3);
    ASSERT_EQ(CurrentName(), "Mage");
    ScoreManager::Instance->AddExp(300);
    PlayAndDie();

    const auto mageFile = SaveLoadManager::PlayerFilePath("Mage");
    ASSERT_TRUE(std::filesystem::exists(mageFile));
    EXPECT_NE(mageFile, knightFile);
    std::string after;
    ASSERT_TRUE(Storage::ReadFile(knightFile, after));
    EXPECT_EQ(after, knightBytes) << "the Mage's run left the Knight's file alone";
    const auto mage = SaveLoadManager::LoadPlayer("Mage");
    ASSERT_TRUE(mage);
    // The Mage's own tree: its first skills, not the Knight's.
    EXPECT_EQ(mage->branches[0].size(), 4u);
    EXPECT_EQ(mage->branches[0][0], 2);
}

// The carousel shows each hero's portrait, and the run's HUD wears the one chosen, also for a
// hero chosen after the scene started.
TEST_F(CharacterScreens, ThePortraitFollowsTheChosenHeroIntoTheRun) {
    const std::pair<int, const char*> cases[] = {
        {0, "portrait_knight"}, {1, "portrait_ranger"}, {2, "portrait_mage"}};
    for (const auto& [taps, portrait] : cases) {
        SCOPED_TRACE(portrait);
        scene->LoadSceneNow("Main");
        StepFrames(3);
        TapOn(panel().openBtn);
        for (int i = 0; i < taps; ++i) TapOn(panel().nextBtn);
        StepFrames(3);
        EXPECT_EQ(panel().portrait->sprite, portrait);
        EXPECT_EQ(panel().initialText->text, "") << "no letter over a portrait";
        TapOn(panel().closeBtn);
        TapOn(ui().playBtn);
        StepSeconds(0.6f);
        ASSERT_EQ(gm().GameState(), GameState::Playing);
        ASSERT_TRUE(Shown(ui().playerIconImg->gameObject()));
        EXPECT_EQ(ui().playerIconImg->sprite, portrait);
        // Back to the first hero for the next case and the next test.
        CharacterSelection::Current().Select(0);
    }
}

}  // namespace
}  // namespace vorna
