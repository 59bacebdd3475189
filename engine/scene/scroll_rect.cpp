/*
 * Scrolls a content rectangle behind a viewport, following a pointer during a drag and settling by
 * spring, inertia or clamping afterwards. The drag handlers place the content relative to where
 * the drag began, while LateUpdate moves it when no drag is on, measures velocity during one and
 * reports position changes. Both rely on OffsetToBounds, which measures in the viewport's local
 * space how far the content is out of place, and both write through MoveContentTo. The drag state,
 * the velocity and the previous position are shared between them, and OnDisable resets them.
 */
#include "engine/scene/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

namespace {

/// How far the content moves when pulled `over` past an end: it keeps
/// following, ever slower, and never goes a whole window past the end.
float RubberDelta(float over, float viewSize) {
  // An empty window would otherwise cause a division by zero below.
  if (viewSize <= 0) return 0;
  // In a window of 100, a pull of 100 gives (1 - 1/1.55) * 100, about 35.5, and a pull of 1000
  // gives about 84.6. The result approaches the window size without reaching it.
  const float magnitude = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -magnitude : magnitude;
}

/// A critically damped spring towards `target` that never overshoots it.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x): for x = 1 it gives 1/2.715, about 0.368. It stays between 0
  // and 1 for long frames too, so the spring does not blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step has reached or crossed the target, from below (both sides true) or from
  // above (both false). Snapping there and clearing the velocity prevents oscillation.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

// Returns a reference so that per-axis loops can write through it; the const overload below serves
// temporaries and read-only vectors.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Falls back to this object's own rectangle when no viewport is set, and to null when there is no
// owner either.
RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return OwnerOrNull() ? GetRectTransform() : nullptr;
}

core::Rect ScrollRect::ViewBounds() const {
  const RectTransform* viewport = Viewport();
  return viewport ? viewport->Rect() : core::Rect{};
}

core::Rect ScrollRect::ContentBounds() const {
  const RectTransform* content = Content();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return {};
  // Going through world corners accounts for scale and rotation of the content; the result is the
  // axis-aligned box around them in viewport space.
  const auto corners = content->GetWorldCorners();
  Vector2 min{INFINITY, INFINITY};
  Vector2 max{-INFINITY, -INFINITY};
  for (const Vector3& corner : corners) {
    const Vector3 local = viewport->InverseTransformPoint(corner);
    min = {std::min(min.x, local.x), std::min(min.y, local.y)};
    max = {std::max(max.x, local.x), std::max(max.y, local.y)};
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Returns the correction to add after moving the content by delta so that it covers the window
// again. With a window of 0 to 100 and content from 0 to 300, a delta of 20 opens a gap at the low
// end and gives -20, while -250 leaves the high end at 50 and gives 50.
Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
  Vector2 offset{};
  const RectTransform* content = Content();
  if (!content || movementType_ == MovementType::Unrestricted) return offset;
  const core::Rect c = ContentBounds();
  const core::Rect v = ViewBounds();
  const Vector2 viewMin{v.x, v.y};
  const Vector2 viewMax{core::XMax(v), core::YMax(v)};
  const Vector2 size{c.width, c.height};
  const Vector2 viewSize{v.width, v.height};
  const Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
    float min = Along(Vector2{c.x, c.y}, axis) + Along(delta, axis);
    float max = min + Along(size, axis);
    // A content smaller than the window rests where its pivot puts it.
    const float extra = Along(viewSize, axis) - Along(size, axis);
    // Pads short content to the window's size, split by the pivot. Content of 60 in a window of
    // 100 with pivot 0.5 gains 20 on each side, so it counts as in place when centred. After this
    // the span is no shorter than the window, so at most one end can show a gap.
    if (extra > 0) {
      min -= extra * Along(pivot, axis);
      max += extra * (1 - Along(pivot, axis));
    }
    if (min > Along(viewMin, axis)) {
      Along(offset, axis) = Along(viewMin, axis) - min;
    } else if (max < Along(viewMax, axis)) {
      Along(offset, axis) = Along(viewMax, axis) - max;
    }
  }
  return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
  const core::Rect c = ContentBounds();
  const core::Rect v = ViewBounds();
  // On an axis where the content does not exceed the window these defaults stand: left and top.
  Vector2 result{0, 1};
  const float spanX = c.width - v.width;
  const float spanY = c.height - v.height;
  if (spanX > 0) result.x = (v.x - c.x) / spanX;
  if (spanY > 0) result.y = (v.y - c.y) / spanY;
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* content = Content();
  if (!content) return;
  const core::Rect c = ContentBounds();
  const core::Rect v = ViewBounds();
  Vector2 anchored = content->AnchoredPosition();
  const float spanX = c.width - v.width;
  const float spanY = c.height - v.height;
  // The inverse of NormalizedPosition: the wanted low edge minus the present one is the shift. It
  // is measured in viewport space but added to the anchored position, so the content's parent
  // needs the viewport's axes and scale. Values outside 0 to 1 are not clamped here.
  if (spanX > 0) anchored.x += (v.x - position.x * spanX) - c.x;
  if (spanY > 0) anchored.y += (v.y - position.y * spanY) - c.y;
  MoveContentTo(anchored);
}

// Callers check Content() first, as it is used here without a null test. Axes that may not scroll
// keep their present value whatever the caller asks for.
void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* content = Content();
  const Vector2 current = content->AnchoredPosition();
  if (!horizontal_) anchored.x = current.x;
  if (!vertical_) anchored.y = current.y;
  if (anchored == current) return;
  content->SetAnchoredPosition(anchored);
}

