// Each hero of the shipped roster as the main scene draws it. On the start screen and in play the
// camera is behind the character, so a hero that faces the way it hops shows its back; in the hero
// carousel it turns its face to the viewer, also after a death. A face is told by its eyes: every
// hero's model has black eyes on the front of its head, and nothing else of it is that dark.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <filesystem>
#include "MainSceneRender.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/services/NullShareService.h"
#include "game/ui/UIManager.h"

namespace vorna {
namespace {

class HeroFacing : public MainSceneRender {
protected:
    void SetUp() override {
        MainSceneRender::SetUp();
        firstHero = CharacterSelection::Current().CurrentIndex();
        // The window's share service keeps the picture of a death for the tests after this one.
        ShareService::Install(&noShare);
    }
    // The carousel outlives the test: the next one starts with the hero this one found.
    void TearDown() override {
        CharacterSelection::Current().Select(firstHero);
        MainSceneRender::TearDown();
    }
    int firstHero = 0;
    NullShareService noShare;

    struct Seen {
        int body = 0;  // pixels the hero's model adds to the picture
        int eyes = 0;  // of those, the near-black ones
    };

    std::vector<std::uint8_t> Frame() {
        const Vec2 size = fe().drawableSize();
        std::vector<std::uint8_t> px(std::size_t(size.x) * std::size_t(size.y) * 4);
        glReadPixels(0, 0, GLsizei(size.x), GLsizei(size.y), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    /// The picture with the hero's model against the same picture without it. The picture with
    /// it goes to VORNA_SHOT_DIR when that is set, for a person to look at.
    Seen Look(const std::string& shot) {
        GameObject* body = PlayerController::ins->BodyPlayer();
        EXPECT_NE(body, nullptr);
        if (!body) return {};
        EXPECT_TRUE(body->activeInHierarchy()) << shot << ": the hero is hidden";
        Draw();
        if (const char* dir = std::getenv("VORNA_SHOT_DIR")) fe().WritePng(std::filesystem::path(dir) / shot);
        const auto with = Frame();
        body->SetActive(false);
        Draw();
        const auto without = Frame();
        body->SetActive(true);
        Seen seen;
        for (std::size_t i = 0; i < with.size(); i += 4) {
            int change = 0;
            for (int c = 0; c < 3; ++c) change += std::abs(int(with[i + c]) - int(without[i + c]));
            if (change < 24) continue;
            ++seen.body;
            seen.eyes += with[i] + with[i + 1] + with[i + 2] < 75;
        }
        return seen;
    }

    void Choose(int hero) {
        CharacterSelection::Current().Select(hero);
        Settle();  // the model is rebuilt a moment later
    }
};

TEST_F(HeroFacing, EveryHeroShowsItsBackOnTheBoardAndItsFaceInTheCarousel) {
    CharacterSelection& roster = CharacterSelection::Current();
    ASSERT_GE(roster.Count(), 3) << "the shipped roster";
    for (int hero = 0; hero < roster.Count(); ++hero) {
        const std::string name = roster.Name(hero);
        SCOPED_TRACE(name);
        Choose(hero);
        const Seen start = Look(name + "_start.png");
        EXPECT_GT(start.body, 400) << "the hero shows on the start screen";
        EXPECT_EQ(start.eyes, 0) << "its face is turned to the camera on the start screen";

        CharacterSelectionPanel::Instance->ShowCharacterSelectionScene();
        Settle();
        const Seen carousel = Look(name + "_carousel.png");
        EXPECT_GT(carousel.body, 400);
        EXPECT_GT(carousel.eyes, 4) << "its face does not show in the carousel";
        CharacterSelectionPanel::Instance->CloseCharacterSelectionScene();
        Settle();
        EXPECT_EQ(Look(name + "_closed.png").eyes, 0) << "closing the carousel turns it back";
    }

    UIManager::Instance->StartGame();
    for (int i = 0; i < 120; ++i) fe().RunFrame(*scene, kStep);  // the camera tilts to its play angle
    PlayerController& player = *PlayerController::ins;
    for (int hero = 0; hero < roster.Count(); ++hero) {
        Choose(hero);
        player.CurrentHP = float(player.MaxHP);
        const std::string name = roster.Name(hero);
        const Seen play = Look(name + "_play.png");
        EXPECT_GT(play.body, 400) << name;
        EXPECT_EQ(play.eyes, 0) << name << " faces the camera in play: it would hop backwards";
    }
    const std::string name = roster.Name(roster.CurrentIndex());

    // The run ends; HEROES from the results shows the hero who just ran.
    player.Die();
    GameManager::Instance->Death();
    Settle();
    ASSERT_EQ(GameManager::Instance->GameState(), GameState::GameOver);
    ASSERT_FALSE(player.BodyPlayer()->activeInHierarchy()) << "the fallen hero is off the board";
    CharacterSelectionPanel::Instance->ShowCharacterSelectionScene();
    Settle();
    const Seen after = Look(name + "_carousel_after_death.png");
    EXPECT_GT(after.body, 400) << "no model for the hero who just died";
    EXPECT_GT(after.eyes, 4);
    CharacterSelectionPanel::Instance->CloseCharacterSelectionScene();
    Settle();
    EXPECT_FALSE(player.BodyPlayer()->activeInHierarchy())
        << "back on the results, the fallen hero stays off";
}

}  // namespace
}  // namespace vorna
