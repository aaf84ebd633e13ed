/*
 * Plays the game by looking a few rows ahead and queueing input for the next frame. LateUpdate
 * first ends a tap begun the frame before, then works out which screen is up and either presses
 * its control or calls Drive. Drive starts from the landing cell of the last queued hop, has
 * ReadBoard build a View, and lets Plan score the hops. Plan and its helpers depend on their
 * arguments alone. Without a UIManager, key presses are replaced by direct calls to GameManager or
 * PlayerController.
 */
#include "game/player/BotPlayer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {

namespace {
// Far beyond any reward the search can collect. Plan takes a total at or below half of it, -500,
// for a dead end.
constexpr float kForbidden = -1000;
constexpr int kDepth = 4;
// Later hops count less, yet a forbidden cell on the fourth hop still weighs -1000 * 0.8^3 = -512,
// normally enough to mark the whole path as a dead end.
constexpr float kDiscount = 0.8f;

enum Screen { kPlay = 0, kStart = 1, kOffer = 2, kOver = 3 };

// The lanes form a ring: left from lane 0 leads to lane 2, right from lane 2 to lane 0. The lane
// passed in should be at most one step outside.
int Wrap(int lane) {
    return lane < 0 ? 2 : (lane > 2 ? 0 : lane);
}

// Worth of landing on a cell. A shield turns a trap from forbidden into a cost of 8; a grave stays
// forbidden with or without one.
float CellValue(const BotPlayer::View& v, int lane, int row, float hpFraction, int shields) {
    switch (v.At(lane, row)) {
        case BotPlayer::Cell::Free:
            return 0;
        case BotPlayer::Cell::Pickup:
            return 2;
        case BotPlayer::Cell::Trap:
            return shields > 0 ? -8 : kForbidden;
        case BotPlayer::Cell::Grave:
            return kForbidden;
        case BotPlayer::Cell::Enemy: {
            // Each surviving blow throws the character back: strong enemies cost time and hit points.
            const int hp = v.EnemyHP(lane, row);
            if (hp <= 1) return 4;
            if (hp == 2) return hpFraction > 0.3f ? 2.0f : -3.0f;
            // With 3 or more hit points an enemy is a cost at any health, so such a hop is chosen
            // when the other path scores worse.
            return hpFraction > 0.6f ? -2.0f : -6.0f;
        }
    }
    return 0;
}

// A diagonal hop passes the corner of two more tiles: the one ahead in its own lane and the one
// beside it in the target lane. A raised lance there reaches the character in the air.
float Brush(const BotPlayer::View& v, int lane, int row, int toLane, int shields) {
    float cost = 0;
    // Without a shield two trapped corners cost 400 together, still short of the -500 limit, so a
    // risky hop remains possible when the other lane is forbidden.
    if (v.At(lane, row + 1) == BotPlayer::Cell::Trap) cost += shields > 0 ? 4.0f : 200.0f;
    if (v.At(toLane, row) == BotPlayer::Cell::Trap) cost += shields > 0 ? 4.0f : 200.0f;
    return cost;
}

// Each forward hop earns 1 for progress. A free target with one trapped corner, under a shield,
// gives 0 + 1 - 4 = -3.
float MoveValue(const BotPlayer::View& v, int lane, int row, int toLane, float hpFraction, int shields) {
    return CellValue(v, toLane, row + 1, hpFraction, shields) + 1 - Brush(v, lane, row, toLane, shields);
}

// Tries both directions at every step and keeps the best total. Plan calls it with depth 3 for
// each first hop, which makes 2 * 8 = 16 paths.
float Best(const BotPlayer::View& v, int lane, int row, int depth, float hpFraction, int shields) {
    if (depth == 0) return 0;
    float best = -1e9f;
    for (int dir : {1, -1}) {
        const int l = Wrap(lane + dir);
        const float total = MoveValue(v, lane, row, l, hpFraction, shields) +
                            kDiscount * Best(v, l, row + 1, depth - 1, hpFraction, shields);
        if (total > best) best = total;
    }
    return best;
}
}  // namespace

