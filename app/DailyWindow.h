#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ResultCode.h"
#include "engine/Event.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyRun.h"

namespace vorna {

class Scene;

// The daily run in the window: DAILY on the start screen plays today's run, recording its
// input; at its end the result code is shown and put on the clipboard. A code pasted on the
// start screen is played back and checked. Both run in the storage sandbox; a played daily
// run pays its coins into the real balance and goes on the daily board at its end, a watched
// one pays nothing; a played one also banks its experience into the day's hero's own record
// (once more after the double-experience video on its results).
// The scene that played stays sealed in a fresh sandbox until the next load, so nothing it
// still does (a quest, a save of its player) writes its blank profile over the player's files;
// the prefs (coins a reward pays there, a setting) still reach the player's own file.
class DailyWindow {
public:
    explicit DailyWindow(Scene& scene);
    ~DailyWindow();
    DailyWindow(const DailyWindow&) = delete;
    DailyWindow& operator=(const DailyWindow&) = delete;

    /// Before a frame's step: starts a requested run, then records the frame's input or, when
    /// watching, replaces it (and the time step) with the code's.
    void BeforeFrame(float& dt, InputFrame& pending);
    /// After the step: ends the run once it is over.
    void AfterFrame();
    /// Plays a pasted code back from the next frame on (PASTE A CODE hands in the clipboard's
    /// text); a code that cannot be played is refused on the start screen's note line.
    void Watch(const std::string& text);

private:
    enum class Mode { Idle, Playing, Watching };
    void Start(const DailyDate& date, Mode mode);
    void Finish();
    void Unseal();
    /// Writes the prefs in memory to the file of the storage in use.
    static void WritePrefsOut();
    /// Runs `write` on the real storage while the finished scene stays sealed with what it wrote.
    static void OutsideTheSeal(const std::function<void()>& write);
    /// Banks the finished run's experience into the day's hero's record (outside the sandbox).
    DailyBanked Bank();

    Scene& scene_;
    Mode mode_ = Mode::Idle;
    bool playRequested_ = false, watchRequested_ = false;
    EventToken playToken_ = 0, watchToken_ = 0, loadedToken_ = 0, coinsToken_ = 0, rewardToken_ = 0;
    bool sealed_ = false;  // the finished run's scene is still up, in a sandbox of its own
    ResultCode code_;
    std::optional<FrameUnpacker> watched_;  // the frames of the code being watched, read as they play
    std::size_t next_ = 0;
    std::int64_t coinsBefore_ = 0;
    std::optional<std::int32_t> banked_;  // the played run's experience, while its double can still be paid
    std::string title_, body_;            // the result card, before the experience line
    std::vector<DailyLanding> ghost_;     // the day's best run on this device
};

}  // namespace vorna
