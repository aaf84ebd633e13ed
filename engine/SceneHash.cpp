#include "engine/SceneHash.h"

#include <cmath>
#include <cstring>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace vorna {
namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    // Rounded, so that the debug and the optimised build agree on values that differ in the last bit.
    void Coord(float v) { U64(std::uint64_t(std::int64_t(std::llround(double(v) * 1000.0)))); }
    void Bits(float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        U64(b);
    }
};

// The frame, the game's random stream, every object's name and whether it is active, and what
// `state` adds for each active one.
template <typename State>
std::uint64_t Hash(const Scene& scene, State state) {
    Fnv f;
    f.U64(Time::frameCount());
    for (std::uint32_t s : Random::Game().s) f.U64(s);
    for (const auto& o : scene.Objects()) {
        if (!o) continue;
        f.Bytes(o->name.data(), o->name.size());
        f.U64(o->activeInHierarchy() ? 1 : 0);
        if (o->activeInHierarchy()) state(f, *o);
    }
    return f.h;
}
}  // namespace

std::uint64_t SceneHash::Of(const Scene& scene) {
    return Hash(scene, [](Fnv& f, const GameObject& o) {
        const Vec3 p = o.transform.position();
        f.Coord(p.x);
        f.Coord(p.y);
        f.Coord(p.z);
    });
}

std::uint64_t SceneHash::Raw(const Scene& scene) {
    return Hash(scene, [](Fnv& f, const GameObject& o) {
        const Vec3 p = o.transform.position();
        const Quat q = o.transform.rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) f.Bits(v);
    });
}

}  // namespace vorna
