/*
 * Sprite descriptions are parsed from text, drawn into pixel buffers and probed at chosen points.
 * Book parses a text that must be valid and At reads one pixel of the result; faulty texts go to
 * Parse directly, so that the error can be examined. Drawing at size 100 makes one unit of the
 * description one pixel, so the probe points follow from the shapes' numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/SpriteBook.h"

namespace vorna {
namespace {

struct Px {
    int r, g, b, a;
};

// The pixel at (x, y) of a sprite rasterised at `size`.
Px At(const std::vector<std::uint8_t>& img, int size, int x, int y) {
    // Rows follow one another from y = 0, four bytes to a pixel: (80, 50) at size 100 starts at
    // byte (50 * 100 + 80) * 4 = 20320. Both coordinates must lie in 0 to size - 1.
    const std::uint8_t* p = &img[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

SpriteBook Book(const std::string& text) {
    SpriteBook b;
    std::string error;
    EXPECT_TRUE(b.Parse(text, "test.sprites", error)) << error;
    return b;
}

TEST(SpriteBook, ShapesFillTheirAreaInTheirColourWithSoftEdges) {
    const SpriteBook b = Book(R"(
color red #ff0000
sprite dot   # a red disc on a clear square
  circle 50 50 30.25 red
)");
    const auto img = b.Rasterise("dot", 100);
    ASSERT_EQ(img.size(), 100u * 100u * 4u);
    // The disc ends at 50 + 30.25 = 80.25, inside pixel column 80, so that pixel is only partly
    // covered.
    const Px centre = At(img, 100, 50, 50), corner = At(img, 100, 2, 2), edge = At(img, 100, 80, 50);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(corner.a, 0);
    EXPECT_GT(edge.a, 0);  // half covered: in between
    EXPECT_LT(edge.a, 255);
}

TEST(SpriteBook, ErasingOutliningAndLayersComposeInOrder) {
    const SpriteBook b = Book(R"(
template back
  rect 0 0 100 100 #0000ff
sprite ring
  use back
  layer
  circle 50 50 30 #ffffff
  circle 50 50 10 none
  outline 6 #000000
)");
    const auto img = b.Rasterise("ring", 100);
    // Distances from the centre pick the parts: 20 is between the hole's 10 and the disc's 30, and
    // 33 is within the 6 units of outline beyond the disc.
    const Px hole = At(img, 100, 50, 50), white = At(img, 100, 50, 30), rim = At(img, 100, 50, 17),
             back = At(img, 100, 3, 3);
    EXPECT_EQ(hole.b, 255) << "the hole shows the layer below";
    EXPECT_EQ(hole.r, 0);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(rim.r + rim.g + rim.b, 0) << "the outline lies around the layer's shapes";
    EXPECT_EQ(rim.a, 255);
    EXPECT_EQ(back.b, 255) << "the outline stays off the layer below";
    EXPECT_FALSE(b.Has("back")) << "a template is not a sprite of its own";
    EXPECT_TRUE(b.Has("ring"));
    // A template can still be drawn by name, while an unknown name gives an empty buffer.
    EXPECT_TRUE(b.Rasterise("back", 8).size() == 8u * 8u * 4u);
    EXPECT_TRUE(b.Rasterise("nothing", 8).empty());
}

TEST(SpriteBook, FaultsNameTheFileAndTheLine) {
    const std::array<std::pair<const char*, const char*>, 9> cases{{
        {"circle 1 2 3 #fff\n", ":1: \"circle\" before the first sprite"},
        {"sprite a\n  circle 1 2 #ffffff\n", ":2: wants: circle"},
        {"sprite a\n  circle 1 2 3 mauve\n", ":2: unknown colour \"mauve\""},
        {"sprite a\n  blob 1 2 3\n", ":2: unknown drawing \"blob\""},
        {"sprite a\n  circle 1 2 x #ffffff\n", ":2: wants: circle"},
        {"sprite a\n  circle 1 2 3 #ffffff\nsprite a\n", ":3: \"a\" is drawn twice"},
        {"sprite a\n  use b\n", ":2: use wants"},
        {"sprite a\n  star 50 50 2 40 10 #ffffff\n", ":2: a star has 3 to 32 points"},
        {"sprite a\n", "sprite \"a\" draws nothing"},
    }};
    for (const auto& [text, want] : cases) {
        SpriteBook b;
        std::string error;
        EXPECT_FALSE(b.Parse(text, "pics.sprites", error)) << text;
        // The start and the rest are checked apart because the last fault, an empty sprite, is
        // expected without a line number.
        EXPECT_EQ(error.rfind("pics.sprites", 0), 0u) << error;
        EXPECT_NE(error.find(want), std::string::npos) << error;
    }
}

TEST(SpriteBook, TheCurrentBookIsSharedAndCounted) {
    // The counter belongs to the whole process, so only its change is compared.
    const auto before = SpriteBook::CurrentGeneration();
    auto book = std::make_shared<SpriteBook>(Book("sprite x\n  rect 0 0 10 10 #ffffff\n"));
    SpriteBook::SetCurrent(book);
    EXPECT_EQ(SpriteBook::Current(), book);
    EXPECT_EQ(SpriteBook::CurrentGeneration(), before + 1);
    SpriteBook::SetCurrent(nullptr);
}

}  // namespace
}  // namespace vorna
