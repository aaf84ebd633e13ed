#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace vorna {

// A sprite or a plain colour. `fillAmount` crops a filled image from the left (bars).
class Image : public Widget {
public:
    enum class Type { Simple, FilledHorizontal, FilledVertical, FilledRadial };
    std::string sprite;  // empty: plain colour
    Type type = Type::Simple;
    float fillAmount = 1;
};

// A plain backing rect.
class Panel : public Image {
public:
    Panel() { color = Color(0, 0, 0, 0.5f); }
};

}  // namespace vorna
