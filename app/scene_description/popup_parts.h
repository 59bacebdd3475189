#pragma once
/// Scene pieces several popups share: a text line that takes no touch, a bar of two fills with its count over it, and
/// the frame of a popup that holds a scrolling list.

#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_mask.h"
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
  // A line's box is sized for its usual text: a longer one (another language, a big number) steps down to fit.
  text.SetFontSizeRange(size * 0.5f, size);
  text.SetAutoSize(true);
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

/// A hidden popup card over a dimmed screen, with its title, and a list's window in it with the marks its over-drag grows.
struct ListPopupFrame {
  engine::scene::GameObject* root = nullptr;
  engine::scene::GameObject* window = nullptr;
  engine::scene::RectMask2D* mask = nullptr;
  engine::scene::GameObject* container = nullptr;
  engine::scene::RectTransform* overDragTop = nullptr;
  engine::scene::RectTransform* overDragBottom = nullptr;
};

inline ListPopupFrame AddListPopupFrame(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot, const std::string& name,
                                        const std::string& titleKey, const std::string& listName, engine::scene::Vector2 listSize) {
  using engine::scene::UiRect;
  ListPopupFrame frame;
  engine::scene::GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, {960, 1500}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Look::Palette::kPanel, Look::Palette::kPanel);
  root.SetActive(false);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 660}, {800, 100}), titleKey, Look::TypeScale::kTitle, Look::Palette::kInk);
  engine::scene::GameObject& window = b.Ui(listName, root, UiRect::At({0, 20}, listSize));
  frame.mask = &window.AddComponent<engine::scene::RectMask2D>();
  frame.container = &b.Ui("Container", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, listSize.y}});
  auto mark = [&b, &window](const char* markName, float anchorY) {
    engine::scene::GameObject& made = b.Ui(markName, window, {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, 0}, {0, 40}});
    b.AddImage(made, "Glow", UiRect::Stretch(), {}, Look::Hex(0xFFFFFF, 0.4f));
    made.GetTransform().SetLocalScale({1, 0, 1});
    return made.GetRectTransform();
  };
  frame.overDragTop = mark("OverDragTop", 1);
  frame.overDragBottom = mark("OverDragBottom", 0);
  frame.root = &root;
  frame.window = &window;
  return frame;
}

/// Gives a list's configuration its window, marks, scaler and camera.
template <class TConfiguration>
void PlaceList(TConfiguration& list, const ListPopupFrame& frame) {
  list.Container = frame.container->GetRectTransform();
  list.Mask = frame.mask;
  list.ListCanvasScaler = frame.root->GetComponentInParent<engine::scene::CanvasScaler>();
  if (auto* canvas = frame.root->GetComponentInParent<engine::scene::Canvas>()) list.ListCamera = canvas->WorldCamera();
  list.OverDragTop = frame.overDragTop;
  list.OverDragBottom = frame.overDragBottom;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
