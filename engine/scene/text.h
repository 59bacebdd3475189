#pragma once
/// Text: rich text laid out in its RectTransform's rectangle. The renderer
/// draws Layout() (each character's box) with the runs' styles; a hit test
/// finds the link under a screen point (FindIntersectingLink). Outside any
/// canvas it is world text, drawn by the cameras in its sorting order.

#include <string>
#include <string_view>

#include "engine/scene/graphic.h"
#include "engine/scene/rich_text.h"

namespace engine::scene {

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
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
};

}  // namespace engine::scene
