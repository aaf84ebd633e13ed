#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace vorna {

// A fading ribbon behind a moving object; `time` is how long a point stays.
class TrailRenderer : public Component {
public:
    float time = 0.3f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color color = Color(1, 1, 1, 0.6f);
    bool emitting = true;
};

}  // namespace vorna
