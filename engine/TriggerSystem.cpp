/*
 * Keeps a list of colliders and compares each step's overlapping pairs with those of the step
 * before, so a pair is reported when it starts. Step gathers bounds, sweeps them in Z order, sorts
 * the pairs by key, picks out the new ones and only then calls handlers. The sorted keys in
 * previous_ carry over to the next step. Raycast walks the same list but asks for bounds afresh.
 */
#include "engine/TriggerSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace vorna {
namespace {
struct Candidate {
    std::uint64_t key;
    Collider* a;
    Collider* b;
};
// Scratch for the systems of one thread: Step clears it first and is done with it before handlers
// run.
thread_local std::vector<Candidate> t_candidates;

// Shapes that only touch do not overlap: spheres of radius 1 and 2 with centres 3 apart give 9 <
// 9, false.
bool Overlaps(const Vec3& ca, const Vec3& ha, float ra, bool sa, const Vec3& cb, const Vec3& hb, float rb,
              bool sb) {
    if (sa && sb) return (ca - cb).SqrLength() < (ra + rb) * (ra + rb);
    if (!sa && !sb)
        return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y &&
               std::fabs(ca.z - cb.z) < ha.z + hb.z;
    // Sphere against box: the box point nearest the sphere's centre.
    const Vec3& sc = sa ? ca : cb;
    float r = sa ? ra : rb;
    const Vec3& bc = sa ? cb : ca;
    const Vec3& bh = sa ? hb : ha;
    // A centre inside the box is its own nearest point, at distance 0. Half extents must not be
    // negative, as clamp needs low <= high.
    Vec3 p{std::clamp(sc.x, bc.x - bh.x, bc.x + bh.x), std::clamp(sc.y, bc.y - bh.y, bc.y + bh.y),
           std::clamp(sc.z, bc.z - bh.z, bc.z + bh.z)};
    return (p - sc).SqrLength() < r * r;
}

// A handler may deactivate the target or detach the other collider, so both are checked before
// each component.
void Tell(GameObject* target, Collider& other) {
    const auto& comps = target->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (!target->activeInHierarchy() || !other.gameObject()) return;
        if (Behaviour* b = comps[i]->AsBehaviour())
            if (b->enabled()) b->OnTriggerEnter(other);
    }
}
}  // namespace

void TriggerSystem::Add(Collider* c) {
    // A collider added again gets a new serial, so its overlaps count as new.
    c->serial_ = nextSerial_++;
    c->systemIndex_ = std::uint32_t(colliders_.size());
    colliders_.push_back(c);
    // Room for as many contacts as colliders, made as objects are built (at scene load, mostly).
    if (fresh_.capacity() < colliders_.size()) {
        entries_.reserve(colliders_.size() * 2);
        t_candidates.reserve(colliders_.size() * 2);
        fresh_.reserve(colliders_.size() * 2);
        current_.reserve(colliders_.size() * 2);
        previous_.reserve(colliders_.size() * 2);
    }
}

// The last collider fills the gap, which changes the list's order. One that is not in the list is
// ignored.
void TriggerSystem::Remove(Collider* c) {
    std::uint32_t i = c->systemIndex_;
    if (i >= colliders_.size() || colliders_[i] != c) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->systemIndex_ = i;
    colliders_.pop_back();
}

