#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace vorna {

class Text;

// A number on the results that counts up from 0 to its value, so a run's figures arrive one
// after another. Unscaled time; under reduced motion it shows the value at once.
class CountUp : public Behaviour {
public:
    float seconds = 0.8f;

    /// Counts the text on this object up to `value`, after `delay` seconds.
    void Run(std::int64_t value, float delay);
    /// True once the value stands.
    bool Done() const { return t_ >= 1; }

    void Update() override;

private:
    void Show(float t);
    Text* text_ = nullptr;
    std::int64_t value_ = 0;
    float t_ = 1, delay_ = 0;
};

}  // namespace vorna
