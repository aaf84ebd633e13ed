#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace vorna {

// A line or block of text.
class Text : public Widget {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 32;  // reference pixels
    Align alignment = Align::Center;
    bool bold = false;
    Text() { raycastTarget = false; }
};

}  // namespace vorna