BotPlayer::Cell BotPlayer::View::At(int lane, int row) const {
    const int i = row - firstRow;
    // Cells outside the view read as free, so the planner neither fears nor seeks what it has not
    // seen.
    if (i < 0 || i >= kRows || lane < 0 || lane > 2) return Cell::Free;
    return cells[std::size_t(i)][std::size_t(lane)];
}

int BotPlayer::View::EnemyHP(int lane, int row) const {
    const int i = row - firstRow;
    if (i < 0 || i >= kRows || lane < 0 || lane > 2) return 0;
    return enemyHP[std::size_t(i)][std::size_t(lane)];
}

BotPlayer::Move BotPlayer::Plan(const View& v, int lane, int row, float hpFraction, int shields, bool canBack,
                                bool backMovesRow) {
    float right = 0, left = 0;
    for (int dir : {1, -1}) {
        const int l = Wrap(lane + dir);
        const float total = MoveValue(v, lane, row, l, hpFraction, shields) +
                            kDiscount * Best(v, l, row + 1, kDepth - 1, hpFraction, shields);
        (dir > 0 ? right : left) = total;
    }
    const float forward = right >= left ? right : left;
    // Mana is kept for the dead ends: a back hop lets the next two hops reach the other lanes.
    if (canBack && forward <= kForbidden * 0.5f) {
        // If the back hop cannot change the row, the search goes on from the present one.
        const int r = backMovesRow ? row - 1 : row;
        // The hop itself costs 3. On a free board this gives -3 + 0.8 * (1 + 0.8 + 0.64), about
        // -1.05, far better than a dead end.
        const float back = -3 + kDiscount * Best(v, lane, r, kDepth - 1, hpFraction, shields);
        if (back > forward) return Move::Back;
    }
    if (forward <= kForbidden * 0.5f) return Move::None;
    // The same comparison as for forward, so the hop returned is the one whose total passed the
    // test; a tie goes right.
    return right >= left ? Move::Right : Move::Left;
}

BotPlayer& BotPlayer::Install(Scene& scene, std::uint64_t seed) {
    // The seed counts on the first call alone: a later one leaves the running bot's generator
    // untouched.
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
    // The check keeps a destroyed duplicate from clearing the pointer to the bot in charge.
    if (Instance == this) Instance = nullptr;
}

void BotPlayer::Tap(float x) {
    // Kept so that the touch ends at the point where it began.
    heldAt_ = {x, Input::screenHeight() * 0.5f};
    Input::Pending().AddTouch(0, TouchPhase::Began, heldAt_);
    holding_ = true;
    sinceTap_ = 0;
    ++taps_;
}