const Camera* ScrollRect::EventCamera() const {
  const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

bool ScrollRect::PointerInViewport(Vector2 screen, const Camera* camera, Vector2& local) const {
  const RectTransform* viewport = Viewport();
  return viewport && RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, screen, camera, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // A second pointer cannot take over a drag in progress.
  if (dragging_ || !Content()) return;
  Vector2 local;
  if (!PointerInViewport(data.position, EventCamera(), local)) return;
  dragging_ = true;
  dragPointer_ = data.pointerId;
  velocity_ = {};
  pointerStartLocal_ = local;
  contentStart_ = Content()->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.pointerId != dragPointer_ || !Content()) return;
  Vector2 local;
  if (!PointerInViewport(data.position, EventCamera(), local)) return;
  const Vector2 current = Content()->AnchoredPosition();
  // Computed from the start of the drag, not from the last event, so the rubber-band reduction
  // does not accumulate from one event to the next.
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  const Vector2 offset = OffsetToBounds(position - current);
  // This puts the content exactly at its end; for elastic movement the lines below then let it go
  // past by the damped distance. The offset points back inwards, so subtracting the damped value
  // moves outwards.
  position = position + offset;
  if (movementType_ == MovementType::Elastic) {
    const core::Rect v = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  // Only the pointer that began the drag ends it. The velocity is kept, and LateUpdate carries the
  // glide on from it.
  if (data.pointerId == dragPointer_) {
    dragging_ = false;
    dragPointer_ = -1;
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  dragPointer_ = -1;
  velocity_ = {};
  // Makes the next LateUpdate record a fresh position without measuring a velocity across the gap
  // or reporting a change.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (!content) return;
  const SceneManager& manager = GetScene().Manager();
  const float dt = static_cast<float>(manager.Time().unscaledDeltaTime);
  const Input& input = manager.GetInput();
  Vector2 ignored;
  // A press inside the window stops a glide even if no drag follows. The extra Contains test is
  // needed because converting the point does not by itself confine it to the rectangle.
  if (!dragging_ && input.GetMouseButtonDown() && PointerInViewport(input.MousePosition(), EventCamera(), ignored) &&
      core::Contains(ViewBounds(), ignored)) {
    velocity_ = {};
  }

  if (!dragging_ && dt > 0) {
    const Vector2 offset = OffsetToBounds({});
    if (offset != Vector2{} || velocity_ != Vector2{}) {
      Vector2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Along(velocity_, axis);
        float& p = Along(position, axis);
        if (movementType_ == MovementType::Elastic && Along(offset, axis) != 0) {
          // The velocity is the spring's own until the content is back.
          p = SpringTowards(p, p + Along(offset, axis), v, elasticity_, dt);
          if (std::fabs(Along(offset, axis)) < 0.001f) {
            p += Along(offset, axis);
            v = 0;
          }
        } else if (inertia_) {
          // The rate is the share of velocity kept per second, so the glide does not depend on the
          // frame rate: at 0.25, half a second leaves 0.5 and a full second 0.25.
          v *= std::pow(decelerationRate_, dt);
          // Decay alone approaches zero without arriving, so slow movement is cut off to let the
          // content come to rest.
          if (std::fabs(v) < 1) v = 0;
          p += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType_ == MovementType::Clamped) {
        // Checks the planned position before it is applied, so clamped content never shows a gap;
        // the velocity is cleared only on the axis that hit its end.
        const Vector2 back = OffsetToBounds(position - content->AnchoredPosition());
        position = position + back;
        if (back.x != 0) velocity_.x = 0;
        if (back.y != 0) velocity_.y = 0;
      }
      MoveContentTo(position);
    }
  }

  const Vector2 now = content->AnchoredPosition();
  if (dragging_ && inertia_ && hasPrevious_ && dt > 0) {
    const Vector2 measured = (now - previousPosition_) / dt;
    // Blends towards the measured speed to even out jerky input: a frame of 0.02 s takes over 20
    // percent of the new value.
    velocity_ = core::Lerp(velocity_, measured, dt * 10);
  }
  previousPosition_ = now;
  // Compares positions instead of tracking who moved the content, so moves made by other code are
  // reported as well, at most once per pass. The first pass only records where the content is.
  if (!hasPrevious_ || now != lastReported_) {
    const bool first = !hasPrevious_;
    lastReported_ = now;
    hasPrevious_ = true;
    if (!first) changed_.OnNext(NormalizedPosition());
  }
}

ScrollRect& AddScrollView(SceneBuilder& builder, GameObject& parent, std::string name, const UiRect& rect,
                          float contentHeight) {
  GameObject& root = builder.Ui(std::move(name), parent, rect);
  Image& catcher = root.AddComponent<Image>();
  // Zero alpha keeps the image invisible while giving the root a graphic over its whole area.
  catcher.SetColor({1, 1, 1, 0});
  GameObject& viewport = builder.Ui("Viewport", root, UiRect::Stretch());
  viewport.AddComponent<RectMask2D>();
  // Attached to the viewport's top edge with the pivot at the top, so added height grows downwards
  // and content shorter than the window rests at the top.
  GameObject& content = builder.Ui("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight}});
  ScrollRect& scroll = root.AddComponent<ScrollRect>();
  scroll.SetViewport(viewport.GetRectTransform());
  scroll.SetContent(content.GetRectTransform());
  return scroll;
}

}  // namespace engine::scene
