#pragma once
/// Scene pieces several popups share: a text line that takes no touch, and a bar of two fills with its count over it.

#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "shared/look/look.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

inline engine::scene::Text& AddLine(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, const char* name,
                                    const engine::scene::UiRect& rect, float size,
                                    engine::core::Color color = Look::Palette::kInk) {
  engine::scene::Text& text = b.AddText(parent, name, rect, "", size);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  return text;
}

struct TwoFillBarLook {
  engine::core::Color track, second, first, text;
  float textSize;
};

/// `fill`, when given, receives the first fill's image (the one whose colour may change).
inline Common::Component::DoubleColorProgressBarScript& AddTwoFillBar(engine::scene::SceneBuilder& b,
                                                                     engine::scene::GameObject& parent,
                                                                     const engine::scene::UiRect& rect,
                                                                     const TwoFillBarLook& look,
                                                                     engine::scene::Image** fill = nullptr) {
  using engine::scene::UiRect;
  engine::scene::GameObject& bar = b.Ui("ProgressBar", parent, rect);
  Look::AddPanel(b, bar, "Track", UiRect::Stretch(), look.track, look.track, 0.5f);
  engine::scene::GameObject& second = b.Ui("SecondColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  b.AddImage(second, "Fill", UiRect::Stretch(), {}, look.second);
  engine::scene::GameObject& first = b.Ui("FirstColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  engine::scene::Image& firstFill = b.AddImage(first, "Fill", UiRect::Stretch(), {}, look.first);
  if (fill) *fill = &firstFill;
  auto& progress = bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
  progress.secondColorFillRoot = second.GetRectTransform();
  progress.firstColorFillRoot = first.GetRectTransform();
  progress.ProgressText = &AddLine(b, bar, "ProgressText", UiRect::Stretch(), look.textSize, look.text);
  return progress;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
