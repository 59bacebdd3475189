#pragma once
/// Fonts as a text component sees them: a font asset per text, and a
/// measurer that gives advances and vertical metrics for a font at a size.
/// Headless runs measure with FixedTextMeasurer, a deterministic model that
/// reads the asset's proportions (a fixed advance per glyph, scaled by the
/// size); the desktop front end installs a measurer over the real font files
/// (SceneManager::SetTextMeasurer), keyed by FontAsset::key.

#include <memory>
#include <string>

namespace engine::scene {

/// A font by key, with the proportions the headless measurer uses (in em,
/// that is in units of the font size).
struct FontAsset {
  std::string key;
  float ascent = 0.8f;         ///< from the baseline up to the top of a line
  float descent = 0.2f;        ///< from the baseline down to the bottom of the glyphs
  float lineGap = 0.2f;        ///< added below the descent: line height = ascent + descent + gap
  float advance = 0.55f;       ///< every glyph but the space
  float spaceAdvance = 0.3f;
  float boldWidthScale = 1.05f;
};

using FontRef = std::shared_ptr<const FontAsset>;

/// The shared default font (the proportions above, key "Default").
const FontRef& DefaultFont();

/// Vertical metrics in pixels for one font at one size.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual float Advance(const FontAsset& font, char32_t codePoint, float fontSize, bool bold) const = 0;
  virtual FontMetrics Metrics(const FontAsset& font, float fontSize) const = 0;
};

/// The deterministic model: the asset's proportions times the size.
class FixedTextMeasurer final : public ITextMeasurer {
 public:
  float Advance(const FontAsset& font, char32_t codePoint, float fontSize, bool bold) const override;
  FontMetrics Metrics(const FontAsset& font, float fontSize) const override;
};

}  // namespace engine::scene
