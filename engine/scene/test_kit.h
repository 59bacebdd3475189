#pragma once
/// Test kit of the scene layer, on engine/testing's TestBed: an input
/// simulator that taps, drags and presses keys through the real Input and
/// EventSystem, and a lifecycle probe. Header-only; for tests and benchmarks.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_bed.h"

namespace engine::scene::testkit {

/// The screen point at the centre of an interface rectangle, seen through
/// the camera of its canvas (none for an overlay canvas).
inline Vector2 ScreenCenterOf(const RectTransform& rect) {
  const Canvas* canvas = rect.GetGameObject().GetComponentInParent<Canvas>();
  const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
  return RectTransformUtility::WorldToScreenPoint(camera, rect.WorldCenter());
}
inline Vector2 ScreenCenterOf(const Component& component) { return ScreenCenterOf(*component.GetRectTransform()); }

/// Touches and keys fed through Input, one frame per step.
class InputSimulator {
 public:
  explicit InputSimulator(engine::testing::TestBed& bed) : bed_(&bed) {}

  /// Down in one frame, up in the next.
  void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  void TapOn(const Component& component) { Tap(ScreenCenterOf(component)); }
  void Press(Vector2 screen, int pointer = 0) {
    bed_->GetInput().PointerDown(screen, pointer);
    bed_->RunFrames(1);
  }
  void Move(Vector2 screen, int pointer = 0) {
    bed_->GetInput().PointerMove(screen, pointer);
    bed_->RunFrames(1);
  }
  void Release(Vector2 screen, int pointer = 0) {
    bed_->GetInput().PointerUp(screen, pointer);
    bed_->RunFrames(1);
  }
  /// Press at `from`, `steps` moves to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
  }
  /// The back key (Escape) down and up in one frame.
  void Back() {
    bed_->GetInput().PressKey(KeyCode::Escape);
    bed_->RunFrames(1);
  }
  void Type(const std::string& text) {
    bed_->GetInput().TypeText(text);
    bed_->RunFrames(1);
  }
  void Key(KeyCode key) {
    bed_->GetInput().PressKey(key);
    bed_->RunFrames(1);
  }

 private:
  engine::testing::TestBed* bed_;
};

/// A behaviour that writes its lifecycle calls into a shared log ("Name:Awake").
class LifecycleProbe : public Behaviour {
 public:
  LifecycleProbe(std::vector<std::string>& log, std::string label, bool updates = true) : log_(&log), label_(std::move(label)) {
    if (updates) ReceiveUpdates(kUpdate | kLateUpdate);
  }
  int updates = 0;

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override {
    ++updates;
    Write("Update");
  }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* what) { log_->push_back(label_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string label_;
};

}  // namespace engine::scene::testkit
