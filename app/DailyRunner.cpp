/*
 * Plays a day's run without a window and checks result codes by playing them again. Play lets the
 * bot act, adds each frame's input to a ResultCode and prints the encoded code. Check goes the
 * other way: it feeds a code's frames into a new scene and compares what comes out with what the
 * code claims. Verify and CheckEntry are two ways into Check, one for the command line and one for
 * the daily board. Both directions use DailyScene and the same fixed time step, which a replay
 * needs to reach the same result.
 */
#include "app/DailyRunner.h"

#include <iostream>
#include <iterator>
#include <memory>

#include "app/ResultCode.h"
#include "engine/DataError.h"
#include "engine/DeviceClock.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/bot/BotPlayer.h"
#include "game/daily/DailyRules.h"
#include "game/daily/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"

namespace vorna {
namespace {

// The main scene set up for one day's run; leaving it closes the sandbox after the scene is gone.
class DailyScene {
public:
    // The data is loaded before DailyRun::Begin because a throwing constructor skips the
    // destructor: if loading fails, no run has begun that Leave would have to end. The screen size
    // is in place before the scene is made, so set-up that reads it finds this run's size.
    DailyScene(const DailyDate& date, Vec2 screen) {
        SceneCatalog::RegisterAll();
        const MainSceneData& data = MainSceneBuilder::LoadData(MainSceneBuilder::AssetDir());
        DailyRun::Choose(date, data.skillTrees, &description);
        Input::Pending().screen = screen;
        scene = std::make_unique<Scene>();
        loadout = DailyRun::Begin(*scene, date, data.skillTrees);
    }
    ~DailyScene() {
        // Reset by hand because members are destroyed only after the destructor's body, which
        // would be after Leave.
        scene.reset();
        DailyRun::Leave();
    }
    DailyScene(const DailyScene&) = delete;
    DailyScene& operator=(const DailyScene&) = delete;

    // Without a GameManager the run counts as still going, so the loops that use this also need a
    // limit of their own.
    bool Over() const {
        return GameManager::Instance && GameManager::Instance->GameState() == GameState::GameOver;
    }
    std::int32_t Distance() const { return ScoreManager::Instance ? ScoreManager::Instance->Distance : 0; }
    std::int32_t Kills() const { return DailyRules::Instance ? DailyRules::Instance->kills : 0; }

    std::unique_ptr<Scene> scene;
    DailyLoadout loadout;
    std::string description;
};

}  // namespace

int DailyRunner::Play(const Options& o, std::FILE* out) {
    const std::optional<DailyDate> given = DailyDate::Parse(o.date);
    // A failed parse stands for today only when the date is empty; other text is an error.
    if (!o.date.empty() && !given) {
        std::fprintf(stderr, "vorna: --date wants a day as YYYY-MM-DD, not '%s'\n", o.date.c_str());
        return 2;
    }
    const DailyDate date = given ? *given : DailyRun::Today(DeviceClock::Current());
    // A day whose code no one could check: before the first daily run, or not come yet.
    if (const std::string why = DailyRules::DayRefused(date, DailyRun::Today(DeviceClock::Current()));
        !why.empty()) {
        std::fprintf(stderr, "vorna: --date: %s\n", why.c_str());
        return 2;
    }
    // --frames wins over --seconds. Adding 0.5 rounds to the nearest frame: 0.99 s is 59.4 frames,
    // so 59.
    const long long limit = o.frames    ? *o.frames
                            : o.seconds ? (long long)(*o.seconds * 60.0 + 0.5)
                                        : (long long)ResultCode::kMaxFrames;
    if (limit > (long long)ResultCode::kMaxFrames) {
        std::fprintf(stderr, "vorna: a daily run lasts at most an hour\n");
        return 2;
    }
    ResultCode code;
    code.version = ResultCode::GameVersion();
    code.date = date;
    try {
        DailyScene daily(date, {float(o.width), float(o.height)});
        // Seeded from the date, not from --seed, so the bot's random stream is fixed by the day.
        BotPlayer& bot = BotPlayer::Install(*daily.scene, DailyRun::SeedFor(date));
        // A revive would carry the run past its first game over, and Check refuses a code with
        // frames after that point.
        bot.maxRevivesPerRun = 0;
        bot.giveUpAtRow = std::int32_t(o.botRows);
        code.loadout = daily.loadout;
        // Over is asked before a frame is added, so the code ends with the very step that ended
        // the run.
        for (long long f = 0; f < limit && !daily.Over(); ++f) {
            InputFrame& pending = Input::Pending();
            pending.screen = {float(o.width), float(o.height)};
            // Recorded before the step, matching Check, which submits a frame and then steps.
            code.Add(pending);
            daily.scene->Step(Time::kFixedStep);
        }
        // Read while `daily` is alive, since the counters belong to objects of its scene.
        code.distance = daily.Distance();
        code.kills = daily.Kills();
        std::fprintf(out, "daily %s (seed %016llx): %s\n", date.ToString().c_str(),
                     (unsigned long long)DailyRun::SeedFor(date), daily.description.c_str());
        std::fprintf(out, "distance %d, kills %d, %.1f s%s\n", code.distance, code.kills,
                     double(code.FrameCount()) / 60.0, daily.Over() ? "" : " (still alive)");
    } catch (const DataError& e) {
        std::fprintf(stderr, "vorna: bad game data: %s\n", e.what());
        return 2;
    }
    std::fprintf(out, "%s\n", code.Encode().c_str());
    return 0;
}

int DailyRunner::Verify(const std::string& text, std::FILE* out) {
    std::string input = text;
    if (text == "-") {
        input.clear();
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            input.append(buffer, n);
            // Tested after each chunk, so at most one buffer is held beyond the 4 MiB (4,194,304
            // byte) limit.
            if (input.size() > (4u << 20)) {
                std::fprintf(out, "not genuine: damaged: far too long for a result code\n");
                return 1;
            }
        }
    }
    ResultCode::Fault fault;
    std::string error;
    const std::optional<ResultCode> code = ResultCode::Decode(input, fault, error);
    if (!code) {
        std::fprintf(out, "not genuine: %s\n", error.c_str());
        // A code a player kept from before: the same run in this layout, to be checked as such.
        std::string why;
        // Still ends with 1 even if the conversion works: the text as given did not decode, and
        // the new code has not been replayed.
        if (ResultCode::IsOlder(input))
            if (const std::optional<ResultCode> older = ResultCode::Older(input, why))
                std::fprintf(out, "the same run in this game's layout, to verify: %s\n",
                             older->Encode().c_str());
        return 1;
    }
    std::fprintf(out, "date %s\n", code->date.ToString().c_str());
    const Verdict verdict = Check(*code);
    // Must come before the test of `why`, which bad game data fills as well; otherwise a data
    // problem would be reported as a false code. Status stays 1 even for a genuine code, so an
    // empty `why` is the only sign of success.
    if (verdict.status == 2) return 2;
    if (verdict.replayed) std::fprintf(out, "distance %d\nkills %d\n", verdict.distance, verdict.kills);
    if (!verdict.why.empty()) {
        std::fprintf(out, "not genuine: %s\n", verdict.why.c_str());
        return 1;
    }
    std::fprintf(out, "genuine\n");
    return 0;
}

