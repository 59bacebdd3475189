/*
 * Table-driven checks of the colour comparisons and of the three alpha overloads, with no scene or
 * engine bed needed. The channel differences lie clearly on one side of the precision, so float
 * rounding cannot flip a result.
 */
#include "ui/widgets/progress/color_extension.h"

#include <gtest/gtest.h>

namespace Common::Component {
namespace {

using engine::core::Color;

TEST(ColorExtension, ComparesChannelsWithinAStrictPrecision) {
  struct Case {
    const char* name;
    Color a, b;
    double precision;
    bool sameColor, sameWithAlpha;
  } cases[] = {
      {"equal", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, 0.01, true, true},
      {"alpha only differs", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 0.5f}, 0.01, true, false},
      {"alpha beyond the precision", {0, 0, 0, 0.5f}, {0, 0, 0, 0.52f}, 0.01, true, false},
      {"alpha just inside", {0, 0, 0, 0.5f}, {0, 0, 0, 0.505f}, 0.01, true, true},
      {"green outside", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.42f, 0.6f, 1}, 0.01, false, false},
      {"wider precision", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.42f, 0.6f, 1}, 0.05, true, true},
  };
  // Both comparisons run on the same row, so a row such as 0.5 against 0.52 alpha shows that they
  // part only over alpha.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorExtension::IsSameColor(c.a, c.b, c.precision), c.sameColor) << c.name;
    EXPECT_EQ(ColorExtension::IsSameColorAndAlpha(c.a, c.b, c.precision), c.sameWithAlpha) << c.name;
  }
  EXPECT_FALSE(ColorExtension::IsSameColorAndAlpha({0, 0, 0, 0.5f}, {0, 0, 0, 0.52f}));  // default 0.01
}

TEST(ColorExtension, CustomAlphaKeepsTheColourAndTruncatesToTheLowByte) {
  const Color32 source{10, 20, 30, 40};
  struct Case {
    float alpha;
    uint8_t expected;
  } cases[] = {{0.5f, 127}, {1.0f, 255}, {0.0f, 0}, {0.999f, 254}, {2.0f, 254}, {-0.5f, 129}};
  // The product with 255 is cut, not rounded: 0.5 gives 127.5 and so 127. Out-of-range input
  // wraps: 2.0 gives 510, whose low byte is 254, and -0.5 gives -127, whose low byte is 129.
  for (const Case& c : cases) {
    const Color32 out = ColorExtension::GetColorWithCustomAlpha(source, c.alpha);
    EXPECT_EQ(out, (Color32{10, 20, 30, c.expected})) << c.alpha;
  }
  EXPECT_EQ(ColorExtension::GetColorWithCustomAlpha(source, uint8_t{7}), (Color32{10, 20, 30, 7}));
  // The float colour takes alpha as given, without the scaling to 255.
  EXPECT_EQ(ColorExtension::GetColorWithCustomAlpha(Color{0.1f, 0.2f, 0.3f, 1}, 0.25f), (Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

}  // namespace
}  // namespace Common::Component
