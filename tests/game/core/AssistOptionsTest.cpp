#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/UIManager.h"
#include "game/world/ShapeMark.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// The shipped main scene, built with the assist options stored in the prefs.
class AssistRun : public ShippedSceneFixture {
protected:
    AssistRun() : ShippedSceneFixture(false) {}
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        AssistOptions::Current() = {};
        ShippedSceneFixture::TearDown();
    }
    GameManager& Build(const AssistOptions& o) {
        o.Save();
        scene.reset();
        Time::Reset();
        scene = std::make_unique<Scene>();
        scene->LoadSceneNow("Main");
        Step();
        return *GameManager::Instance;
    }
    // Lets the board grow row after row under a character carried forward a row a frame, out
    // of harm's way: what it passes goes back to the pool as in play. Returns the trace's rows.
    // With `onlyLane`, the generator is told before each frame that forward hops reach only
    // that lane of the last row, the narrowest board there can be.
    std::vector<nlohmann::json> GrowRows(GameManager& gm, int rows, int onlyLane = -1) {
        std::string lines;
        TraceLog::CaptureInto(&lines);
        gm.StartGame();
        PlayerController& p = *PlayerController::ins;
        while (gm.rowIndex < 9 + rows) {
            const std::int32_t row = gm.rowIndex - gm.LocalRange + 1;
            p.LocalPos = {1, row};
            p.transform().SetPosition({0, p.OriginalPos.y, 3.0f * float(row)});
            p.IsImmortal = true;
            p.IsPull = false;
            p.CurrentHP = float(p.MaxHP);
            if (onlyLane >= 0) gm.fairReach_ = std::uint8_t(1u << onlyLane);
            Step();
        }
        TraceLog::CaptureInto(nullptr);
        std::vector<nlohmann::json> out;
        for (std::size_t start = 0; start < lines.size();) {
            const std::size_t end = lines.find('\n', start);
            auto j = nlohmann::json::parse(lines.substr(start, end - start));
            if (j["event"] == "row") out.push_back(j);
            start = end + 1;
        }
        return out;
    }
    // Rows in which no lane a forward hop can reach is free of trap ground.
    static int UnfairRows(const std::vector<nlohmann::json>& rows) {
        std::uint8_t reach = 0b111;
        int unfair = 0;
        for (const auto& j : rows) {
            SquareRow r;
            for (std::size_t i = 0; i < 3; ++i)
                r.Squares[i] = j["lanes"][i] == "Death" ? SquareState::Death : SquareState::Non;
            std::uint8_t next = 0;
            if (!GameManager::LeavesForwardHop(r, reach, next)) {
                ++unfair;
                next = 0b111;  // count each trap once and go on as if the board were open again
            }
            reach = next;
        }
        return unfair;
    }
};

TEST_F(AssistRun, OptionsAreKeptInThePrefsAndBadValuesCountAsOff) {
    EXPECT_EQ(AssistOptions::Load(), AssistOptions{});
    EXPECT_FALSE(AssistOptions{}.AnyOn());
    AssistOptions o;
    o.drainPercent = 60;
    o.fairRows = true;
    o.biggerText = true;
    o.Save();
    Prefs::Reload();
    EXPECT_EQ(AssistOptions::Load(), o);
    EXPECT_EQ(o.Describe(), "calm drain 60 %, fair rows, bigger text");

    for (int bad : {55, 40, 110, -10, 0}) {
        Prefs::SetInt("VORNA_ASSIST_DRAIN", bad);
        EXPECT_EQ(AssistOptions::Load().drainPercent, 100) << bad;
    }
    Prefs::SetInt("VORNA_ASSIST_MOTION", 7);
    EXPECT_FALSE(AssistOptions::Load().reducedMotion);
    // The drain setting steps down by ten and wraps.
    std::vector<int> steps;
    for (int p = 100, i = 0; i < 7; ++i) steps.push_back(p = AssistOptions::NextDrain(p));
    EXPECT_EQ(steps, (std::vector<int>{90, 80, 70, 60, 50, 100, 90}));
}

