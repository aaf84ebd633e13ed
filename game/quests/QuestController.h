#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Behaviour.h"
#include "game/core/TypeQuest.h"

namespace vorna {

class QuestManager;

// How a quest counts: over every run (All, the stored progress), within one run (Turn), or as
// kills without a long pause between them (Streak).
enum class Require : std::int32_t { All = 0, Turn = 1, Streak = 2 };

std::string_view RequireName(Require r);
std::optional<Require> ParseRequire(std::string_view name);

// Base of the four quest kinds. A copy of the current quest's template is active only while an
// accepted quest is played (and briefly when the manager needs its target); then it counts
// progress, and when the target is reached it raises its kind's completion event and goes back
// to the quest pool.
class QuestController : public Behaviour {
public:
    /// Progress counted by this copy.
    std::int32_t CurrentProcess = 0;
    /// Set by each kind when its copy becomes active.
    TypeQuest typeQuest = TypeQuest::Kill;
    Require require = Require::All;
    /// Target of the first quest of this kind, and its rise per completed quest of the kind.
    std::int32_t startValue = 10;
    std::int32_t upIndex = 5;
    /// The target.
    std::int32_t QuestValue = 100;

    void OnEnable() override;

    /// The kind this component counts.
    virtual TypeQuest Kind() const = 0;
    /// The progress the completion test reads: in mode All the earlier runs' stored progress
    /// with this run's, otherwise this run's alone.
    virtual std::int32_t Progress() const;
    /// The progress the manager stores when the player dies: a quest of one run keeps nothing
    /// for the next run.
    std::int32_t ProgressToStore() const { return require == Require::All ? Progress() : 0; }

protected:
    /// The kind's own part of the activation (after the common one): subscriptions, routines.
    virtual void Activate() {}
    /// Collect keeps its own count at activation; the others take the stored progress.
    virtual bool TakesStoredProgress() const { return true; }
    /// Raises the kind's completion event.
    virtual void RaiseComplete() = 0;

    /// The target is reached: both counts to zero, the completion event, back to the pool.
    void Complete();
    /// a + b, held inside the 32-bit range (a quest file may hold any number).
    static std::int32_t Sum(std::int32_t a, std::int32_t b);
    /// The row the character stands on in this run (0 without a score keeper).
    static std::int32_t RunDistance();
    /// The manager's stored progress (a scratch value when there is no manager).
    static std::int32_t& StoredProgress();
    /// Writes a "progress" trace line when the progress its completion test reads changed.
    void TraceProgress(std::int32_t progress);
    /// The stored progress when this copy became active (0 outside mode All): what the earlier
    /// runs gathered. Deaths and revives of this run store again, so it must not be read back.
    std::int32_t EarlierRuns() const { return earlierRuns_; }

private:
    std::int32_t tracedProgress_ = -1;
    std::int32_t earlierRuns_ = 0;
};

}  // namespace vorna
