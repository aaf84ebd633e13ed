#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "game/flow/AdService.h"

namespace vorna {

// The desktop stand-in of the ad service. "ShowVideoAD" starts a pending video; it ends by
// Watch() (watched to the end: the bridge gets VideoHandleAds with the id) or Close() (closed
// early: no answer). A presenter (the video overlay) may take the video over; with none, the
// video is answered by itself after `autoDelay` real seconds, watched or closed as `autoWatch`
// says, so headless runs go on. The latest calls are recorded.
class SimulatedAdService final : public AdService {
public:
    struct CallRecord {
        std::string method;
        std::vector<int> args;
    };

    /// Real seconds before an unpresented video answers by itself; negative: never.
    float autoDelay = 1.0f;
    /// Whether that answer is a watched video (true) or a closed one.
    bool autoWatch = true;
    /// Shows a video (id) to a person; returns true if it took the video over. The presenter
    /// then calls Watch() or Close() itself.
    std::function<bool(int id)> presenter;
    /// The latest calls made (at least half of kCallsKept, at most all of it), oldest first: a
    /// long session must not grow it.
    static constexpr std::size_t kCallsKept = 256;
    std::vector<CallRecord> calls;
    /// "OutGame" with 1 asks the application to quit; the front end reads and clears this.
    bool quitRequested = false;
    /// The cross-promotion element's switch; "SetHuiTuiID" and "SetHuiTui" answer with it.
    bool promotionOn = false;

    void Call(const std::string& method, const std::vector<int>& args) override;
    void Tick(float realSeconds) override;

    /// A video is waiting for Watch() or Close().
    bool Pending() const { return pending_; }
    int PendingId() const { return pendingId_; }
    /// The pending video was watched to the end: the bridge gets VideoHandleAds(id).
    void Watch();
    /// The pending video was closed early: nothing is granted.
    void Close();

    /// Raised when a video was watched to the end, with its id, before the bridge is answered
    /// (the desktop's rewarded ads for coins listen here).
    static inline WorldEvent<int> Watched;

    /// The service installed by default.
    static SimulatedAdService& Default();

private:
    bool pending_ = false;
    bool presented_ = false;
    int pendingId_ = 0;
    float waited_ = 0;
};

}  // namespace vorna
