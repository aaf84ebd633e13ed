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
    /// Above 0 and under fontSize: the text may shrink down to this size, as far as it needs to
    /// take no more room than it would at this size (grown text keeps the layout as designed).
    float minFontSize = 0;
    Align alignment = Align::Center;
    bool bold = false;
    /// Set in the display face (titles, buttons, big numbers) rather than the text face.
    bool display = false;
    Text() { raycastTarget = false; }
};

}  // namespace vorna