// What the bot does is handed in for the next frame, as a person's input would be.
void BotPlayer::LateUpdate() {
    // Unscaled, since the offer screen is recognised by a time scale of zero, where scaled time
    // would stand still.
    const float dt = Time::unscaledDeltaTime();
    sinceTap_ += dt;
    // Done before the return below, so a begun touch is ended even when there is no game manager,
    // and before Drive can begin another.
    if (holding_) {
        Input::Pending().AddTouch(0, TouchPhase::Ended, heldAt_);
        holding_ = false;
    }
    GameManager* gm = GameManager::Instance;
    if (!gm) return;

    const GameState state = gm->GameState();
    // States not named below count as play; Drive's own checks then decide whether to act.
    int screen = kPlay;
    if (state == GameState::Prepare)
        screen = kStart;
    else if (state == GameState::GameOver)
        screen = kOver;
    else if (state == GameState::Playing && Time::timeScale() == 0.0f)
        screen = kOffer;
    // The timer and the asked flag restart with each change of screen, so delays run from the
    // moment the new one is noticed.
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
                // With the default delay of 0.6 the timer drops to -1.4, so the next press comes 2
                // seconds later.
                onScreen_ = screenDelay - 2.0f;
            }
            break;
        case kOffer: {
            if (VideoOverlay* v = VideoOverlay::Instance; v && v->Playing()) break;  // let it run
            if (!asked_ && onScreen_ >= screenDelay) {
                asked_ = true;
                // The limit is tested first, so no random number is drawn once the run's revives
                // are used up.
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
                // The asked flag stays set, so if the offer is still up, the way out is tried
                // again after 15 more seconds.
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
                // Restarting is tried again every 3 seconds while this screen stays.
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
    // Planning starts from LocalPos or the last queued hop, so it waits until a push or back hop
    // is over.
    if (p.IsPushBack || p.IsBack || !p.JumpBackList.empty()) return;
    if (p.JumpList.size() >= 2 || sinceTap_ < tapInterval) return;

    int lane = p.LocalPos[0], row = p.LocalPos[1];
    // Plans from where the queue ends, not from where the character is now.
    if (!p.JumpList.empty()) {
        lane = Wrap(p.JumpList.back().localX);
        row = p.JumpList.back().localY;
    }
    View view;
    // Starting one row behind gives the back-hop search its corner cells at row - 1. Forward hops
    // reach row + 4, well inside the view's last row, row + 6.
    ReadBoard(row - 1, view);
    const float hpFraction = p.MaxHP > 0 ? p.CurrentHP / float(p.MaxHP) : 0.0f;
    // ManaBoard[0] is the skill's price as a share of MaxMP.
    const bool canBack = p.JumpList.empty() && p.CurrentMP >= float(p.MaxMP) * p.ManaBoard[0];
    Move move = Plan(view, lane, row, hpFraction, p.ShieldNumber, canBack, float(row) > p.limitPosY);

    if (move == Move::None) {
        // Boxed in: stand a while (nothing moves on the board), then take the lesser harm.
        waitedForWay_ += Time::unscaledDeltaTime();
        if (waitedForWay_ < 2.0f || !p.JumpList.empty()) return;
        move = rng_.Range(0, 2) == 0 ? Move::Left : Move::Right;
    }
    // Cleared after a forced move too, so the next dead end gets its full two seconds.
    waitedForWay_ = 0;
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
            // A back hop starts the tap interval as well, though it is not counted in taps_.
            sinceTap_ = 0;
            break;
        case Move::None:
            break;
    }
}

// Fills the view in three passes: row records, then living enemies, then a sweep that frees enemy
// cells with no hit points. The sweep must come last, because a cell marked by a record gets its
// hit points from the second pass.
void BotPlayer::ReadBoard(int firstRow, View& out) const {
    out.firstRow = firstRow;
    for (auto& r : out.cells) r.fill(Cell::Free);
    for (auto& r : out.enemyHP) r.fill(0);
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A record's objects stand one row past its counter.
    for (const SquareRow& rec : gm->RowMap) {
        // A record with rowIndex 9 in a view starting at row 8 lands at index 9 + 1 - 8 = 2.
        const int i = rec.rowIndex + 1 - firstRow;
        if (i < 0 || i >= View::kRows) continue;
        for (std::size_t lane = 0; lane < 3; ++lane) {
            Cell c = Cell::Free;
            switch (rec.Squares[lane]) {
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
            out.cells[std::size_t(i)][lane] = c;
        }
    }
    for (const Ref<GameObject>& ref : gm->EnemyList) {
        const GameObject* e = ref.Get();
        if (!e || !e->activeInHierarchy()) continue;
        const EnemyController* ec = e->GetComponent<EnemyController>();
        if (!ec || ec->IsDie) continue;
        const Vec3 at = e->transform.position();
        // Lanes lie 3 units apart around x = 0, so -3, 0 and 3 give lanes 0, 1 and 2. Rounding
        // still places an enemy that is slightly off its tile.
        const int lane = int(std::lround((at.x + 3.0f) / 3.0f));
        const int i = int(std::lround(at.z / 3.0f)) - firstRow;
        if (lane < 0 || lane > 2 || i < 0 || i >= View::kRows) continue;
        // Overrides the record, so an enemy that has moved is seen where it stands now.
        out.cells[std::size_t(i)][std::size_t(lane)] = Cell::Enemy;
        out.enemyHP[std::size_t(i)][std::size_t(lane)] = ec->HealthPoint;
    }
    // An enemy the records name but the list no longer holds was killed or has left.
    for (int i = 0; i < View::kRows; ++i)
        for (std::size_t lane = 0; lane < 3; ++lane)
            if (out.cells[std::size_t(i)][lane] == Cell::Enemy && out.enemyHP[std::size_t(i)][lane] == 0)
                out.cells[std::size_t(i)][lane] = Cell::Free;
}

}  // namespace vorna
