/*
 * Re-derives a rectangle's size from its aspect ratio on each late update, from one of its own
 * sides or from its parent's rectangle.
 */
#include "engine/scene/ratio_lock.h"

#include "engine/scene/rect_transform.h"

namespace engine::scene {

void RatioLock::LateUpdate() {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const core::Rect r = rect->Rect();
  switch (mode_) {
    case LockMode::Free:
      return;
    case LockMode::HeightFromWidth:
      rect->SetSizeWithCurrentAnchors(Axis::Vertical, r.width / aspectRatio_);
      return;
    case LockMode::WidthFromHeight:
      rect->SetSizeWithCurrentAnchors(Axis::Horizontal, r.height * aspectRatio_);
      return;
    case LockMode::Inside:
    case LockMode::Cover: {
      auto* parent = dynamic_cast<RectTransform*>(rect->Parent());
      if (!parent) return;
      const core::Rect p = parent->Rect();
      if (p.width <= 0 || p.height <= 0) return;
      // A parent wider than the ratio: a fitted rectangle takes its height, a covering one its width.
      const bool parentWider = p.width / p.height > aspectRatio_;
      // With ratio 1 in a 200 × 100 parent, parentWider is true: Inside takes the height and gives
      // 100 × 100, Cover takes the width and gives 200 × 200.
      const bool byHeight = parentWider == (mode_ == LockMode::Inside);
      const core::Vector2 size = byHeight ? core::Vector2{p.height * aspectRatio_, p.height}
                                          : core::Vector2{p.width, p.width / aspectRatio_};
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetAnchoredPosition({0, 0});
      // The anchors now span the whole parent, so the delta is the difference from its size: 100 ×
      // 100 in 200 × 100 needs (-100, 0).
      rect->SetSizeDelta({size.x - p.width, size.y - p.height});
      return;
    }
  }
}

}  // namespace engine::scene
