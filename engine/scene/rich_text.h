#pragma once
/// Rich-text markup and a simple text layout.
///
/// Markup: <b>, <i>, <u>, <s>, <color=#RRGGBB[AA]> or <color=red>, <alpha=#AA>,
/// <size=N> or <size=N%>, <link="id"> (or <link=id>), <voffset=N> (pixels, or
/// <voffset=Nem> in the run's size: raised, or lowered when negative), each closed by </tag>;
/// <br> for a line break; <sprite name="key">, <sprite="key"> or <sprite=key>
/// for an inline sprite. A tag that is not one of these stays in the text as
/// written, as on the platform the texts were authored for.
///
/// Layout places each character in a box inside the text's rectangle (word
/// wrap, alignment), with advances and line metrics from an ITextMeasurer
/// (font.h): the front end installs one that reads its font, headless runs
/// use the font asset's fixed proportions, so hit tests (links) agree with
/// what is drawn either way. A line is as tall as its largest run's line
/// height; its baseline sits the largest ascent below its top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/font.h"

namespace engine::scene {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::optional<core::Color> color;  ///< the text's own colour when empty
  std::optional<float> alpha;
  float sizeScale = 1;               ///< relative to the font size
  std::optional<float> size;         ///< absolute size, wins over sizeScale
  int link = -1;                     ///< index into ParsedText::linkIds
  float voffset = 0;                 ///< raised by this (lowered when negative), in pixels or ems
  bool voffsetInEms = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
  /// How far the run is raised at `size` pixels.
  float Raise(float size) const { return voffsetInEms ? voffset * size : voffset; }
};

/// A stretch of text in one style, or one inline sprite (text empty).
struct TextRun {
  std::string text;
  TextStyle style;
  std::string sprite;
  bool lineBreak = false;  ///< a <br> or "\n"
};

struct ParsedText {
  std::vector<TextRun> runs;
  std::vector<std::string> linkIds;
  std::string plain;  ///< the visible characters, markup removed
};

/// Parses markup; with `rich` false the whole text is one plain run.
ParsedText ParseRichText(std::string_view markup, bool rich = true);
/// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (black, blue, green, orange, purple, red, white, yellow).
std::optional<core::Color> ParseColor(std::string_view text);

enum class HorizontalAlignment : uint8_t { Left, Center, Right };
enum class VerticalAlignment : uint8_t { Top, Middle, Bottom };
struct TextAlignment {
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  friend bool operator==(const TextAlignment&, const TextAlignment&) = default;
};

/// One laid-out character or inline sprite, in the text's local space.
struct GlyphBox {
  core::Rect rect{};
  char32_t codePoint = 0;  ///< 0 for an inline sprite
  int run = 0;
  int line = 0;
  int link = -1;
};

/// One line of a layout, in the text's local space (y up).
struct TextLine {
  float top = 0;
  float baseline = 0;  ///< top − the line's largest ascent
  float height = 0;
  float width = 0;     ///< without trailing spaces
};

struct TextLayout {
  std::vector<GlyphBox> glyphs;
  std::vector<TextLine> lines;
  int lineCount = 0;
  core::Vector2 size{};  ///< extent of the laid-out text
  float fontSize = 0;    ///< the size it was laid out at (auto-size picks it)
};

struct TextLayoutSettings {
  core::Rect rect{};
  float fontSize = 36;
  TextAlignment alignment{};
  bool wordWrap = true;
  const FontAsset* font = nullptr;  ///< null: DefaultFont()
};

TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings, const ITextMeasurer& measurer);

}  // namespace engine::scene
