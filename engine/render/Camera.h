#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace vorna {

// The view the front end draws from, at its object's transform.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 200;
    Color background = Color(0.45f, 0.7f, 0.9f, 1);
    float fogStart = 40;
    float fogEnd = 90;
};

// A directional light: its object's forward is the light direction.
class Light : public Component {
public:
    Color color = Color(1, 0.97f, 0.9f, 1);
    float intensity = 1;
    float ambient = 0.45f;
};

}  // namespace vorna
