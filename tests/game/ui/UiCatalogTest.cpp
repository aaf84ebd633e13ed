// The scene data can name the screens' and the camera rig's behaviours, and bad values stop
// the data with a clear error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TemplateFactory.h"
#include "game/ui/UiCatalog.h"
#include "game/world/BackGroundScrollerController.h"
#include "game/world/CameraController.h"
#include "game/world/SelfDestroy.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using json = nlohmann::json;

// Feeds JSON values to behaviours through the adders that TemplateFactory holds by name, without a
// scene file.
class UiCatalogData : public SceneFixture {
protected:
    // The behaviours must be registered before Add can find them by name.
    void SetUp() override {
        SceneFixture::SetUp();
        UiCatalog::RegisterBehaviours();
    }
    // The file name and path passed on are made up; they are what a DataError reports as its
    // place, with the faulty key after them.
    void Add(const char* type, GameObject& o, const json& values) {
        const TemplateFactory::Adder* adder = TemplateFactory::Find(type);
        // Ends only this helper, not the test that called it, so callers still check the component
        // they get.
        ASSERT_NE(adder, nullptr) << type;
        (*adder)(o, values, "main.json", "/sceneObjects/0/components/0/values");
    }
};

TEST_F(UiCatalogData, TheValuesReachTheBehaviours) {
    GameObject* cam = scene->CreateObject("Main Camera");
    Add("CameraController", *cam,
        json{{"angleRotate", 45}, {"smoothTime", 0.25}, {"OriginalPos", {0, 11, -9}}});
    auto* c = cam->GetComponent<CameraController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->angleRotate, 45);
    EXPECT_FLOAT_EQ(c->smoothTime, 0.25f);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(c->OriginalPos, (Vec3{0, 11, -9}));

    GameObject* bg = scene->CreateObject("BackGround");
    // An empty object is enough here: the grounds and their meshes come from the behaviour, not
    // from the values.
    Add("BackGroundScrollerController", *bg, json::object());
    auto* scroller = bg->GetComponent<BackGroundScrollerController>();
    ASSERT_NE(scroller, nullptr);
    for (const TheGround& g : scroller->theGround) {
        EXPECT_TRUE(g.GroundConainer);
        EXPECT_TRUE(g.meshGroundHor1 && g.meshGroundHor2 && g.meshGroundVer1 && g.meshGroundVer2);
    }

    GameObject* fx = scene->CreateObject("Effect");
    Add("SelfDestroy", *fx, json{{"timeDestroy", 1.5}});
    EXPECT_FLOAT_EQ(fx->GetComponent<SelfDestroy>()->timeDestroy, 1.5f);

    GameObject* piece = scene->CreateObject("Wood");
    Add("BackgroundScenery", *piece, json{{"map", "Wood"}});
    EXPECT_FALSE(piece->children().empty());
}

TEST_F(UiCatalogData, BadValuesNameTheirPlace) {
    // The place is matched as a part of the reported path, so "/angleRotate" fits
    // "/sceneObjects/0/components/0/values/angleRotate".
    struct Case {
        const char* type;
        json values;
        const char* where;
    };
    // Covers wrong types, numbers out of range (an angle of 120, where 45 is accepted above), a
    // vector with two numbers instead of three, a missing map and names in the wrong case:
    // "smoothtime" is refused rather than ignored. When the values are not an object at all, there
    // is no key to name, and the path is only expected to contain "values".
    const Case cases[] = {
        {"CameraController", json{{"angleRotate", "steep"}}, "/angleRotate"},
        {"CameraController", json{{"angleRotate", 120}}, "/angleRotate"},
        {"CameraController", json{{"OriginalPos", {1, 2}}}, "/OriginalPos"},
        {"CameraController", json{{"smoothtime", 0.1}}, "/smoothtime"},
        {"SelfDestroy", json{{"timeDestroy", -1}}, "/timeDestroy"},
        {"BackgroundScenery", json::object(), "/map"},
        {"BackgroundScenery", json{{"map", "forest"}}, "/map"},
        {"BackgroundScenery", json{{"map", "None"}}, "/map"},
        {"RotateCharacter", json{{"speed", 3}}, "/speed"},
        {"BackGroundScrollerController", json::array(), "values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.values.dump());
        // A new object for each case, so that no component from an earlier one is in the way.
        GameObject* o = scene->CreateObject("Object");
        try {
            Add(c.type, *o, c.values);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            // The error must carry the file name given to the adder, unchanged.
            EXPECT_EQ(e.file(), "main.json");
            EXPECT_NE(e.path().find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vorna
