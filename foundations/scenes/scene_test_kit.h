#pragma once
/// Test doubles of the engine's scene loading and keyboard (scene_platform.h).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/frame_loop.h"
#include "foundations/scenes/scene_platform.h"

namespace Common::testkit {

/// A load the test moves on by hand.
class FakeSceneLoad final : public ISceneLoadOperation {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return progress; }
  bool done = false;
  float progress = 0;
};

/// Records every load it is asked for and hands out a FakeSceneLoad for it.
class FakeSceneManager final : public ISceneManager {
 public:
  struct Request {
    int32_t buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<FakeSceneLoad> load;
  };
  std::shared_ptr<ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) override {
    auto load = std::make_shared<FakeSceneLoad>();
    if (finishAtOnce) load->done = true;
    requests.push_back({buildIndex, mode, load});
    return load;
  }
  std::vector<Request> requests;
  bool finishAtOnce = false;
};

/// A keyboard whose Escape key the test holds down or lets go; in each frame's
/// Input phase it works out whether the key went down in that frame.
class FakeKeyboardInput final : public IKeyboardInput {
 public:
  explicit FakeKeyboardInput(engine::core::FrameLoop& loop)
      : input_(loop.Add(engine::core::Phase::Input, [this] {
          keyboard_.pressed = down_ && !wasDown_;
          wasDown_ = down_;
        })) {}

  const IKeyboard* CurrentKeyboard() const override {
    ++reads;
    return connected ? &keyboard_ : nullptr;
  }
  /// Escape down (true) or up (false) from the next frame on.
  void Hold(bool down) { down_ = down; }

  bool connected = true;
  mutable int reads = 0;

 private:
  struct Keyboard final : IKeyboard {
    bool EscapeWasPressedThisFrame() const override { return pressed; }
    bool pressed = false;
  };
  Keyboard keyboard_;
  bool down_ = false;
  bool wasDown_ = false;
  engine::core::FrameCallbackHandle input_;
};

}  // namespace Common::testkit
