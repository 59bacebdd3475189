#include "engine/scene/text.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsedDirty_ = layoutDirty_ = true;
  SetVerticesDirty();
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  layoutDirty_ = true;
}

void Text::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  layoutDirty_ = true;
}

void Text::SetRichText(bool rich) {
  rich_ = rich;
  parsedDirty_ = layoutDirty_ = true;
}

void Text::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  layoutDirty_ = true;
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
  if (layoutDirty_ || parsedDirty_ || !(r == layoutRect_) || &measurer != layoutMeasurer_) {
    layout_ = LayoutText(Parsed(), {r, fontSize_, alignment_, wordWrap_}, measurer);
    layoutDirty_ = false;
    layoutRect_ = r;
    layoutMeasurer_ = &measurer;
  }
  return layout_;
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
  if (index < 0 || index >= static_cast<int>(parsed.linkIds.size())) return {};
  return parsed.linkIds[static_cast<size_t>(index)];
}

}  // namespace engine::scene
