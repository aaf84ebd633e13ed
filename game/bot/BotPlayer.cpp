#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/InputGuard.h"
#include "game/ui/ReviveOfferPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"
#include "game/world/CollectObjectController.h"
#include "game/world/MoveVerGroundController.h"
#include "game/world/SandyPitController.h"
#include "game/world/SelfDestroy.h"

// Sections: planner (the look-ahead over moves in time), track slots, the board view, the driver
// (screens and taps), reading the board, tracking what moves.
namespace vorna {

namespace {
// [SECTION] planner
constexpr float kSize = 3.0f;  // world units per lane and per row
constexpr float kWrapShift = 9.0f;
constexpr float kEdgeX = 4.5f;  // the board's outer edges: three lanes 3 wide around x = 0
constexpr float kDeath = -1000;
constexpr float kDiscount = 0.85f;
constexpr int kDepth = 5;
constexpr float kWaitStep = 0.3f;    // one "stand" move
constexpr float kMargin = 0.01f;     // added to the trigger sphere: the planner's frame is not the game's
constexpr float kPhaseSlack = 0.1f;  // a lance's cycle is known to a frame or two
constexpr float kSandLimit = 1.0f;   // standing on a sandy pit longer than this is asking for it
constexpr int kHopSamples = 16;
constexpr float kLanceLow = -0.1f;   // where a moving lance rests when sunk, below its ground
constexpr float kDecideLead = 0.1f;  // the next hop is chosen this long before the one in the air lands

enum Screen { kPlay = 0, kStart = 1, kOffer = 2, kOver = 3 };

int Wrap(int lane) {
    return lane < 0 ? 2 : (lane > 2 ? 0 : lane);
}

// sin(u * pi) for u in 0..1, within 0.002 (Bhaskara's formula): the planner calls it often.
float SinHalfTurn(float u) {
    const float x = u * (1 - u);
    return 16 * x / (5 - 4 * x);
}

Vec3 Tile(int lane, int row) {
    return {kSize * float(lane) - kSize, 0, kSize * float(row)};
}

using View = BotPlayer::View;
using Mover = BotPlayer::Mover;
using Cell = BotPlayer::Cell;

// One look-ahead from the planning point: the moves are tried in turn, and the blows dealt on the
// way are remembered so that a strong enemy takes the right number of them.
class Lookahead {
public:
    Lookahead(const View& v, const Mover& m) : v_(v), m_(m) {}

    struct State {
        int lane, row;
        float t, hp, mp;
        int shields;
        bool backUsed;
        float onSand;  // seconds stood on a sandy pit
    };

    float Best(const State& s, int depth, BotPlayer::Move* first) {
        if (depth == 0) return 3.0f * s.hp / m_.maxHP - (CanGoOn(s) ? 0.0f : 8.0f);
        float best = -1e9f;
        const BotPlayer::Move moves[] = {BotPlayer::Move::Right, BotPlayer::Move::Left, BotPlayer::Move::None,
                                         BotPlayer::Move::Back};
        for (BotPlayer::Move mv : moves) {
            const float value = Try(s, mv, depth);
            if (value > best) {
                best = value;
                if (first) *first = mv;
            }
        }
        return best;
    }

private:
    // The character's sphere centre at a point of a flight, on the game's arc. A flight aimed past
    // the board's edge comes back in over the other edge. `lift` is the height above standing that
    // the flight starts from (a push-back starts in the air).
    Vec3 Centre(Vec3 from, Vec3 to, float u, float lift = 0) const {
        Vec3 p = Vec3::Lerp(from, to, u);
        if (std::fabs(p.x) > kEdgeX) p.x -= std::copysign(kWrapShift, p.x);
        p.y = m_.centreY + lift * (1 - u) + m_.jumpHeight * SinHalfTurn(u);
        return p;
    }

