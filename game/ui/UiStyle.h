/*
 * Holds the colours and text sizes shared by the widget builders and panels as compile-time
 * constants, so one change here reaches each place that uses them.
 */
#pragma once
#include "engine/Color.h"

namespace vorna {

// The screens' palette and sizes, in one place so every screen looks the same.
struct UiStyle {
    // The last number is the opacity: at 0.72, about 28 percent of the screen beneath a modal
    // panel still shows through.
    static constexpr Color Dim = Color(0.03f, 0.04f, 0.08f, 0.72f);
    static constexpr Color Card = Color::Hex(0x1E2433, 0.96f);
    static constexpr Color CardEdge = Color::Hex(0x39425A);
    static constexpr Color Pill = Color::Hex(0x1A1E2B);
    static constexpr Color BarBack = Color::Hex(0x0C0E17);
    static constexpr Color Primary = Color::Hex(0x35C46A);
    static constexpr Color Secondary = Color::Hex(0x4A5268);
    static constexpr Color Disabled = Color::Hex(0x30364A, 0.9f);
    static constexpr Color TextLight = Color::Hex(0xF4F6FB);
    static constexpr Color TextMuted = Color::Hex(0xA9B1C6);
    static constexpr Color Gold = Color::Hex(0xF5C542);
    static constexpr Color GoldDark = Color::Hex(0xC99A1E);
    static constexpr Color Shadow = Color(0, 0, 0, 0.45f);
    static constexpr Color Hp = Color::Hex(0xE5484D);
    static constexpr Color Mp = Color::Hex(0x3E8BFF);
    static constexpr Color Xp = Color::Hex(0xA970FF);
    static constexpr Color XpLight = Color::Hex(0xCDAEFF);
    static constexpr Color NewBest = Color::Hex(0xFF9F1C);
    static constexpr Color VideoBack = Color::Hex(0x07080C);
    static constexpr Color VideoScreen = Color::Hex(0x161A26);

    // Some callers offset these sizes: a modal heading uses HeadingSize - 8, which gives 48, and
    // the coin offer's caption uses CaptionSize - 6, which gives 18. Changing a base size moves
    // those texts as well.
    static constexpr float TitleSize = 128;
    static constexpr float HeadingSize = 56;
    static constexpr float ButtonSize = 48;
    static constexpr float BodySize = 34;
    static constexpr float CaptionSize = 24;
};

}  // namespace vorna
