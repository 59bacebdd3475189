#pragma once
/// ScrollRect: a window (the viewport, clipped by a RectMask2D) onto a larger
/// content rectangle that the pointer drags, that glides on after release
/// and slows down, and that an elastic or clamped movement keeps inside the
/// window. The content's anchored position is the scroll position; the
/// normalised position is 0 at the left and bottom ends of the content, 1 at
/// the right and top ends.
///
/// It takes the EventSystem's drag events of the objects below it (the
/// viewport needs a raycast target, which AddScrollView gives it), so a
/// press on a button in the content still scrolls once it travels past the
/// drag threshold and then loses its click.
///
/// | frame | pointer / state               | the scroll view (LateUpdate)                 |
/// |-------|-------------------------------|----------------------------------------------|
/// | N     | goes down over the viewport   | a glide stops at once                        |
/// | N+k   | travels past the threshold    | BeginDrag: the drag starts from this point   |
/// | N+k.. | moves                         | the content follows (with resistance past an |
/// |       |                               | end when elastic); velocity from the moves   |
/// | M     | goes up                       | EndDrag; from M's LateUpdate it glides:      |
/// |       |                               | v ← v·rate^dt, spring back past an end       |
///
/// Warning: the content must be a child of the viewport (its anchored
/// position is read in the viewport's space).
///
/// Time is the frame's unscaled delta, so a paused game still scrolls.
/// OnValueChanged emits the normalised position in the LateUpdate of every
/// frame the content moved (drag, glide, spring or a set position).

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"

namespace engine::scene {

struct UiRect;

enum class MovementType : uint8_t {
  Unrestricted,  ///< the content may leave the window for good
  Elastic,       ///< pulled past an end with resistance, springs back on release
  Clamped,       ///< never past an end
};

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  ScrollRect() { ReceiveUpdates(kLateUpdate); }

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  /// The window; the scroll view's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  /// Seconds the spring takes, roughly, to bring an elastic content back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds < 0 ? 0 : seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  /// The share of the velocity kept after one second of gliding (0 stops at once, 1 never slows).
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = core::Clamp01(rate); }

  /// Content units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  /// Ends a glide and a spring-back in progress (a drag goes on).
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  /// (0, 0) with the content's left and bottom ends on the window's, (1, 1)
  /// with its right and top ends on the window's. An axis along which the
  /// content fits in the window reads 0 (horizontal) or 1 (vertical).
  Vector2 NormalizedPosition() const;
  /// Moves the content at once (no clamping); the glide goes on.
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, NormalizedPosition().y}); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().x, value}); }

  /// The content's rectangle in the window's local space (what is drawn of it lies inside ViewBounds).
  core::Rect ContentBounds() const;
  /// The window's own rectangle.
  core::Rect ViewBounds() const;

  /// The normalised position, in each LateUpdate in which the content moved.
  rx::Observable<Vector2> OnValueChanged() const { return changed_.AsObservable(); }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// The move that brings the content back inside the window after moving it by `delta`.
  Vector2 OffsetToBounds(Vector2 delta) const;
  bool PointerInViewport(Vector2 screen, const Camera* camera, Vector2& local) const;
  void MoveContentTo(Vector2 anchored);
  const Camera* EventCamera() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vector2 velocity_{};
  bool dragging_ = false;
  int dragPointer_ = -1;
  Vector2 pointerStartLocal_{};
  Vector2 contentStart_{};
  Vector2 previousPosition_{};
  bool hasPrevious_ = false;
  Vector2 lastReported_{};
  rx::Subject<Vector2> changed_;
};

/// Builds a scroll view under `parent`: the object `name` with the
/// ScrollRect and a transparent image that catches the touch, a stretched
/// "Viewport" child with a RectMask2D, and under it a "Content" rectangle
/// stretched across the width, pivot and anchors at the top, `contentHeight` high.
ScrollRect& AddScrollView(SceneBuilder& builder, GameObject& parent, std::string name, const UiRect& rect,
                          float contentHeight);

}  // namespace engine::scene