    // The boxes that a flight or a stand over these z and times could touch.
    struct Near {
        std::array<std::uint8_t, View::kBoxes> at;
        int n = 0;
    };
    Near Gather(float z0, float z1, float t0, float t1) const {
        const float r = m_.radius + kMargin;
        if (z0 > z1) std::swap(z0, z1);
        Near near;
        for (int i = 0; i < v_.boxCount; ++i) {
            const BotPlayer::Box& b = v_.boxes[std::size_t(i)];
            if (t1 < b.from || t0 > b.to || z1 + r < b.lo.z || z0 - r > b.hi.z) continue;
            near.at[std::size_t(near.n++)] = std::uint8_t(i);
        }
        return near;
    }

    // Whether the sphere at c touches any of the boxes near at time t.
    bool Deadly(const Near& near, Vec3 c, float t) const {
        const float r = m_.radius + kMargin;
        for (int k = 0; k < near.n; ++k) {
            const BotPlayer::Box& b = v_.boxes[near.at[std::size_t(k)]];
            if (t < b.from || t > b.to) continue;
            if (c.z + r < b.lo.z || c.z - r > b.hi.z || c.x + r < b.lo.x || c.x - r > b.hi.x) continue;
            float lo = b.lo.y, hi = b.hi.y;
            if (b.lance >= 0) {
                const BotPlayer::LanceCycle& l = v_.lances[std::size_t(b.lance)];
                float dMin = 1e9f, dMax = -1e9f;
                for (float dt : {-kPhaseSlack, 0.0f, kPhaseSlack}) {
                    const float d = l.HeightAt(t + dt) - l.height;
                    dMin = std::min(dMin, d);
                    dMax = std::max(dMax, d);
                }
                lo += dMin;
                hi += dMax;
            }
            const float dx = std::max({b.lo.x - c.x, 0.0f, c.x - b.hi.x});
            const float dy = std::max({lo - c.y, 0.0f, c.y - hi});
            const float dz = std::max({b.lo.z - c.z, 0.0f, c.z - b.hi.z});
            if (dx * dx + dy * dy + dz * dz < r * r) return true;
        }
        return false;
    }

    // Samples a flight from u0 to u1 starting at time t; true if it touches something deadly.
    bool FlightHits(Vec3 from, Vec3 to, float t, float u0, float u1, float lift = 0) const {
        const float t1 = t + (u1 - u0) * m_.hopTime;
        const Near near = Gather(from.z + (to.z - from.z) * u0, from.z + (to.z - from.z) * u1, t, t1);
        if (near.n == 0) return false;
        const auto hits = [&](float u) {
            return Deadly(near, Centre(from, to, u, lift), t + (u - u0) * m_.hopTime);
        };
        for (int k = 0; k <= kHopSamples; ++k)
            if (hits(u0 + (u1 - u0) * float(k) / float(kHopSamples))) return true;
        // Coming in over the other edge it is right beside a corner of the tiles there.
        if (std::fabs(to.x) > kEdgeX && to.x != from.x) {
            const float u = (std::copysign(kEdgeX, to.x) - from.x) / (to.x - from.x) + 0.001f;
            return u0 < u && u < u1 && hits(u);
        }
        return false;
    }

    // A blow that the enemy survives, `contact` into the hop from home to `to`, throws the character
    // home from where it is. After a wrap hop it may fly straight across the board or back over the
    // edge it came in by: both are held deadly if either touches something.
    bool PushBackHits(Vec3 home, Vec3 to, float contact, float t) const {
        const Vec3 at = Centre(home, to, contact);
        const float lift = at.y - m_.centreY;
        const Vec3 start{at.x, 0, at.z};
        if (FlightHits(start, home, t, 0, 1, lift)) return true;
        if (std::fabs(start.x - home.x) <= kEdgeX) return false;
        const Vec3 over = home + Vec3{std::copysign(kWrapShift, start.x - home.x), 0, 0};
        return FlightHits(start, over, t, 0, 1, lift);
    }

    bool StandHits(int lane, int row, float t0, float t1) const {
        const Vec3 c{kSize * float(lane) - kSize, m_.centreY, kSize * float(row)};
        const Near near = Gather(c.z, c.z, t0, t1);
        if (near.n == 0) return false;
        for (float t = t0; t <= t1 + 1e-4f; t += 0.1f)
            if (Deadly(near, c, t)) return true;
        return false;
    }

