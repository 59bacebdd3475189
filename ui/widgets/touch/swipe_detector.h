#pragma once
/// SwipeDetector: one drag becomes a right, left, up or down swipe, or the end
/// of a drag that was no swipe, by its distance (screen pixels) and its
/// duration on the local wall clock. The scene feeds it the begin-drag and
/// end-drag events of the dragged element.
///
/// | at OnEndDrag                                     | fires                  |
/// |--------------------------------------------------|------------------------|
/// | the drag lasted maxTime or more                  | end of drag, no swipe  |
/// | horizontal distance >= minDistance               | left or right          |
/// | else vertical distance >= minDistance            | down or up             |
/// | else                                             | end of drag, no swipe  |
///
/// Exactly one of the five fires per end of drag; the horizontal test comes
/// first, so a diagonal drag that is long enough sideways is horizontal. An
/// end without a begin measures from the last begin (or from the epoch).

#include <cstdint>
#include <memory>

#include "engine/core/clocks.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"

namespace Common::UI::Runtime {

class SwipeDetector : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::core::Clocks>;
  void Construct(std::shared_ptr<engine::core::Clocks> clocks) { clocks_ = std::move(clocks); }

  void OnBeginDrag(const engine::scene::PointerEventData& eventData);
  void OnEndDrag(const engine::scene::PointerEventData& eventData);

  engine::rx::Observable<engine::rx::Unit> RightSwipeSubjectAsObservable() const { return right_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> LeftSwipeAsObservable() const { return left_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> UpSwipeAsObservable() const { return up_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> DownSwipeAsObservable() const { return down_.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> EndDragWithoutSwipeAsObservable() const { return noSwipe_.AsObservable(); }

  // Scene settings.
  float minDistance = 100;  ///< screen pixels
  float maxTime = 0.7f;     ///< seconds

 private:
  int64_t LocalTicks() const;

  std::shared_ptr<engine::core::Clocks> clocks_;
  engine::rx::Subject<engine::rx::Unit> right_, left_, up_, down_, noSwipe_;
  int64_t beginDate = 0;  ///< local wall-clock ticks of 100 ns
  engine::core::Vector2 beginPosition{};
};

/// Hands the begin-drag and end-drag events of its object to a detector,
/// which is how a scene wires the dragged element to it.
class SwipeDragForwarder : public engine::scene::Behaviour,
                           public engine::scene::IBeginDragHandler,
                           public engine::scene::IDragHandler,
                           public engine::scene::IEndDragHandler {
 public:
  engine::scene::Ref<SwipeDetector> detector;

  void OnBeginDrag(engine::scene::PointerEventData& data) override;
  void OnDrag(engine::scene::PointerEventData&) override {}
  void OnEndDrag(engine::scene::PointerEventData& data) override;
};

}  // namespace Common::UI::Runtime