// Each early return leaves the reason in `why`, and `replayed` stays false until the frames have
// been played.
DailyRunner::Verdict DailyRunner::Check(const ResultCode& code) {
    Verdict v;
    v.why = DailyRules::DayRefused(code.date, DailyRun::Today(DeviceClock::Current()));
    if (!v.why.empty()) return v;
    // The replay is a simulation of its own, whoever asks (a window with its run on screen):
    // every flag at its first value as in a fresh process, prefs and files of its own in memory.
    World world;
    world.ownPrefs = true;
    // Declared outside the try block, so `daily` is destroyed while this world is still in use,
    // whether the replay returns, finishes or throws.
    World::Scope in(world);
    Storage::OpenSandbox();
    try {
        FrameUnpacker frames = code.Play();
        DailyScene daily(code.date, code.Screen());
        // The scene's loadout was worked out from the date, so a code that claims another one is
        // refused before a frame is played.
        if (daily.loadout != code.loadout) {
            v.why = "the loadout is not the one of " + code.date.ToString();
            return v;
        }
        // One life: the run ends at its first game over, and a code ends with it.
        std::size_t played = 0;
        // Over is tested before Next, so no frame is taken after the game over and `played` counts
        // just the frames that were stepped.
        for (InputFrame f; !daily.Over() && frames.Next(f); ++played) {
            Input::Submit(f);
            daily.scene->Step(Time::kFixedStep);
        }
        v.replayed = true;
        v.distance = daily.Distance();
        v.kills = daily.Kills();
        if (DailyRules::Instance) v.landings = DailyRules::Instance->landings;
        // With 900 frames in the code and the game over after 850, `played` is 850 and the message
        // reports 50 frames too many.
        if (played < code.FrameCount()) {
            v.why = "the code goes on for " + std::to_string(code.FrameCount() - played) +
                    " frames after the game over at frame " + std::to_string(played) +
                    "; a daily run is one life and its code ends with it";
            return v;
        }
        v.why = code.Mismatch(v.distance, v.kills);
    } catch (const DataError& e) {
        std::fprintf(stderr, "vorna: bad game data: %s\n", e.what());
        v.status = 2;
        v.why = std::string("bad game data: ") + e.what();
    }
    return v;
}

// Three kinds of answer: nullopt when the entry could not be judged now, "" when it is genuine,
// and otherwise the reason to refuse it.
std::optional<std::string> DailyRunner::CheckEntry(const DailyDate& date, DailyEntry& entry) {
    if (DailyRun::Active()) return std::nullopt;  // one daily run at a time: checked once it is over
    ResultCode::Fault fault;
    std::string error;
    // A run kept in the older layout is written anew, then replayed like any other.
    if (ResultCode::IsOlder(entry.code)) {
        const std::optional<ResultCode> older = ResultCode::Older(entry.code, error);
        if (!older) return error;
        // Changes the caller's entry at once, and the new code stays there even if a later check
        // refuses the run.
        entry.code = older->Encode();
    }
    const std::optional<ResultCode> code = ResultCode::Decode(entry.code, fault, error);
    if (!code) return error;
    if (code->date != date) return "the code is of " + code->date.ToString();
    // Ties the entry to its code before the costly replay. Check then ties the code to the run, so
    // together they prove the entry's numbers.
    if (code->distance != entry.distance || code->kills != entry.kills)
        return "the board says distance " + std::to_string(entry.distance) + " and " +
               std::to_string(entry.kills) + " kills, its code " + std::to_string(code->distance) + " and " +
               std::to_string(code->kills);
    Verdict verdict = Check(*code);
    // Game data that cannot be loaded says nothing about the run, so the entry is left unjudged.
    if (verdict.status == 2) return std::nullopt;
    // Landings are taken only from a genuine replay. Moving them out leaves `why` intact for the
    // return.
    if (verdict.why.empty()) entry.landings = std::move(verdict.landings);
    return verdict.why;
}

}  // namespace vorna