    // Past the horizon: whether a hop on is open from here, now or after a short stand. Without
    // this a dead end that is safe to stand in would look as good as a way through.
    bool CanGoOn(const State& s) const {
        for (float wait : {0.0f, 0.6f}) {
            if (wait > 0 && StandHits(s.lane, s.row, s.t, s.t + wait)) return false;
            for (int dir : {1, -1}) {
                const int queued = s.lane + dir;
                if (!FlightHits(Tile(s.lane, s.row), Tile(queued, s.row + 1), s.t + wait, 0, 1)) return true;
            }
        }
        return false;
    }

    int& Blows(int lane, int row) {
        const int i = row - v_.firstRow;
        if (i < 0 || i >= View::kRows || lane < 0 || lane > 2) return none_ = 0;
        return blows_[std::size_t(i)][std::size_t(lane)];
    }

    // A contact with something deadly: a shield takes it, or the run ends here.
    bool Survive(State& s, float& value) const {
        if (s.shields <= 0) return false;
        --s.shields;
        value -= 12;
        return true;
    }

    float Try(const State& s0, BotPlayer::Move mv, int depth) {
        State s = s0;
        float value = 0;
        float took = 0;
        switch (mv) {
            case BotPlayer::Move::None: {
                if (!m_.mayWait && depth == kDepth) return -1e9f;
                took = kWaitStep;
                if (v_.At(s.lane, s.row) == Cell::Sand) {
                    s.onSand += took;
                    if (s.onSand > kSandLimit) return kDeath;
                }
                if (StandHits(s.lane, s.row, s.t, s.t + took) && !Survive(s, value)) return kDeath;
                value -= 0.5f;
                break;
            }
            case BotPlayer::Move::Back: {
                if (s.backUsed || s.mp < m_.backCost) return -1e9f;
                const int row = float(s.row) > m_.backLimit ? s.row - 1 : s.row;
                if (FlightHits(Tile(s.lane, s.row), Tile(s.lane, row), s.t, 0, 1) && !Survive(s, value))
                    return kDeath;
                s.mp -= m_.backCost;
                s.backUsed = true;
                value -= 2.0f + float(s.row - row);
                s.row = row;
                took = m_.hopTime;
                s.onSand = 0;
                break;
            }
            case BotPlayer::Move::Left:
            case BotPlayer::Move::Right: {
                const int dir = mv == BotPlayer::Move::Right ? 1 : -1;
                const int queued = s.lane + dir;
                const int lane = Wrap(queued), row = s.row + 1;
                const Vec3 from = Tile(s.lane, s.row), to = Tile(queued, row);
                const Cell cell = v_.At(lane, row);
                const int hpLeft = v_.EnemyHP(lane, row) - Blows(lane, row);
                if (cell == Cell::Enemy && hpLeft > 0) {
                    // The blow lands about two thirds into the hop.
                    constexpr float contact = 0.65f;
                    if (FlightHits(from, to, s.t, 0, contact) && !Survive(s, value)) return kDeath;
                    if (hpLeft >= 2) {
                        if (PushBackHits(from, to, contact, s.t + contact * m_.hopTime) && !Survive(s, value))
                            return kDeath;
                        took = (1 + contact) * m_.hopTime;
                        s.onSand = 0;
                        ++Blows(lane, row);
                        value -= 0.8f;
                        const float v = Continue(s, took, value, depth);
                        --Blows(lane, row);
                        return v;
                    }
                    if (FlightHits(from, to, s.t + contact * m_.hopTime, contact, 1) && !Survive(s, value))
                        return kDeath;
                    value += 3 + 10 * (1 - s.hp / m_.maxHP);
                    s.hp = std::min(m_.maxHP, s.hp + 20);
                    ++Blows(lane, row);
                    s.lane = lane;
                    s.row = row;
                    s.onSand = 0;
                    const float v = Continue(s, m_.hopTime, value + 1, depth);
                    --Blows(lane, row);
                    return v;
                }
                if (FlightHits(from, to, s.t, 0, 1) && !Survive(s, value)) return kDeath;
                value += 1;
                if (cell == Cell::Pickup) value += 1.5f;
                if (cell == Cell::Shield) value += 4.0f;
                if (cell == Cell::Health) {
                    value += 1.5f + 8 * (1 - s.hp / m_.maxHP);
                    s.hp = m_.maxHP;
                }
                if (cell == Cell::Grave) value += 1.0f;  // it lets out an easy kill
                if (cell == Cell::Poison) value -= 4.0f;
                s.lane = lane;
                s.row = row;
                s.onSand = 0;
                took = m_.hopTime;
                break;
            }
        }
        return Continue(s, took, value, depth);
    }

