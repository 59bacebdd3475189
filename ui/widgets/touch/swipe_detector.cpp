/*
 * A forwarder passes drag events to the detector, which stores time and position at the begin and
 * classifies the drag at the end by comparing against them.
 */
#include "ui/widgets/touch/swipe_detector.h"

#include <cmath>

#include "foundations/result/argument_errors.h"

namespace Common::UI::Runtime {

int64_t SwipeDetector::LocalTicks() const {
  if (clocks_ == nullptr) throw Brovik::Common::NullReferenceException();
  constexpr int64_t kTicksPerMs = 10'000;
  return clocks_->LocalNowMs() * kTicksPerMs;
}

void SwipeDetector::OnBeginDrag(const engine::scene::PointerEventData& eventData) {
  beginDate = LocalTicks();
  beginPosition = eventData.position;
}

void SwipeDetector::OnEndDrag(const engine::scene::PointerEventData& eventData) {
  constexpr double kTicksPerSecond = 10'000'000.0;
  const double elapsed = double(LocalTicks() - beginDate) / kTicksPerSecond;
  const engine::core::Vector2 end = eventData.position;
  // The float 0.7f widens to about 0.69999999, so a drag of 700 ms (7,000,000 ticks, 0.7 s)
  // already counts as too long.
  if (!(elapsed < maxTime)) {
    noSwipe_.OnNext({});
  } else if (std::abs(beginPosition.x - end.x) >= minDistance) {
    (beginPosition.x > end.x ? left_ : right_).OnNext({});
  } else if (std::abs(beginPosition.y - end.y) >= minDistance) {
    (end.y < beginPosition.y ? down_ : up_).OnNext({});
  } else {
    // Each axis is tested alone: a drag of (60, 80) is 100 pixels long, yet neither part reaches
    // 100.
    noSwipe_.OnNext({});
  }
}

void SwipeDragForwarder::OnBeginDrag(engine::scene::PointerEventData& data) {
  if (auto* target = detector.Get()) target->OnBeginDrag(data);
}

void SwipeDragForwarder::OnEndDrag(engine::scene::PointerEventData& data) {
  if (auto* target = detector.Get()) target->OnEndDrag(data);
}

}  // namespace Common::UI::Runtime
