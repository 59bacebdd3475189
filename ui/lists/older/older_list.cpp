/*
 * Turns the pointer into wished container positions, frame by frame, and tests detectors against
 * the mask. Each stage builds its observable on the first call and keeps it, but the drag's state
 * belongs to a subscription, so two subscribers would track two separate drags. The position
 * stages read the container's transform when a value passes, not when the stream is built.
 * Callbacks hold a bare `this`, so a stage must outlive its subscriptions.
 */
#include <cmath>

#include "engine/rx/select.h"
#include "ui/lists/older/older_list_scrolling.h"
#include "ui/lists/older/top_down_pop_controller.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {

float TopEdgeOf(const engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[2].y; }
float BottomEdgeOf(const engine::scene::RectTransform& rect) { return rect.GetWorldCorners()[0].y; }

const engine::scene::Input& InputOf(const engine::scene::RectTransform& rect) {
  return rect.GetScene().Manager().GetInput();
}

// Transforms a vector, not a point, so the rectangle's position does not enter the result, just
// its scale and rotation.
float WorldHeightOf(engine::scene::RectTransform& rect) { return rect.TransformVector({0, rect.Rect().height, 0}).y; }
Vector3 AlongVertical(engine::scene::RectTransform& rect, float length) { return rect.TransformVector({0, length, 0}); }

bool DetectorFires(const engine::scene::RectTransform& detector, const engine::scene::RectTransform& mask, DetectorTest test) {
  if (!detector.GetGameObject().ActiveInHierarchy()) return false;
  // One point of the detector is tested, not its whole rectangle, and in the mask's own space, so
  // the mask's scale and rotation need no separate handling.
  const Vector3 local = mask.InverseTransformPoint(detector.Position());
  const engine::core::Rect r = mask.Rect();
  switch (test) {
    case DetectorTest::InMask:
      // The bounds are half-open: a detector exactly on the bottom edge is inside, while one
      // exactly on the top edge is neither inside nor above.
      return local.x >= r.x && local.x < engine::core::XMax(r) && local.y >= r.y && local.y < engine::core::YMax(r);
    case DetectorTest::AboveTop:
      return local.y > engine::core::YMax(r);
    case DetectorTest::BelowBottom:
      return local.y < r.y;
  }
  return false;
}

engine::rx::Observable<engine::rx::Unit> DetectorStream::AsObservable() const {
  if (built_) return built_;
  // Fires on each frame in which the test holds, not just on the one where it starts to hold.
  built_ = engine::rx::EveryUpdate(*scheduler_) |
           engine::rx::Where([this](int64_t) { return DetectorFires(*detector_, *mask_, test_); }) |
           engine::rx::Select([](int64_t) { return engine::rx::Unit{}; });
  return built_;
}

engine::rx::Observable<Vector3> ContainerPositionStream::Drag() const {
  return engine::rx::Create<Vector3>([this](engine::rx::ObserverPtr<Vector3> observer) {
    struct State {
      double startTime = -1;
      bool dragging = false;
      bool qualified = false;
      Vector3 initialPointer{};
      Vector3 initialPosition{};
      Vector3 correction{};
    };
    auto state = std::make_shared<State>();
    auto all = std::make_shared<engine::rx::CompositeDisposable>();
    auto emit = [state, observer](Vector3 pointer) {
      // The target is absolute, so no error adds up over frames: container at y 10 when pressed,
      // correction 1, pointer moved from 3 to 5 gives 10 + 1 + 2 = 13.
      observer->OnNext(state->initialPosition + state->correction + (pointer - state->initialPointer));
    };
    // A correction in the middle of a drag is emitted at once instead of on the next frame. The
    // new value replaces the one before; it is not added to it.
    all->Add(correction_->AsObservable().Subscribe([this, state, emit](Vector3 correction) {
      state->correction = correction;
      if (!state->dragging || !state->qualified) return;
      Vector3 pointer{};
      const engine::scene::Input& input = InputOf(*container_);
      if (engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(*container_, input.MousePosition(),
                                                                                  camera_.get(), pointer)) {
        emit(pointer);
      }
    }));
    all->Add(engine::rx::EveryUpdate(*scheduler_).Subscribe([this, state, emit](int64_t) {
      const engine::scene::Input& input = InputOf(*container_);
      const bool active = container_->GetGameObject().ActiveInHierarchy();
      const double now = container_->GetScene().Manager().Time().time;
      // -1 means the clock is not running. It starts on the first frame where this subscription
      // sees the container active, so hiding the container makes the user wait out the full second
      // again.
      if (!active) {
        state->startTime = -1;
      } else if (state->startTime < 0) {
        state->startTime = now;
      }
      const bool cameraOn = CameraOn(*camera_);
      Vector3 pointer{};
      const bool onPlane = engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(
          *container_, input.MousePosition(), camera_.get(), pointer);
      // The press has to be inside the mask, but later movement may leave it. This frame only
      // records; positions come from the other branch, on later frames.
      if (active && input.GetMouseButtonDown(0) && cameraOn &&
          engine::scene::RectTransformUtility::RectangleContainsScreenPoint(*mask_, input.MousePosition(), camera_.get()) &&
          onPlane) {
        state->dragging = true;  // a new press ends the old drag
        state->qualified = false;
        state->initialPointer = pointer;
        state->initialPosition = container_->Position();
      } else if (state->dragging && input.GetMouseButton(0) && cameraOn && state->startTime >= 0 &&
                 now - state->startTime > 1.0 && onPlane) {
        state->qualified = true;
        emit(pointer);
      }
      // Checked whatever the camera or the container is doing, so a drag cannot outlast its press.
      if (input.GetMouseButtonUp(0)) state->dragging = false;
    }));
    return engine::rx::Disposable::Create([all] { all->Dispose(); });
  });
}

engine::rx::Observable<Vector3> ContainerPositionStream::AsObservable() const {
  if (!built_) built_ = engine::rx::Merge(Drag(), glide_->AsObservable());
  return built_;
}

engine::rx::Observable<Vector3> DoNotAllowHorizontalScrollContainerPositionStream::AsObservable() const {
  if (!built_) {
    built_ = positions_->AsObservable() | engine::rx::Select([this](Vector3 p) {
               return Vector3{container_->Position().x, p.y, p.z};
             });
  }
  return built_;
}

// With a minimum size of 100 at a world scale of 0.01, w is 1: a container at y 5 asked to go to 9
// gets 6. While the container is inactive the wish passes unchanged.
Vector3 ClampContainerPositionMovementWithMinElementSizeStream::Clamp(float minElementSize, Vector3 wished) const {
  if (!container_->GetGameObject().ActiveInHierarchy()) return wished;
  // std::clamp needs its lower bound below its upper one, so a negative scale or rotation must not
  // make w negative.
  const float w = std::fabs(container_->TransformVector({minElementSize, 0, 0}).x);
  const Vector3 c = container_->Position();
  return {c.x, c.y + std::clamp(wished.y - c.y, -w, w), c.z};
}

engine::rx::Observable<Vector3> ClampContainerPositionMovementWithMinElementSizeStream::AsObservable() const {
  if (!built_) {
    // Emits nothing until both a size and a position have arrived; after that a new size alone
    // clamps the last wished position again.
    built_ = engine::rx::CombineLatest(minSize_->AsObservable(), positions_->AsObservable(),
                                       [this](float size, Vector3 wished) { return Clamp(size, wished); });
  }
  return built_;
}

void InfiniteListEnabledController::InitializeController() {
  Disposable.Add(enabled_->AsObservable().Subscribe([this](bool enabled) { EnableList(enabled); }));
}

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
