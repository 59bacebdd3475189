// Text with a font asset: metrics, baselines, auto-size and a replaceable measurer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/draw_list.h"
#include "engine/scene/font.h"
#include "engine/scene/rich_text.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

TEST(FontMetrics, LinesStackOnTheFontsLineHeightWithTheBaselineAnAscentDown) {
  // Ascent, descent and gap add up to 2 em per line, so size 10 gives 20 px and the 200% run at
  // size 20 gives 40 px.
  FontAsset tall{.key = "Tall", .ascent = 1.0f, .descent = 0.5f, .lineGap = 0.5f, .advance = 0.5f};
  const ParsedText parsed = ParseRichText("ab<br>c<size=200%>d</size>");
  TextLayoutSettings settings;
  settings.rect = {0, 0, 500, 500};
  settings.fontSize = 10;
  settings.font = &tall;
  const TextLayout layout = LayoutText(parsed, settings, FixedTextMeasurer{});
  ASSERT_EQ(layout.lines.size(), 2u);
  // Y grows upward: the first line hangs from the top of the rectangle at 500, and the next starts
  // 20 lower at 480.
  EXPECT_FLOAT_EQ(layout.lines[0].top, 500);
  EXPECT_FLOAT_EQ(layout.lines[0].height, 20) << "(1 + 0.5 + 0.5) em at 10";
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, 490);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 10) << "two glyphs of 0.5 em";
  EXPECT_FLOAT_EQ(layout.lines[1].top, 480);
  EXPECT_FLOAT_EQ(layout.lines[1].height, 40) << "the line takes its largest run";
  // The ascent of the largest run sets the baseline: 480 - 1.0 × 20 = 460.
  EXPECT_FLOAT_EQ(layout.lines[1].baseline, 460);
  EXPECT_FLOAT_EQ(layout.lines[1].width, 5 + 10);
  EXPECT_FLOAT_EQ(layout.size.y, 60);
  // The layout reports the base size, not the 20 of the enlarged run.
  EXPECT_EQ(layout.fontSize, 10);
}

struct AutoSizeCase {
  // Becomes the suffix of the test's name, so it must be unique and hold no spaces.
  const char* name;
  const char* text;
  float width, height;
  float min, max;
  float expected;
};

class AutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

// Default font: 0.55 em per glyph, 0.3 em per space, 1.2 em lines.
TEST_P(AutoSize, PicksTheLargestSizeThatFits) {
  const AutoSizeCase& c = GetParam();
  TestBed bed;
  Text* text = nullptr;
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    text = &b.AddText(canvas.GetGameObject(), "Label", UiRect::At({0, 0}, {c.width, c.height}), c.text, 40);
    text->SetAutoSize(true);
    text->SetFontSizeRange(c.min, c.max);
  });
  const TextLayout& layout = text->Layout();
  // The search moves in steps of 0.01, so the result may sit a step from the exact value: 100 /
  // 2.4 is about 41.667 and ends at 41.66, because 41.67 would need 100.008 px.
  EXPECT_NEAR(layout.fontSize, c.expected, 0.011f);
  EXPECT_FLOAT_EQ(text->FontSize(), 40) << "the set size is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSize,
    ::testing::Values(
        // 10 glyphs: 5.5 em wide; on one line (25 px high) in 110 px up to size 20.
        AutoSizeCase{"WidthLimits", "abcdefghij", 110, 25, 8, 60, 20},
        // One line 1.2 em high in 30 px: size 25.
        AutoSizeCase{"HeightLimits", "ab", 1000, 30, 8, 60, 25},
        AutoSizeCase{"MaximumWhenRoomy", "ab", 1000, 1000, 8, 60, 60},
        AutoSizeCase{"MinimumWhenNothingFits", "abcdefghij", 10, 10, 8, 60, 8},
        // Wrapping: "aaaa aaaa" on two lines needs 2.2 em wide, 2.4 em high;
        // one line needs 4.7 em: in 100 × 100, one line fits to 21.27, two lines to 41.66.
        AutoSizeCase{"WrapsToGrow", "aaaa aaaa", 100, 100, 8, 60, 41.66f}),
    [](const ::testing::TestParamInfo<AutoSizeCase>& info) { return std::string(info.param.name); });

/// A measurer with a different model: every glyph 1 em, lines 2 em.
class WideMeasurer final : public ITextMeasurer {
 public:
  // Of the arguments only the size counts, which makes the results easy to predict: at size 20 a
  // glyph is 20 wide, a line is 40 high and its baseline lies 20 below its top.
  float Advance(const FontAsset&, char32_t, float fontSize, bool) const override { return fontSize; }
  FontMetrics Metrics(const FontAsset&, float fontSize) const override { return {fontSize, fontSize * 0.5f, fontSize * 2}; }
};

TEST(TextComponent, FontsAndMeasurersReachTheLayoutAndTheDrawList) {
  TestBed bed;
  Text* text = nullptr;
  // Only the advance is set apart from the key, so widths change to 1 em per glyph while the line
  // height stays at 1.2 em, 24 px at size 20.
  auto font = std::make_shared<const FontAsset>(FontAsset{.key = "Fonts/Title", .advance = 1.0f});
  bed.Load([&](SceneBuilder& b) {
    Canvas& canvas = b.AddCanvas("Main");
    text = &b.AddText(canvas.GetGameObject(), "Label", UiRect::At({0, 0}, {400, 100}), "abcd", 20);
  });
  EXPECT_EQ(text->Font(), DefaultFont());
  // This first read also fills the width cache with 44, which SetFont must make stale for the 80
  // below.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 4 * 0.55f * 20);
  text->SetFont(font);
  EXPECT_FLOAT_EQ(text->Layout().size.x, 80) << "the new font's advance";
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 24);
  std::vector<DrawPass> passes;
  CollectDrawPasses(*bed.Scenes().ActiveScene(), passes);
  ASSERT_EQ(passes.back().items.size(), 1u);
  EXPECT_EQ(passes.back().items[0].font, font.get());
  // No setter of the text is called here; the layout and the preferred height notice the change by
  // comparing the measurer's address.
  bed.Scenes().SetTextMeasurer(std::make_shared<WideMeasurer>());
  EXPECT_FLOAT_EQ(text->Layout().size.y, 40) << "a new measurer lays the text out again";
  EXPECT_FLOAT_EQ(text->Layout().lines[0].baseline, text->Layout().lines[0].top - 20);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 40) << "and measures its preferred size again";
  text->SetText("ab");
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 40) << "a new text is measured again";
}

}  // namespace
}  // namespace engine::scene
