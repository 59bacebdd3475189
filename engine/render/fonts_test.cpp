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
