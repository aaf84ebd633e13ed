#pragma once
#include <array>
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"

namespace vorna {

class Canvas;
class GameObject;
class Scene;
class Widget;

// Step 3 of a frame: pointer-down and pointer-up reach the widgets before any game code reads
// the touches, so a touch on a control is known before the game's input step.
class UIEventSystem {
public:
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void Process(Scene& scene);
    /// The topmost raycast-target widget under a screen point, or nullptr.
    Widget* WidgetAt(Vec2 screenPoint) const;
    /// True while the finger's press began on a widget.
    bool IsPointerOverWidget(int fingerId) const;
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Press {
        Ref<GameObject> target;
        bool overWidget = false;
        // A press on a control inside a scroll view: the view takes it over as a drag once the
        // finger has moved far enough from `start`, and the control gets no click.
        Ref<GameObject> scroll;
        Vec2 start{};
    };
    std::vector<Canvas*> canvases_;
    std::array<Press, InputFrame::kMaxTouches> presses_{};
};

}  // namespace vorna
