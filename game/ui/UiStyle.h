#pragma once
#include "engine/Color.h"

namespace vorna {

// The screens' look in one place, so every screen and panel speaks the same language (the rules
// and a picture of each control are in DESIGN.md): a palette, the type sizes, and the shapes of
// cards, pills and buttons.
struct UiStyle {
    // Palette: deep ink cards on a dimmed board, one green for the main action, slate for the
    // rest, gold for coins and rewards, violet for experience, orange for records.
    static constexpr Color Backdrop = Color(0.02f, 0.03f, 0.07f, 0.84f);  // behind every modal card
    static constexpr Color Dim = Backdrop;
    static constexpr Color Card = Color::Hex(0x1B2236);
    static constexpr Color CardEdge = Color::Hex(0x3D4A6B);
    static constexpr Color Pill = Color::Hex(0x141A2A);
    static constexpr Color BarBack = Color::Hex(0x0B0E18);
    static constexpr Color Primary = Color::Hex(0x2FC76A);
    static constexpr Color Secondary = Color::Hex(0x4A5676);
    static constexpr Color Disabled = Color::Hex(0x30364A);
    static constexpr Color TextLight = Color::Hex(0xF5F7FC);
    static constexpr Color TextMuted = Color::Hex(0xAEB6CC);
    static constexpr Color TextDark = Color::Hex(0x1B2236);  // on gold, orange and light fills
    static constexpr Color Gold = Color::Hex(0xF7C548);
    static constexpr Color GoldDark = Color::Hex(0xC99A1E);
    static constexpr Color Shadow = Color(0, 0, 0, 0.45f);
    static constexpr Color Hp = Color::Hex(0xE5484D);
    static constexpr Color Mp = Color::Hex(0x3E8BFF);
    static constexpr Color Xp = Color::Hex(0xA970FF);
    static constexpr Color XpLight = Color::Hex(0xCDAEFF);
    static constexpr Color NewBest = Color::Hex(0xFF8A1F);
    static constexpr Color Warning = Color::Hex(0xFF6B5E);    // a refusal, said in words beside it
    static constexpr Color Highlight = Color::Hex(0xFFE27A);  // the outline of what is chosen
    static constexpr Color VideoBack = Color::Hex(0x07080C);
    static constexpr Color VideoScreen = Color::Hex(0x161A26);

    // Type, in reference pixels. Bold text from DisplayFrom up is set in the display face.
    static constexpr float TitleSize = 128;
    static constexpr float HeadingSize = 56;
    static constexpr float ButtonSize = 48;
    static constexpr float BodySize = 34;
    static constexpr float CaptionSize = 24;
    static constexpr float DisplayFrom = 40;

    // Shapes, in reference pixels.
    static constexpr float CardRadius = 28;
    static constexpr float ButtonRadius = 22;
    static constexpr float PillRadius = 14;
    static constexpr float CardOutline = 3;
    static constexpr float CardShadow = 12;
    static constexpr float ButtonDepth = 7;  // the darker lip under a button; it sinks onto it when pressed

    // Motion: screens and panels come in over this many seconds (none under reduced motion).
    static constexpr float TransitionSeconds = 0.18f;

    /// The colour darkened to `f` of itself (a button's lip, a pressed state).
    static constexpr Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }
};

}  // namespace vorna