    float Continue(State& s, float took, float value, int depth) {
        s.t += took;
        s.hp -= m_.drain * took;
        s.mp += m_.manaRegen * took;
        if (s.hp <= 0) return value + kDeath;
        return value + kDiscount * Best(s, depth - 1, nullptr);
    }

    const View& v_;
    const Mover& m_;
    std::array<std::array<int, 3>, View::kRows> blows_{};
    int none_ = 0;  // the blows off the board seen
};

// [SECTION] track slots
// Finds the track of an object seen last frame, or starts one in a free (or stale) slot.
template <class Track>
Track& TrackOf(std::array<Track, BotPlayer::kTracks>& tracks, const GameObject* o, std::uint64_t frame,
               bool& fresh) {
    Track* free = nullptr;
    for (Track& t : tracks) {
        if (t.object == o && t.frame + 1 >= frame) {
            fresh = false;
            t.frame = frame;
            return t;
        }
        if (!free && (t.object == nullptr || t.frame + 1 < frame)) free = &t;
    }
    if (!free) free = &tracks[0];
    *free = Track{};
    free->object = o;
    free->frame = frame;
    fresh = true;
    return *free;
}

// The track of an object kept up this frame, or nullptr.
template <class Track>
const Track* FindTrack(const std::array<Track, BotPlayer::kTracks>& tracks, const GameObject* o,
                       std::uint64_t frame) {
    for (const Track& t : tracks)
        if (t.object == o && t.frame == frame) return &t;
    return nullptr;
}

// A collider's world bounds as a box deadly at all times.
BotPlayer::Box BoundsOf(const Collider& c) {
    Vec3 centre, half;
    float radius = 0;
    c.WorldBounds(centre, half, radius);
    return {centre - half, centre + half};
}

}  // namespace

// [SECTION] the board view
float BotPlayer::LanceCycle::HeightAt(float t) const {
    float h = height, start = 0, end = phaseEnd;
    bool mv = moving;
    int d = dir;
    const float speed = move > 0 ? high / move : 0.0f;
    for (int i = 0; i < 8; ++i) {
        if (t < end) return mv ? std::clamp(h + float(d) * speed * (t - start), low, high) : h;
        if (mv) {
            h = d < 0 ? low : high;
            d = -d;
            start = end;
            end += wait;
        } else {
            start = end;
            end += move;
        }
        mv = !mv;
    }
    return h;
}

BotPlayer::Cell BotPlayer::View::At(int lane, int row) const {
    const int i = row - firstRow;
    if (i < 0 || i >= kRows || lane < 0 || lane > 2) return Cell::Free;
    return cells[std::size_t(i)][std::size_t(lane)];
}

int BotPlayer::View::EnemyHP(int lane, int row) const {
    const int i = row - firstRow;
    if (i < 0 || i >= kRows || lane < 0 || lane > 2) return 0;
    return enemyHP[std::size_t(i)][std::size_t(lane)];
}

void BotPlayer::View::Set(int lane, int row, Cell c, int hp) {
    const int i = row - firstRow;
    if (i < 0 || i >= kRows || lane < 0 || lane > 2) return;
    cells[std::size_t(i)][std::size_t(lane)] = c;
    enemyHP[std::size_t(i)][std::size_t(lane)] = hp;
}

void BotPlayer::View::AddBox(const Box& b) {
    if (boxCount < kBoxes) boxes[std::size_t(boxCount++)] = b;
}

void BotPlayer::View::AddTrap(int lane, int row) {
    const Vec3 c = Tile(lane, row);
    AddBox({{c.x - 1.1f, 0, c.z - 1.1f}, {c.x + 1.1f, 0.6f, c.z + 1.1f}});
    Set(lane, row, Cell::Trap);
}

void BotPlayer::View::AddStrike(int lane, int row, float from, float to) {
    // The projectile comes down from the thrower's side, so the box reaches a little that way.
    const Vec3 c = Tile(lane, row);
    AddBox({{c.x - 1.2f, 0, c.z - 1.2f}, {c.x + 1.2f, 2.0f, c.z + 1.8f}, from, to});
}

BotPlayer::Move BotPlayer::Plan(const View& v, const Mover& m) {
    Lookahead look(v, m);
    Move first = Move::None;
    const Lookahead::State s{m.lane, m.row, m.at, m.hp, m.mp, m.shields, false, 0};
    look.Best(s, kDepth, &first);
    return first;
}

// [SECTION] the driver
BotPlayer& BotPlayer::Install(Scene& scene, std::uint64_t seed) {
    if (Instance) return *Instance;
    GameObject* o = scene.CreateObject("BotPlayer");
    auto* bot = o->AddComponent<BotPlayer>();
    bot->rng_.Seed(seed);
    scene.DontDestroyOnLoad(o);
    return *bot;
}

void BotPlayer::Awake() {
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void BotPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BotPlayer::Tap(float x) {
    heldAt_ = {x, Input::screenHeight() * 0.5f};
    Input::Pending().AddTouch(0, TouchPhase::Began, heldAt_);
    holding_ = true;
    sinceTap_ = 0;
    ++taps_;
}

// What the bot does is handed in for the next frame, as a person's input would be.
void BotPlayer::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    sinceTap_ += dt;
    if (holding_) {
        Input::Pending().AddTouch(0, TouchPhase::Ended, heldAt_);
        holding_ = false;
    }
    Track();
    GameManager* gm = GameManager::Instance;
    if (!gm) return;

    const GameState state = gm->GameState();
    int screen = kPlay;
    if (state == GameState::Prepare)
        screen = kStart;
    else if (state == GameState::GameOver)
        screen = kOver;
    else if (state == GameState::Playing && Time::timeScale() == 0.0f)
        screen = kOffer;
    if (screen != screen_) {
        if (screen == kOver) {
            ++runs_;
            revivesThisRun_ = 0;
        }
        if (screen == kStart && screen_ == kOver) revivesThisRun_ = 0;
        screen_ = screen;
        onScreen_ = 0;
        asked_ = false;
    }
    onScreen_ += dt;
    UIManager* ui = UIManager::Instance;

    switch (screen) {
        case kStart:
            // Pressed again now and then, in case the first press found the control not yet shown.
            if (onScreen_ >= screenDelay) {
                if (ui)
                    Input::Pending().PressKey(Key::Confirm);
                else
                    gm->StartGame();
                onScreen_ = screenDelay - 2.0f;
            }
            break;
        case kOffer: {
            if (VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) break;  // let it run
            // The offer takes no press in its first moments: the bot waits until the press it
            // hands in for the next frame will count, as a person waits for the controls to light.
            const InputGuard* guard =
                ReviveOfferPanel::Instance ? ReviveOfferPanel::Instance->guard.Get() : nullptr;
            const bool offerTakesPresses = !ui || !guard || guard->Accepts(Time::unscaledTime() + double(dt));
            if (!asked_ && onScreen_ >= screenDelay && offerTakesPresses) {
                asked_ = true;
                const bool accept =
                    revivesThisRun_ < maxRevivesPerRun && rng_.Range(0.0f, 1.0f) < reviveChance;
                if (accept) {
                    ++revives_;
                    ++revivesThisRun_;
                    if (ui)
                        Input::Pending().PressKey(Key::Confirm);
                    else
                        gm->VideoResurrection();
                } else {
                    if (ui)
                        Input::Pending().PressKey(Key::Back);
                    else
                        gm->Death();
                }
            } else if (asked_ && onScreen_ >= screenDelay + 15.0f) {
                // The video never came: give the run up rather than wait for ever.
                if (ui)
                    Input::Pending().PressKey(Key::Back);
                else
                    gm->Death();
                onScreen_ = screenDelay;
            }
            break;
        }
        case kOver:
            if (onScreen_ >= screenDelay + 1.0f) {
                if (ui)
                    Input::Pending().PressKey(Key::Confirm);
                else
                    gm->RestartGame(0.2f);
                onScreen_ = screenDelay + 1.0f - 3.0f;
            }
            break;
        default:
            if (PlayerController* p = PlayerController::ins) Drive(*p);
            break;
    }
}

void BotPlayer::Drive(PlayerController& p) {
    if (p.IsDead() || !p.IsPlayReady() || p.IsImmortal) return;
    if (p.IsPushBack || p.IsBack || !p.JumpBackList.empty()) return;
    if (giveUpAtRow > 0 && p.LocalPos[1] >= giveUpAtRow) return;
    if (p.JumpList.size() >= 2 || sinceTap_ < tapInterval) return;

    Mover m;
    m.hopTime = p.timeJump;
    m.jumpHeight = p.jumpHeight;
    if (const Collider* c = p.GetComponent<Collider>()) {
        const Box b = BoundsOf(*c);
        m.radius = (b.hi.y - b.lo.y) / 2;
        m.centreY = (b.hi.y + b.lo.y) / 2 - p.transform().position().y + p.OriginalPos.y;
    }
    if (p.JumpList.empty()) {
        m.lane = p.LocalPos[0];
        m.row = p.LocalPos[1];
        m.at = 2.0f / 60.0f;  // the tap is read next frame
    } else {
        // One hop in the air: the next is chosen just before it lands, with the freshest view.
        const PlayerController::JumpQuene& hop = p.JumpList.front();
        const float u =
            std::clamp((p.transform().position().z - kSize * float(p.LocalPos[1])) / kSize, 0.0f, 1.0f);
        m.at = (1 - u) * p.timeJump;
        if (m.at > kDecideLead) return;
        m.lane = Wrap(hop.localX);
        m.row = hop.localY;
    }
    View& view = view_;
    ReadBoard(m.row - 1, view);
    m.maxHP = float(std::max(1, p.MaxHP));
    m.hp = p.CurrentHP;
    const GameManager* gm = GameManager::Instance;
    m.drain = (gm ? gm->bleedSpeed : 5.0f) * p.BleedIndex * p.HPRegen;
    m.mp = p.CurrentMP;
    m.backCost = float(p.MaxMP) * p.ManaBoard[0];
    m.manaRegen = (gm ? gm->manaRegen : 5.0f) * p.ManaRegen;
    m.shields = p.ShieldNumber;
    m.backLimit = p.limitPosY;
    m.mayWait = !p.IsPull;
    Move move = Plan(view, m);
    // A back hop is taken standing: it would drop the hop queued behind the one in the air.
    if (move == Move::Back && !p.JumpList.empty()) move = Move::None;
    if (slip > 0 && (move == Move::Right || move == Move::Left) && rng_.Range(0.0f, 1.0f) < slip)
        move = move == Move::Right ? Move::Left : Move::Right;

    const float w = Input::screenWidth();
    switch (move) {
        case Move::Right:
            Tap(w * 0.75f);
            break;
        case Move::Left:
            Tap(w * 0.25f);
            break;
        case Move::Back:
            if (UIManager::Instance)
                Input::Pending().PressKey(Key::SkillLeft);
            else
                p.ActionSkill1();
            sinceTap_ = 0;
            break;
        case Move::None:
            break;
    }
}

void BotPlayer::ResetTracks() {
    markers_.fill({});
    lanceTracks_.fill({});
}

// [SECTION] reading the board
void BotPlayer::ReadBoard(int firstRow, View& out) {
    out = View{};
    out.firstRow = firstRow;
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A record's objects stand one row past its counter.
    for (const SquareRow& rec : gm->RowMap) {
        for (int lane = 0; lane < 3; ++lane) {
            Cell c = Cell::Free;
            switch (rec.Squares[std::size_t(lane)]) {
                case SquareState::Alive:
                    c = Cell::Enemy;
                    break;
                case SquareState::Death:
                    c = Cell::Trap;
                    break;
                case SquareState::Weaken:
                    c = Cell::Grave;
                    break;
                case SquareState::Collected:
                    c = Cell::Pickup;
                    break;
                case SquareState::Non:
                    break;
            }
            out.Set(lane, rec.rowIndex + 1, c);
        }
    }
    for (const Ref<GameObject>& ref : gm->EnemyList) {
        const GameObject* e = ref.Get();
        if (!e || !e->activeInHierarchy()) continue;
        const EnemyController* ec = e->GetComponent<EnemyController>();
        if (!ec || ec->IsDie) continue;
        const Vec3 at = e->transform.position();
        out.Set(int(std::lround((at.x + kSize) / kSize)), int(std::lround(at.z / kSize)), Cell::Enemy,
                ec->HealthPoint);
    }
    // An enemy the records name but the list no longer holds was killed or has left.
    for (int i = 0; i < View::kRows; ++i)
        for (std::size_t lane = 0; lane < 3; ++lane)
            if (out.cells[std::size_t(i)][lane] == Cell::Enemy && out.enemyHP[std::size_t(i)][lane] == 0)
                out.cells[std::size_t(i)][lane] = Cell::Free;

    const double now = Time::time();
    const std::uint64_t frame = Time::frameCount();
    const float minZ = kSize * float(firstRow - 1), maxZ = kSize * float(firstRow + View::kRows);
    for (const auto& owned : scene().Objects()) {
        const GameObject* o = owned.get();
        if (!o || !o->activeInHierarchy()) continue;
        const Vec3 at = o->transform.position();
        if (at.z < minZ || at.z > maxZ) continue;
        const int lane = int(std::lround((at.x + kSize) / kSize)), row = int(std::lround(at.z / kSize));
        if (o->CompareTag("Hazard")) {
            const Collider* c = o->GetComponent<Collider>();
            if (!c || !c->enabled()) continue;
            Box b = BoundsOf(*c);
            const GameObject* ground = o->parent();
            const MoveVerGroundController* mover =
                ground ? ground->GetComponent<MoveVerGroundController>() : nullptr;
            if (mover && mover->HazardObject.Get() == o && out.lanceCount < View::kLances) {
                const float gy = ground->transform.position().y;
                const LanceTrack* track = FindTrack(lanceTracks_, o, frame);
                if (!track) {
                    out.AddBox(b);  // not yet tracked: deadly all the time
                    continue;
                }
                LanceCycle& l = out.lances[std::size_t(out.lanceCount)];
                l.height = at.y - gy;
                l.high = mover->maxHeight;
                l.wait = mover->timeWait;
                l.move = mover->timeMove;
                l.dir = mover->dir;
                l.moving = track->moving;
                l.phaseEnd = std::max(0.02f, float(track->phaseStart + (l.moving ? l.move : l.wait) - now));
                b.lance = std::int8_t(out.lanceCount++);
            }
            out.AddBox(b);
        } else if (o->name == "AimEffect") {
            const MarkerTrack* track = FindTrack(markers_, o, frame);
            if (!track) continue;
            const SelfDestroy* sd = o->GetComponent<SelfDestroy>();
            const float lands = float(track->seen - now) + (sd ? sd->timeDestroy : 3.6f);
            out.AddStrike(lane, row, lands - 0.75f, lands + 0.1f);
        } else if (o->CompareTag("Throwed")) {
            const FiredObjectController* shot = o->GetComponent<FiredObjectController>();
            if (!shot) continue;
            if (shot->IsFree) {
                if (shot->TargetTag == "Player" && !shot->HasLanded())
                    out.AddStrike(shot->LocalTarget[0], shot->LocalTarget[1], -1, shot->TimeMove + 0.1f);
            } else if (const Collider* c = o->GetComponent<Collider>(); c && c->enabled()) {
                // A projectile live in a thrower's hand: harmless until it is thrown (it has no
                // target yet), then deadly where it starts from.
                const MarkerTrack* track = FindTrack(markers_, o, frame);
                float hold = 1.5f;
                for (const Ref<GameObject>& ref : gm->EnemyList)
                    if (const GameObject* e = ref.Get())
                        if (const auto* thrower = e->GetComponent<RangeEnemyController>();
                            thrower &&
                            (e->transform.position() + thrower->LocalPosHazard - at).SqrLength() < 0.01f)
                            hold = thrower->timeFireDelay * 0.5f;
                Box b = BoundsOf(*c);
                b.from = (track ? float(track->seen - now) : 0.0f) + hold - 0.1f;
                b.to = b.from + 0.35f;
                out.AddBox(b);
            }
        } else if (o->CompareTag("PowerUp")) {
            if (const auto* power = o->GetComponent<CollectObjectController>()) {
                if (power->typePower == PowerUp::HealthPower) out.Set(lane, row, Cell::Health);
                if (power->typePower == PowerUp::ShieldPower) out.Set(lane, row, Cell::Shield);
            }
        } else if (o->CompareTag("Poision")) {
            const Collider* c = o->GetComponent<Collider>();
            if (c && c->enabled()) out.Set(lane, row, Cell::Poison);
        } else if (o->GetComponent<SandyPitController>()) {
            out.Set(lane, row, Cell::Sand);
        }
    }
}

// [SECTION] tracking what moves
// Every frame: when each aim marker appeared and where each moving lance is in its cycle. An
// object not seen in the frame before was handed out afresh.
void BotPlayer::Track() {
    const GameManager* gm = GameManager::Instance;
    if (gm != trackedManager_) {
        // A new scene: its objects may sit where the old ones did.
        ResetTracks();
        trackedManager_ = gm;
    }
    if (!gm) return;
    const double now = Time::time();
    const std::uint64_t frame = Time::frameCount();
    bool fresh = false;
    for (const auto& owned : scene().Objects()) {
        const GameObject* o = owned.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (o->name == "AimEffect" || o->CompareTag("Throwed")) {
            MarkerTrack& t = TrackOf(markers_, o, frame, fresh);
            if (fresh) t.seen = now;
        } else if (o->CompareTag("Hazard")) {
            const GameObject* ground = o->parent();
            const MoveVerGroundController* mover =
                ground ? ground->GetComponent<MoveVerGroundController>() : nullptr;
            if (!mover || mover->HazardObject.Get() != o) continue;
            LanceTrack& t = TrackOf(lanceTracks_, o, frame, fresh);
            const Vec3 at = o->transform.position();
            if (fresh || std::fabs(t.z - at.z) > 0.5f) {
                t.z = at.z;
                t.y = at.y;
                t.phaseStart = now;
                t.moving = false;
            } else if (std::fabs(at.y - t.y) > 1e-4f) {
                t.y = at.y;
                const float h = at.y - ground->transform.position().y;
                if (std::fabs(h - mover->maxHeight) < 1e-3f || std::fabs(h - kLanceLow) < 1e-3f) {
                    t.moving = false;  // snapped to its end: the rest begins
                    t.phaseStart = now;
                } else {
                    if (!t.moving) t.phaseStart = now - Time::deltaTime();
                    t.moving = true;
                }
            } else if (t.moving) {
                t.moving = false;  // snapped to its end last frame
                t.phaseStart = now - Time::deltaTime();
            }
        }
    }
}

}  // namespace vorna
