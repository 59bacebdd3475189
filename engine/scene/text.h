#pragma once
/// Text: rich text in a font, laid out in its RectTransform's rectangle. The
/// renderer draws Layout() (each character's box, each line's baseline) with
/// the runs' styles; a hit test finds the link under a screen point
/// (FindIntersectingLink). Outside any canvas it is world text, drawn by the
/// cameras in its sorting order.
///
/// Auto-size: with AutoSize() on, the text is laid out at the largest size
/// between FontSizeMin() and FontSizeMax() at which it fits its rectangle
/// (to 1/100 of a size unit), at the minimum when nothing fits;
/// Layout().fontSize tells which. FontSize() is then not used for drawing.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/graphic.h"
#include "engine/scene/rich_text.h"

namespace engine::scene {

/// As a layout element: minimum 0, preferred PreferredWidth/Height(),
/// flexible unset, priority 0.
class Text : public Graphic, public ILayoutElement {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  /// The font asset; DefaultFont() when none was set.
  const FontRef& Font() const { return font_ ? font_ : DefaultFont(); }
  void SetFont(FontRef font);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  float FontSizeMin() const { return fontSizeMin_; }
  float FontSizeMax() const { return fontSizeMax_; }
  /// The range of the auto-size; a reversed range is put in order.
  void SetFontSizeRange(float min, float max);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) { SetAlignment({horizontal, vertical}); }
  /// Markup is read when true (the default).
  bool RichText() const { return rich_; }
  void SetRichText(bool rich);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  /// The colour's alpha.
  float Alpha() const { return GetColor().a; }
  void SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  const ParsedText& Parsed() const;
  /// Rebuilt when the text, its settings, its rectangle or the measurer changed.
  const TextLayout& Layout() const;
  /// The width of the text on one line at FontSize() (the layout's preferred width).
  float PreferredWidth() const override;
  /// The height of the text wrapped in the current width at FontSize().
  float PreferredHeight() const override;
  float MinWidth() const override { return 0; }
  float MinHeight() const override { return 0; }
  /// The index of the link under the screen point (into Parsed().linkIds), -1 when none.
  int FindIntersectingLink(Vector2 screen, const Camera* camera) const;
  /// The id of a link index; empty for an index out of range.
  std::string_view LinkId(int index) const;

 protected:
  /// Text is drawn from Layout(); its mesh is empty.
  void OnPopulateMesh(MeshBuilder&) const override {}

 private:
  std::string text_;
  float fontSize_ = 36;
  FontRef font_;
  bool autoSize_ = false;
  float fontSizeMin_ = 18;
  float fontSizeMax_ = 72;
  TextAlignment alignment_{};
  bool rich_ = true;
  bool wordWrap_ = true;
  int sortingOrder_ = 0;

  mutable ParsedText parsed_;
  mutable bool parsedDirty_ = true;
  mutable TextLayout layout_;
  mutable bool layoutDirty_ = true;
  mutable core::Rect layoutRect_{};
  mutable const ITextMeasurer* layoutMeasurer_ = nullptr;

  void MarkChanged() {
    layoutDirty_ = true;
    ++version_;
  }
  uint64_t version_ = 1;
  mutable float preferredWidth_ = 0;
  mutable uint64_t preferredWidthVersion_ = 0;
  mutable const ITextMeasurer* preferredWidthMeasurer_ = nullptr;
  mutable float preferredHeight_ = 0;
  mutable float preferredHeightWidth_ = -1;
  mutable uint64_t preferredHeightVersion_ = 0;
  mutable const ITextMeasurer* preferredHeightMeasurer_ = nullptr;
};

}  // namespace engine::scene