void TriggerSystem::Step() {
    entries_.clear();
    for (Collider* c : colliders_) {
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        Entry e{c, {}, {}, 0, 0, 0};
        c->WorldBounds(e.center, e.half, e.radius);
        e.minZ = e.center.z - e.half.z;
        e.maxZ = e.center.z + e.half.z;
        entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.minZ < b.minZ || (a.minZ == b.minZ && a.collider->serial() < b.collider->serial());
    });
    auto& candidates = t_candidates;
    candidates.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        bool sa = a.collider->shape == Collider::Shape::Sphere;
        // Sorted by minZ, so the first entry starting at or past a.maxZ ends the search. This
        // holds for spheres too, so WorldBounds must give them a half.z.
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].minZ < a.maxZ; ++j) {
            const Entry& b = entries_[j];
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            bool sb = b.collider->shape == Collider::Shape::Sphere;
            if (!Overlaps(a.center, a.half, a.radius, sa, b.center, b.half, b.radius, sb)) continue;
            std::uint32_t x = a.collider->serial(), y = b.collider->serial();
            Collider* first = x < y ? a.collider : b.collider;
            Collider* second = x < y ? b.collider : a.collider;
            // Serials 3 and 7 give (3 << 32) | 7 whichever the sweep met first, so a pair keeps
            // its key between steps.
            candidates.push_back({(std::uint64_t(std::min(x, y)) << 32) | std::max(x, y), first, second});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    fresh_.clear();
    current_.clear();
    std::size_t p = 0;
    // Both lists ascend, so p only moves forward: with 2, 5 before and 2, 4, 5 now, only 4 is
    // fresh.
    for (const Candidate& c : candidates) {
        while (p < previous_.size() && previous_[p] < c.key) ++p;
        if (p >= previous_.size() || previous_[p] != c.key) fresh_.push_back({c.a, c.b});
        current_.push_back(c.key);
    }
    // A pair missing from this step is forgotten, and told again if it overlaps later.
    previous_.swap(current_);
    // Tell after the sweep: the handlers may move, activate or deactivate anything.
    for (const Contact& c : fresh_) {
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        if (!a || !b) continue;
        GameObject* ga = a->gameObject();
        GameObject* gb = b->gameObject();
        if (!ga->activeInHierarchy() || !gb->activeInHierarchy()) continue;
        Tell(ga, *b);
        if ((b = c.b.Get()) && (a = c.a.Get()) && gb->activeInHierarchy() &&
            a->gameObject()->activeInHierarchy())
            Tell(gb, *a);
    }
}

namespace {
bool IsWithin(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
}  // namespace

bool TriggerSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                            const GameObject* ignore) const {
    Vec3 d = direction.Normalized();
    if (d.SqrLength() == 0) return false;
    float best = maxDistance;
    bool found = false;
    for (Collider* c : colliders_) {
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        if (ignore && IsWithin(c->gameObject(), ignore)) continue;
        Vec3 center, half;
        float radius;
        c->WorldBounds(center, half, radius);
        float t;
        if (c->shape == Collider::Shape::Sphere) {
            Vec3 m = origin - center;
            float b = Vec3::Dot(m, d);
            float cc = m.SqrLength() - radius * radius;
            if (cc > 0 && b > 0) continue;
            float disc = b * b - cc;
            if (disc < 0) continue;
            // From 0 towards a centre at 5 with radius 1: b = -5, cc = 24, disc = 1, t = 4. A
            // start inside gives a negative value, raised to 0.
            t = std::max(0.0f, -b - std::sqrt(disc));
        } else {
            // The stretch of ray inside all three slabs. A start inside the box hits at 0; a box
            // beyond the nearest hit so far misses.
            float tmin = 0, tmax = best;
            const float o[3] = {origin.x, origin.y, origin.z}, dd[3] = {d.x, d.y, d.z};
            const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
            const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
            bool miss = false;
            for (int k = 0; k < 3 && !miss; ++k) {
                // Almost parallel to these faces: no division, and only a start between them can
                // hit.
                if (std::fabs(dd[k]) < 1e-9f) {
                    miss = o[k] < lo[k] || o[k] > hi[k];
                    continue;
                }
                float t1 = (lo[k] - o[k]) / dd[k], t2 = (hi[k] - o[k]) / dd[k];
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::max(tmin, t1);
                tmax = std::min(tmax, t2);
                miss = tmin > tmax;
            }
            if (miss) continue;
            t = tmin;
        }
        // Spheres were not yet held to best. On a miss, hit keeps its old contents.
        if (t <= best) {
            best = t;
            found = true;
            hit.collider = c;
            hit.gameObject = c->gameObject();
            hit.distance = t;
            hit.point = origin + d * t;
        }
    }
    return found;
}

}  // namespace vorna