// Each option: what it changes, and what it leaves as it was.
TEST_F(AssistRun, EachOptionChangesItsOwnThingOnly) {
    struct Seen {
        float hpLost = 0, mpGained = 0;
        bool turnedMidHop = false;
        float midHopHeight = 0;
        int marks = 0;
        float distanceTextSize = 0;
        Vec2 distanceRect{};
        bool assistedShown = false;
    };
    auto play = [&](const AssistOptions& o) {
        GameManager& gm = Build(o);
        Seen s;
        if (Text* t = UIManager::Instance->distanceText.Get()) s.distanceTextSize = t->fontSize;
        if (auto* rt = UIManager::Instance->distanceText->gameObject()->GetComponent<RectTransform>())
            s.distanceRect = rt->sizeDelta;
        for (const auto& list : ObjectPool::Instance->pooledObjects)
            for (const auto& ref : list.items)
                if (GameObject* obj = ref.Get())
                    for (GameObject* c : obj->children()) s.marks += c->name == "ShapeMark";
        gm.StartGame();
        StepFrames(40);
        PlayerController& p = *PlayerController::ins;
        const float hp = p.CurrentHP, mp = p.CurrentMP;
        StepFrames(60);
        s.hpLost = hp - p.CurrentHP;
        s.mpGained = p.CurrentMP - mp;
        GameObject* body = nullptr;
        for (GameObject* c : p.gameObject()->children())
            if (c->CompareTag("Body")) body = c;
        const Quat rest = body->transform.localRotation;
        TapRight();
        StepFrames(8);  // mid-hop
        s.midHopHeight = p.transform().position().y;
        const Quat q = body->transform.localRotation;
        s.turnedMidHop = std::abs(q.x - rest.x) + std::abs(q.y - rest.y) + std::abs(q.z - rest.z) +
                             std::abs(q.w - rest.w) >
                         1e-3f;
        gm.Death();
        StepFrames(90);
        s.assistedShown = UIManager::Instance->assistedMark->activeSelf();
        return s;
    };
    const Seen base = play({});
    ASSERT_GT(base.hpLost, 1.0f);
    EXPECT_TRUE(base.turnedMidHop);
    EXPECT_EQ(base.marks, 0);
    EXPECT_FALSE(base.assistedShown);

    AssistOptions drain;
    drain.drainPercent = 70;
    AssistOptions motion;
    motion.reducedMotion = true;
    AssistOptions shapes;
    shapes.shapeMarks = true;
    AssistOptions text;
    text.biggerText = true;
    AssistOptions fair;
    fair.fairRows = true;
    struct Case {
        const char* name;
        AssistOptions options;
    };
    for (const Case& c : {Case{"calm drain", drain}, Case{"reduced motion", motion},
                          Case{"shape marks", shapes}, Case{"bigger text", text}, Case{"fair rows", fair}}) {
        SCOPED_TRACE(c.name);
        const Seen s = play(c.options);
        const AssistOptions& o = c.options;
        EXPECT_TRUE(s.assistedShown);
        EXPECT_NEAR(s.hpLost, base.hpLost * o.DrainFactor(), 1e-3f);
        EXPECT_NEAR(s.mpGained, base.mpGained, 1e-4f);  // mana is never touched
        EXPECT_EQ(s.turnedMidHop, !o.reducedMotion);
        EXPECT_NEAR(s.midHopHeight, base.midHopHeight, 1e-4f);  // the arc itself stays
        EXPECT_EQ(s.marks > 0, o.shapeMarks);
        EXPECT_FLOAT_EQ(s.distanceTextSize,
                        base.distanceTextSize * (o.biggerText ? AssistOptions::kTextScale : 1));
        EXPECT_EQ(s.distanceRect.x, base.distanceRect.x);  // the layout stays
    }
}

TEST_F(AssistRun, EveryHazardKindHasAMarkOfItsOwn) {
    std::vector<std::string_view> seen;
    for (const char* type :
         {"LanceGround", "Lance", "Pit", "ThornyPit", "SandyPit", "DeathPit", "AimEffect"}) {
        const std::string_view model = ShapeMark::ModelFor(type);
        ASSERT_FALSE(model.empty()) << type;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), model), 0) << type;
        seen.push_back(model);
    }
    for (const char* type : {"Coin", "SquareGround", "Rof1_Enemy"})
        EXPECT_TRUE(ShapeMark::ModelFor(type).empty());
    AssistOptions o;
    o.shapeMarks = true;
    Build(o);
    // Every trap template of the pool carries its mark.
    for (std::size_t i = 0; i < ObjectPool::Instance->templatesToLoad.size(); ++i) {
        const std::string& name = ObjectPool::Instance->templatesToLoad[i].objectTemplate.name;
        if (ShapeMark::ModelFor(name).empty()) continue;
        const auto& items = ObjectPool::Instance->pooledObjects[i].items;
        ASSERT_FALSE(items.empty()) << name;
        GameObject* mark = nullptr;
        for (GameObject* c : items.front()->children())
            if (c->name == "ShapeMark") mark = c;
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_EQ(mark->GetComponent<MeshRenderer>()->model, ShapeMark::ModelFor(name));
    }
}

// Over many seeds, with fair rows on, every row leaves a trap-free forward hop; without it some
// rows force a trap.
TEST_F(AssistRun, FairRowsAlwaysLeaveATrapFreeForwardHop) {
    AssistOptions fair;
    fair.fairRows = true;
    int rows = 0, plainUnfair = 0;
    for (std::uint64_t s = 1; s <= 12; ++s) {
        Random::Game().Seed(s);
        const auto r = GrowRows(Build(fair), 700);
        EXPECT_EQ(UnfairRows(r), 0) << "seed " << s;
        rows += int(r.size());
        Random::Game().Seed(s);
        plainUnfair += UnfairRows(GrowRows(Build({}), 700));
    }
    EXPECT_GE(rows, 12 * 700);
    // The same seeds without the option do meet such rows: the count above would have seen them.
    EXPECT_GT(plainUnfair, 0);
    std::printf("rows %d; without the option %d of as many rows force a trap\n", rows, plainUnfair);
}

// On the narrowest board (forward hops reach one lane), the plain generator often traps both
// lanes ahead; with fair rows such a row is placed again and never kept.
TEST_F(AssistRun, FairRowsPlaceAForcedTrapAgain) {
    auto bothAheadTrapped = [](const std::vector<nlohmann::json>& rows) {
        int n = 0;
        for (const auto& j : rows) n += j["lanes"][0] == "Death" && j["lanes"][2] == "Death";
        return n;
    };
    AssistOptions fair;
    fair.fairRows = true;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "fair rows" : "plain");
        Random::Game().Seed(5);
        GameManager& gm = Build(on ? fair : AssistOptions{});
        const auto rows = GrowRows(gm, 600, 1);
        ASSERT_GE(rows.size(), 600u);
        if (on)
            EXPECT_EQ(bothAheadTrapped(rows), 0);
        else
            EXPECT_GT(bothAheadTrapped(rows), 0);
        // The counters of live objects stay sound through the rows taken back.
        EXPECT_GE(gm.CountGround, 0);
        EXPECT_GE(gm.CountEnemy, 0);
        EXPECT_GE(gm.CountPower, 0);
        EXPECT_LE(gm.CountGround, gm.maxTrap + 2);
    }
}

}  // namespace
}  // namespace vorna
