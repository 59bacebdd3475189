// The TrueType measurer: what the layout measures is what the font draws,
// at exact (fractional) sizes.

#include "engine/render/fonts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::render {
namespace {

TEST(TtfTextMeasurer, AdvancesGrowWithTheSizeThroughFractions) {
  auto fonts = std::make_shared<FontLibrary>();
  TtfTextMeasurer measurer(fonts);
  const scene::FontAsset font{.key = "Default"};
  float previous = 0;
  for (float size : {10.0f, 20.0f, 20.25f, 20.5f, 20.75f, 21.0f, 40.0f}) {
    const float advance = measurer.Advance(font, U'W', size, false);
    EXPECT_GT(advance, previous) << "size " << size;
    previous = advance;
  }
  EXPECT_GT(measurer.Advance(font, U'W', 40, true), measurer.Advance(font, U'W', 40, false)) << "bold is wider";
  EXPECT_GT(measurer.Advance(font, U'W', 40, false), measurer.Advance(font, U'i', 40, false)) << "proportional";
  EXPECT_EQ(measurer.Advance(font, U'W', 0, false), 0);

  const scene::FontMetrics metrics = measurer.Metrics(font, 40);
  EXPECT_GT(metrics.ascent, metrics.descent);
  EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent - 1);
  const scene::FontMetrics half = measurer.Metrics(font, 20);
  EXPECT_NEAR(half.lineHeight * 2, metrics.lineHeight, 2);
}

// A letter sized in world units (under a pixel) keeps the proportions of the same letter at a readable size:
// measured at its own size, a 1-pixel font gave "I" no advance and a line twice its ascent.
TEST(TtfTextMeasurer, SizesUnderAPixelKeepTheProportionsOfAReadableSize) {
  TtfTextMeasurer measurer(std::make_shared<FontLibrary>());
  const scene::FontAsset font{.key = "Default"};
  const scene::FontMetrics big = measurer.Metrics(font, 70);
  const scene::FontMetrics small = measurer.Metrics(font, 0.7f);
  EXPECT_NEAR(small.ascent * 100, big.ascent, big.ascent * 0.05f);
  EXPECT_NEAR(small.descent * 100, big.descent, big.descent * 0.05f + 1);
  EXPECT_NEAR(small.lineHeight * 100, big.lineHeight, big.lineHeight * 0.05f);
  for (char32_t letter : {U'I', U'M', U'W'}) {
    const float at70 = measurer.Advance(font, letter, 70, false);
    EXPECT_NEAR(measurer.Advance(font, letter, 0.7f, false) * 100, at70, at70 * 0.05f) << static_cast<char>(letter);
  }
}

TEST(TtfTextMeasurer, UnknownKeyUsesTheDefaultFont) {
  TtfTextMeasurer measurer(std::make_shared<FontLibrary>());
  EXPECT_EQ(measurer.Advance({.key = "NoSuchFont"}, U'A', 30, false), measurer.Advance({.key = "Default"}, U'A', 30, false));
}

TEST(FontLibrary, WithoutADefaultFileItRefusesToStart) {
  std::map<std::string, FontFile, std::less<>> files{{"Default", {"/nonexistent/font.ttf", ""}}};
  EXPECT_THROW(FontLibrary{files}, std::runtime_error);
}

}  // namespace
}  // namespace engine::render
