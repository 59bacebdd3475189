#pragma once
/// Input: the pointers (mouse or touches), keys and typed text of the current
/// frame. The front end (or a test) feeds events at any time; they are taken
/// at the start of the next frame's Input phase and read by everyone for the
/// rest of that frame. Main thread only.
///
/// | frame | what is seen                                                      |
/// |-------|-------------------------------------------------------------------|
/// | N     | PointerDown(p) is fed (any time before N+1's Input phase)          |
/// | N+1   | GetMouseButtonDown(0) and GetMouseButton(0) are true, position p;  |
/// |       | the EventSystem raycasts p and sends pointer-down in N+1's Update |
/// | N+2   | GetMouseButtonDown(0) false, GetMouseButton(0) still true          |
///
/// A down and an up fed for the same frame are both seen in that frame (a
/// quick tap), in the order fed. Pointer 0 is the primary one (the mouse, or
/// the first finger).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::scene {

using core::Vector2;

enum class KeyCode : uint8_t {
  Escape, Return, Backspace, Delete, Tab, Space, LeftArrow, RightArrow, UpArrow, DownArrow, RightShift, R
};
inline constexpr int kKeyCodeCount = 12;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

/// One fed event, kept in order for the EventSystem.
struct InputEvent {
  enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;
  Vector2 position{};
  KeyCode key = KeyCode::Escape;
  std::string text;
};

class Input {
 public:
  static constexpr int kMaxPointers = 10;

  // --- Reading: the current frame ---
  /// The primary pointer (button 0; other buttons are not modelled) went down, is held, went up.
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && pointers_[0].wentDown; }
  bool GetMouseButton(int button = 0) const { return button == 0 && (pointers_[0].down || pointers_[0].wentDown); }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && pointers_[0].wentUp; }
  /// The primary pointer's last position, in screen pixels from the bottom-left.
  Vector2 MousePosition() const { return pointers_[0].position; }
  /// Pointers held, or lifted this frame.
  int TouchCount() const;
  /// The i-th of those, in pointer-id order.
  Touch GetTouch(int index) const;
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].wentDown; }
  bool GetKey(KeyCode key) const { return keys_[Index(key)].down || keys_[Index(key)].wentDown; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].wentUp; }
  /// Text typed this frame.
  const std::string& InputString() const { return typed_; }
  /// This frame's events, in the order fed.
  std::span<const InputEvent> FrameEvents() const { return current_; }

  // --- Feeding: taken at the next frame's Input phase ---
  void PointerDown(Vector2 position, int pointerId = 0) { Feed(InputEvent::Kind::PointerDown, pointerId, position); }
  void PointerMove(Vector2 position, int pointerId = 0) { Feed(InputEvent::Kind::PointerMove, pointerId, position); }
  void PointerUp(Vector2 position, int pointerId = 0) { Feed(InputEvent::Kind::PointerUp, pointerId, position); }
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  /// A key that goes down and up in the same frame.
  void PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
  void TypeText(std::string_view text);

  /// Called by SceneManager in the Input phase.
  void BeginFrame();

 private:
  struct PointerState {
    bool down = false;
    bool wentDown = false;
    bool wentUp = false;
    Vector2 position{};
    Vector2 frameStart{};
  };
  struct KeyState {
    bool down = false;
    bool wentDown = false;
    bool wentUp = false;
  };
  static int Index(KeyCode key) { return static_cast<int>(key); }
  void Feed(InputEvent::Kind kind, int pointerId, Vector2 position);

  std::array<PointerState, kMaxPointers> pointers_{};
  std::array<KeyState, kKeyCodeCount> keys_{};
  std::string typed_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> current_;
};

}  // namespace engine::scene
