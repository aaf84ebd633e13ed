// The skill tree inside the real main scene: the selected skills are created once the game is
// Playing, with their values, icons and the HUD's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveLoadManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillTreeController.h"
#include "game/world/BuffPackController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class SkillMainScene : public ShippedSceneFixture {
protected:
    SkillMainScene() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        iconToken =
            SkillTreeController::AddPlayerIcon.Subscribe([this](std::string icon) { icons.push_back(icon); });
        imageToken =
            SkillTreeController::AddImgSkill.Subscribe([this](std::string sprite, std::int32_t index) {
                images.push_back(sprite + "@" + std::to_string(index));
            });
    }
    void TearDown() override {
        SkillTreeController::AddPlayerIcon.Unsubscribe(iconToken);
        SkillTreeController::AddImgSkill.Unsubscribe(imageToken);
        SceneFixture::TearDown();
    }
    void Load() {
        scene->LoadSceneNow("Main");
        StepFrames(2);
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    SkillTreeController* Tree() const {
        PlayerController* p = PlayerController::ins;
        return p ? dynamic_cast<SkillTreeController*>(p->SkillTree()) : nullptr;
    }
    std::vector<std::string> Created() const {
        std::vector<std::string> out;
        if (const SkillTreeController* t = Tree())
            for (const auto& s : t->CreatedSkills())
                if (s)
                    out.push_back(std::string(SkillNameText(s->skillName)) + "=" +
                                  std::to_string(s->SkillValue()));
        return out;
    }

    std::vector<std::string> icons, images;
    EventToken iconToken = 0, imageToken = 0;
};

TEST_F(SkillMainScene, ANewCharacterPlaysWithTheFirstSkillOfBranchesZeroAndOne) {
    Load();
    StepSeconds(1);  // the game stays in Prepare: the tree waits frame by frame
    ASSERT_NE(Tree(), nullptr);
    EXPECT_TRUE(Created().empty());
    EXPECT_TRUE(icons.empty());

    GameManager::Instance->StartGame();
    StepFrames(3);
    EXPECT_EQ(Created(), (std::vector<std::string>{"DarkShuriken=1", "BodyDash=3"}));
    EXPECT_EQ(icons, (std::vector<std::string>{"portrait_knight"}));
    // A launcher shows on the left skill image, a right-button skill on the right one.
    EXPECT_EQ(images, (std::vector<std::string>{"icon_darkshuriken@0", "icon_bodydash@1"}));
    const auto saved = SaveLoadManager::LoadPlayer(CharacterSelection::Current().Name(0));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->branches[0], (std::vector<std::int32_t>{2, 0, 0, 0, 0}));
    EXPECT_EQ(saved->branches[1], (std::vector<std::int32_t>{2, 0, 0, 0, 0}));
}

TEST_F(SkillMainScene, TheSelectedSkillOfEveryBranchActsInPlay) {
    // A record with a skill selected in each branch, two of them in branch 3 (the first wins),
    // and nothing selected in branch 0.
    PlayerData d;
    d.skillPoint = 1;
    d.branches = {std::vector<std::int32_t>{1, 1}, {1, 2}, {0, 0, 0, 1, 1, 2}, {2, 2, 0}, {0, 1, 2}};
    struct Source final : SkillTreeSaveSource {
        const PlayerData& r;
        explicit Source(const PlayerData& data) : r(data) {}
        std::int32_t SkillPoint() const override { return r.skillPoint; }
        int BranchSize(int b) const override { return int(r.branches[std::size_t(b)].size()); }
        bool IsUnlocked(int b, int n) const override {
            return r.branches[std::size_t(b)][std::size_t(n)] >= 1;
        }
        bool IsSelected(int b, int n) const override {
            return r.branches[std::size_t(b)][std::size_t(n)] >= 2;
        }
    } source(d);
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, source, CharacterSelection::Current().Name(0)));

    Load();
    GameManager::Instance->StartGame();
    StepSeconds(0.1f);
    EXPECT_EQ(Created(), (std::vector<std::string>{"ShadowAssault=3", "FireOffering=6", "LightShield=2",
                                                   "RageSmash=20"}));
    EXPECT_EQ(images, (std::vector<std::string>{"icon_shadowassault@1", "icon_fireoffering@1"}));
    EXPECT_EQ(Tree()->SkillPoint(), 1);

    // A shield power-up taken meanwhile shows its icon with one charge.
    GameObject* panel = scene->FindWithTag("BuffPanel");
    ASSERT_NE(panel, nullptr);
    PlayerController::ins->ShieldNumber = 1;
    ASSERT_NE(BuffPackController::Show(panel, "Shield", TypeBuff::Stack, "1", "shield"), nullptr);

    // 0.1 s after creation the passives act: two more charges, shown on the one "Shield" icon,
    // beside the smash icon.
    StepSeconds(0.5f);
    EXPECT_EQ(PlayerController::ins->ShieldNumber, 3);
    std::vector<std::string> shown;
    for (GameObject* c : panel->children())
        if (auto* pack = c->GetComponent<BuffPackController>(); pack && c->activeSelf()) {
            shown.push_back(pack->NameBuff);
            if (pack->NameBuff == "Shield") {
                EXPECT_EQ(pack->CounterValue(), 3);
            }
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"Shield", "Smash"}));
}

TEST_F(SkillMainScene, ACharacterChangedBeforePlayCreatesNoSkills) {
    class Two final : public CharacterSelection {
    public:
        int current = 0;
        int Count() const override { return 2; }
        int CurrentIndex() const override { return current; }
        const Prefab* Model(int i) const override {
            return i == 0 ? CharacterSelection::Current().Model(0) : nullptr;
        }
        std::string Name(int i) const override { return i == 0 ? "Knight" : "Other"; }
        void Select(int i) override { current = i; }
    };
    Load();
    StepSeconds(1);
    ASSERT_NE(Tree(), nullptr);
    Two two;
    two.current = 1;  // another character became current; the player keeps its model meanwhile
    CharacterSelection::Install(&two);
    GameManager::Instance->StartGame();
    StepFrames(3);
    CharacterSelection::Install(nullptr);
    EXPECT_TRUE(Created().empty());
    EXPECT_TRUE(icons.empty());
    EXPECT_TRUE(images.empty());
}

}  // namespace
}  // namespace vorna
