#pragma once
#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace vorna {

class Behaviour;

// Keeps the started routines of a scene and resumes them at their phase of the frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Tops up the free coroutine frames of every size in use so far (at a scene load), so that
    /// the routines of the frames that follow take frames without allocating.
    static void KeepSpareFrames();
    /// Makes spare routine records for twice as many routines as were ever in use at once (at
    /// least 64), so that a busier stretch of the next run starts its routines without allocating.
    void KeepSpareStates();
    /// Runs `routine` up to its first wait; the id stays valid until it ends.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Behaviour* owner);
    /// Routines waiting for a frame, game or unscaled seconds, or a predicate (after the updates).
    void ResumeUpdatePhase();
    /// Routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    std::size_t RunningCount() const;

    /// The scheduler of the current world's scene.
    static RoutineScheduler* Current();

private:
    RoutineState* Allocate();
    void Resume(RoutineState* st);
    void Release(RoutineState* st);
    void StopState(RoutineState* st);
    void Compact();

    std::vector<RoutineState*> states_;
    std::vector<std::uint32_t> free_;
    std::vector<RoutineState*> active_;
    bool needsCompact_ = false;
    std::size_t peakInUse_ = 0;
};

}  // namespace vorna
