#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/WorldSlot.h"

namespace vorna {

// Marks the root of a panel that opens over the screens (settings, characters, rankings...).
// While one is shown the screens' keys leave the controls beneath alone, and the back key
// closes the topmost one through its `close` action.
class ModalPanel : public Behaviour {
public:
    /// What closing means for this panel (hiding the root when empty).
    std::function<void()> close;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// True while any panel is shown.
    static bool AnyOpen();
    /// Closes the panel as its close control would.
    void Close();

    /// The frame a back key last closed a panel: one back key closes one panel. A replay of a
    /// run counts its frames again, so it sets this aside with the rest of the process's state.
    static inline WorldSlot<std::uint64_t> backClosedAt{~0ull};

private:
    static std::vector<ModalPanel*>& All();
};

}  // namespace vorna
