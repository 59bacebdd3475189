/*
 * Drives the detector with simulated presses, moves and releases in a loaded scene, and compares
 * the names of the fired outcomes with the expected ones. One test runs a table of drags through
 * the whole input path; the other calls the detector directly to produce an end that has no begin
 * of its own.
 */
#include "ui/widgets/touch/swipe_detector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Common::UI::Runtime {
namespace {

using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// A full-screen drag area wired to a detector, frames of 10 ms; every swipe
/// kind is recorded by name.
struct SwipeBed {
  engine::testing::TestBed bed{0.01};
  engine::scene::testkit::InputSimulator input{bed};
  SwipeDetector* detector = nullptr;
  std::vector<std::string> fired;
  std::vector<engine::rx::Disposable> subscriptions;

  SwipeBed() {
    bed.Load(
        [this](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Menu");
          auto& area = b.AddImage(canvas.GetGameObject(), "DragArea", UiRect::Stretch());
          detector = &area.GetGameObject().AddComponent<SwipeDetector>();
          // The detector takes no scene events by itself; the forwarder on the drag area passes
          // them on.
          area.GetGameObject().AddComponent<SwipeDragForwarder>().detector = detector;
        },
        [this](engine::di::Container& c) {
          c.Bind<engine::core::Clocks>().FromInstance(
              bed.SharedClocks());
        });
    // Each handler appends to one shared list, so a second outcome for the same drag would show up
    // as an extra entry.
    auto record = [this](const char* name) { return [this, name](engine::rx::Unit) { fired.emplace_back(name); }; };
    subscriptions.push_back(detector->RightSwipeSubjectAsObservable().Subscribe(record("right")));
    subscriptions.push_back(detector->LeftSwipeAsObservable().Subscribe(record("left")));
    subscriptions.push_back(detector->UpSwipeAsObservable().Subscribe(record("up")));
    subscriptions.push_back(detector->DownSwipeAsObservable().Subscribe(record("down")));
    subscriptions.push_back(detector->EndDragWithoutSwipeAsObservable().Subscribe(record("none")));
    bed.RunFrames(1);
  }
  // The handlers write to fired through this, so they are detached while the bed's members still
  // exist.
  ~SwipeBed() {
    for (auto& s : subscriptions) s.Dispose();
  }

  /// The drag begins at `start` (a press 12 px below it, then a move onto
  /// it) and ends `seconds` later at start + delta.
  void Swipe(Vector2 start, Vector2 delta, double seconds) {
    input.Press(start + Vector2{0, -12});
    input.Move(start);
    // One frame is left out of the wait because the gesture itself takes it up: for 0.3 s the
    // clock is advanced by 0.29 s.
    bed.Advance(seconds - bed.FrameSeconds(), engine::testing::TimeKind::Real);
    input.Release(start + delta);
  }
};

TEST(SwipeDetector, TurnsEachDragIntoExactlyOneOutcome) {
  struct Case {
    Vector2 delta;
    double seconds;
    const char* outcome;
  };
  const Case cases[] = {
      {{150, 20}, 0.3, "right"},
      {{-150, -400}, 0.3, "left"},  // long enough sideways: horizontal first
      {{30, -120}, 0.3, "down"},
      {{30, 120}, 0.3, "up"},
      {{30, 99.9f}, 0.3, "none"},
      {{100, 0}, 0.69, "right"},    // the distance is inclusive
      {{0, -100}, 0.69, "down"},
      {{400, 0}, 0.7, "none"},      // the duration is not
      {{400, 0}, 1.5, "none"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << row.delta.x << "," << row.delta.y << " in " << row.seconds << " s");
    // A fresh bed per row keeps the outcomes and the begin time of earlier drags out of the
    // comparison.
    SwipeBed s;
    s.Swipe({540, 900}, row.delta, row.seconds);
    EXPECT_EQ(s.fired, std::vector<std::string>{row.outcome});
  }
}

TEST(SwipeDetector, AnEndWithoutABeginMeasuresFromTheLastBegin) {
  SwipeBed s;
  engine::scene::PointerEventData data;
  data.position = {100, 100};
  s.detector->OnBeginDrag(data);
  s.bed.Advance(0.2);
  data.position = {300, 100};
  s.detector->OnEndDrag(data);
  s.bed.Advance(0.6);
  data.position = {100, 100};
  // Measured from the only begin, this end lies 0 pixels away after 0.8 s. Had the previous end at
  // x = 300 become the new start, it would be 200 pixels to the left after 0.6 s and fire "left".
  s.detector->OnEndDrag(data);
  EXPECT_EQ(s.fired, (std::vector<std::string>{"right", "none"})) << "0.8 s after the only begin";
}

}  // namespace
}  // namespace Common::UI::Runtime
