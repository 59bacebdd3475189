/*
 * Turns a string into laid-out glyphs on demand and keeps the results. Setters store a value and
 * mark it changed; the work happens in the const readers, which parse the markup first and then
 * lay it out. Layout checks dirty flags, while the two preferred sizes compare a version counter
 * that MarkChanged raises, so a setter that skipped MarkChanged could leave stale results in all
 * three.
 */
#include "engine/scene/text.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsedDirty_ = true;
  MarkChanged();
  SetVerticesDirty();
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  MarkChanged();
}

void Text::SetFont(FontRef font) {
  font_ = std::move(font);
  MarkChanged();
}

void Text::SetAutoSize(bool value) {
  autoSize_ = value;
  MarkChanged();
}

void Text::SetFontSizeRange(float min, float max) {
  if (max < min) std::swap(min, max);
  fontSizeMin_ = min;
  fontSizeMax_ = max;
  MarkChanged();
}

void Text::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  MarkChanged();
}

void Text::SetRichText(bool rich) {
  rich_ = rich;
  parsedDirty_ = true;
  MarkChanged();
}

void Text::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  MarkChanged();
}

const ParsedText& Text::Parsed() const {
  if (parsedDirty_) {
    parsed_ = ParseRichText(text_, rich_);
    parsedDirty_ = false;
  }
  return parsed_;
}

const TextLayout& Text::Layout() const {
  const RectTransform* rect = GetRectTransform();
  const core::Rect r = rect ? rect->Rect() : core::Rect{};
  const ITextMeasurer& measurer = GetScene().Manager().TextMeasurer();
  // The rectangle and the measurer can change without a call to a setter, so they are compared
  // with the ones used last time.
  if (layoutDirty_ || parsedDirty_ || !(r == layoutRect_) || &measurer != layoutMeasurer_) {
    TextLayoutSettings settings{r, fontSize_, alignment_, wordWrap_, Font().get()};
    if (autoSize_) {
      // Each try overwrites layout_, so the last size tried is the one that stays.
      auto fits = [&](float size) {
        settings.fontSize = size;
        layout_ = LayoutText(Parsed(), settings, measurer);
        return layout_.size.x <= r.width + 1e-3f && layout_.size.y <= r.height + 1e-3f;
      };
      // Sizes in hundredths, so the search ends on a repeatable value.
      auto low = static_cast<int64_t>(std::ceil(fontSizeMin_ * 100));
      auto high = static_cast<int64_t>(std::floor(fontSizeMax_ * 100));
      // Rounding inward can cross the ends of a narrow range: 10.001 to 10.004 gives low 1001 and
      // high 1000, and the minimum wins.
      if (high < low) high = low;
      if (!fits(static_cast<float>(high) / 100)) {
        while (low < high) {
          // Rounding mid up makes the loop end: with low 1800 and high 1801, rounding down would
          // try 1800 forever while it fits. The search relies on a size below a fitting one
          // fitting too.
          const int64_t mid = low + (high - low + 1) / 2;
          if (fits(static_cast<float>(mid) / 100)) {
            low = mid;
          } else {
            high = mid - 1;
          }
        }
        // The last try may have been too large, so the chosen size is laid out again; this also
        // yields the minimum when nothing fits.
        fits(static_cast<float>(low) / 100);
      }
    } else {
      layout_ = LayoutText(Parsed(), settings, measurer);
    }
    layoutDirty_ = false;
    layoutRect_ = r;
    layoutMeasurer_ = &measurer;
  }
  return layout_;
}

// The layout pass asks every frame: both answers are kept until a setting,
// the measurer or (for the height) the width changes.
float Text::PreferredWidth() const {
  const ITextMeasurer& measurer = GetScene().Manager().TextMeasurer();
  if (preferredWidthVersion_ != version_ || preferredWidthMeasurer_ != &measurer) {
    // With wrapping off and an empty rectangle, the answer does not depend on the rectangle's
    // current width.
    TextLayoutSettings settings{{0, 0, 0, 0}, fontSize_, alignment_, false, Font().get()};
    preferredWidth_ = LayoutText(Parsed(), settings, measurer).size.x;
    preferredWidthVersion_ = version_;
    preferredWidthMeasurer_ = &measurer;
  }
  return preferredWidth_;
}

float Text::PreferredHeight() const {
  const RectTransform* rect = GetRectTransform();
  const core::Rect r = rect ? rect->Rect() : core::Rect{};
  const ITextMeasurer& measurer = GetScene().Manager().TextMeasurer();
  if (preferredHeightVersion_ != version_ || preferredHeightMeasurer_ != &measurer || preferredHeightWidth_ != r.width) {
    TextLayoutSettings settings{r, fontSize_, alignment_, wordWrap_, Font().get()};
    preferredHeight_ = LayoutText(Parsed(), settings, measurer).size.y;
    preferredHeightVersion_ = version_;
    preferredHeightMeasurer_ = &measurer;
    preferredHeightWidth_ = r.width;
  }
  return preferredHeight_;
}

int Text::FindIntersectingLink(Vector2 screen, const Camera* camera) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return -1;
  Vector2 local{};
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) return -1;
  for (const GlyphBox& glyph : Layout().glyphs) {
    if (glyph.link >= 0 && core::Contains(glyph.rect, local)) return glyph.link;
  }
  return -1;
}

std::string_view Text::LinkId(int index) const {
  const ParsedText& parsed = Parsed();
  // The -1 that FindIntersectingLink returns for a miss is accepted here and gives an empty view.
  if (index < 0 || index >= static_cast<int>(parsed.linkIds.size())) return {};
  return parsed.linkIds[static_cast<size_t>(index)];
}

}  // namespace engine::scene
