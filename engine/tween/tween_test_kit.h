#pragma once
/// Test kit of the tween layer: plain objects with the accessors the helpers
/// animate, a fixture on virtual time, and an event recorder that notes the
/// frame of every callback.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween::testkit {

using core::Color;
using core::Vector2;
using core::Vector3;

struct FakeTransform {
  Vector3 position, localPosition, localScale{1, 1, 1}, localEuler;
  Vector3 Position() const { return position; }
  void SetPosition(Vector3 v) { position = v; }
  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 v) { localPosition = v; }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 v) { localScale = v; }
  Vector3 LocalEulerAngles() const { return localEuler; }
  void SetLocalEulerAngles(Vector3 v) { localEuler = v; }
};

struct FakeRect {
  Vector2 anchored, sizeDelta, anchorMin, anchorMax{1, 1};
  Vector2 AnchoredPosition() const { return anchored; }
  void SetAnchoredPosition(Vector2 v) { anchored = v; }
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 v) { sizeDelta = v; }
  Vector2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vector2 v) { anchorMin = v; }
  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vector2 v) { anchorMax = v; }
};

/// A group with an opacity of its own.
struct FakeGroup {
  float alpha = 1;
  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

/// An element with a colour.
struct FakeGraphic {
  Color color{1, 1, 1, 1};
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
};

/// Notes "<event>@<frame>" lines in order.
class Recorder {
 public:
  explicit Recorder(const core::Clocks& clocks) : clocks_(clocks) {}
  std::function<void()> Note(std::string event) {
    return [this, event] { lines.push_back(event + "@" + std::to_string(clocks_.FrameCount())); };
  }
  std::vector<std::string> lines;

 private:
  const core::Clocks& clocks_;
};

/// Frames of exactly 0.25 s, so durations land on frame boundaries without rounding.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : loop(0.25), tweens(loop.Loop()), record(loop.Clocks()) {}

  /// A float tween of `value` to `end`.
  Tween FloatTo(float& value, float end, double seconds) {
    return tweens.To([v = &value] { return *v; }, [v = &value](float x) { *v = x; }, end, seconds);
  }

  testing::TestBed loop;
  TweenManager tweens;
  Recorder record;
};

}  // namespace engine::tween::testkit
