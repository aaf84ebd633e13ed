#pragma once
// A scene drawn by the real front end into SDL's offscreen window (Mesa's software GL), with
// pixels read back. The window is opened once for the whole test program.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/FrontEnd.h"
#include "platform/GlRenderer.h"
#include "support/SceneFixture.h"

namespace vorna {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool Near(Color c, int tolerance = 3) const {
        auto close = [&](int v, float want) { return std::abs(v - int(want * 255.0f + 0.5f)) <= tolerance; };
        return close(r, c.r) && close(g, c.g) && close(b, c.b);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

class RenderFixture : public SceneFixture {
protected:
    static void SetUpTestSuite() {
        if (!frontEnd) {
            // VORNA_TEST_WINDOW=WxH opens another size (the screen gallery draws each phone's).
            int w = 720, h = 1280;
            if (const char* size = std::getenv("VORNA_TEST_WINDOW");
                size && std::sscanf(size, "%dx%d", &w, &h) != 2)
                w = 720, h = 1280;
            frontEnd = new FrontEnd();
            openError = frontEnd->Open(w, h, true) ? std::string() : frontEnd->error();
        }
    }
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(openError.empty()) << openError;
        frontEnd->InstallServices();  // the window's, in this test's world
    }

    FrontEnd& fe() { return *frontEnd; }
    /// Draws the scene as it stands, without stepping it.
    void Draw() { fe().Draw(*scene); }
    /// The colour at a pixel counted from the top-left of the drawable.
    Pixel At(int x, int y) {
        const int h = int(fe().drawableSize().y);
        std::array<std::uint8_t, 4> px{};
        glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return {px[0], px[1], px[2]};
    }
    Pixel At(Vec2 p) { return At(int(p.x), int(p.y)); }

    /// A camera straight above `target`, looking down, with flat light and no fog.
    GameObject* TopCamera(Vec3 target, float height, Color background = Color(0, 0, 0)) {
        GameObject* cam = scene->CreateObject("Camera");
        cam->transform.localPosition = target + Vec3(0, height, 0);
        cam->transform.localRotation = Quat::Euler(90, 0, 0);
        auto* c = cam->AddComponent<Camera>();
        c->background = background;
        c->fogStart = 500;
        c->fogEnd = 1000;
        c->farClip = 300;
        GameObject* sun = scene->CreateObject("Light");
        sun->transform.localRotation = Quat::Euler(90, 0, 0);
        auto* l = sun->AddComponent<Light>();
        l->ambient = 1;  // colours come out exactly as given
        return cam;
    }
    GameObject* Model(const std::string& name, const std::string& model, Vec3 at,
                      Material* material = nullptr) {
        GameObject* o = scene->CreateObject(name);
        o->transform.localPosition = at;
        auto* r = o->AddComponent<MeshRenderer>();
        r->model = model;
        r->material = material;
        return o;
    }
    /// A board tile as the game lays it: the "tile" model turned 90 degrees about X.
    GameObject* Tile(const std::string& name, Vec3 at, Material* material) {
        GameObject* o = Model(name, "tile", at, material);
        o->transform.localRotation = Quat::Euler(90, 0, 0);
        return o;
    }

    static inline FrontEnd* frontEnd = nullptr;  // lives until the process ends, like the window
    static inline std::string openError;
};

}  // namespace vorna
