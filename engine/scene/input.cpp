/*
 * Collects input events as they arrive and turns them once a frame into state that holds until the
 * next frame. The feeding methods only append to queued_; BeginFrame() swaps that queue into
 * current_ and replays it in order over pointers_, keys_ and typed_. TouchCount() and GetTouch()
 * read the result with the same test for an active pointer, so nothing fed is visible to them
 * before BeginFrame() has run.
 */
#include "engine/scene/input.h"

#include <string>

#include "engine/core/log.h"

namespace engine::scene {

void Input::Feed(InputEvent::Kind kind, int pointerId, Vector2 position) {
  // BeginFrame() indexes pointers_ with this id unchecked, so a bad one must be stopped here.
  if (pointerId < 0 || pointerId >= kMaxPointers) {
    core::Log::Error("Input: pointer id " + std::to_string(pointerId) + " is outside 0.." +
                         std::to_string(kMaxPointers - 1),
                     "Scene");
    return;
  }
  InputEvent event;
  event.kind = kind;
  event.pointerId = pointerId;
  event.position = position;
  queued_.push_back(std::move(event));
}

void Input::KeyDown(KeyCode key) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.key = key;
  queued_.push_back(std::move(event));
}

void Input::KeyUp(KeyCode key) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyUp;
  event.key = key;
  queued_.push_back(std::move(event));
}

void Input::TypeText(std::string_view text) {
  if (text.empty()) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Text;
  event.text = std::string(text);
  queued_.push_back(std::move(event));
}

void Input::BeginFrame() {
  // Swapping keeps both buffers' storage: steady frames allocate nothing.
  current_.clear();
  // current_ was just emptied, so queued_ starts the new frame empty.
  current_.swap(queued_);
  typed_.clear();
  for (PointerState& pointer : pointers_) {
    pointer.wentDown = pointer.wentUp = false;
    // Taken before the replay, so a touch's delta covers all of the frame's moves together.
    pointer.frameStart = pointer.position;
  }
  for (KeyState& key : keys_) key.wentDown = key.wentUp = false;
  for (const InputEvent& event : current_) {
    switch (event.kind) {
      case InputEvent::Kind::PointerDown: {
        PointerState& p = pointers_[static_cast<size_t>(event.pointerId)];
        // Only a real change counts: a second down on a held pointer is no new press. A down and
        // up in one frame leave both flags set.
        if (!p.down) p.wentDown = true;
        p.down = true;
        p.position = event.position;
        break;
      }
      case InputEvent::Kind::PointerMove:
        pointers_[static_cast<size_t>(event.pointerId)].position = event.position;
        break;
      case InputEvent::Kind::PointerUp: {
        PointerState& p = pointers_[static_cast<size_t>(event.pointerId)];
        if (p.down) p.wentUp = true;
        p.down = false;
        p.position = event.position;
        break;
      }
      case InputEvent::Kind::KeyDown: {
        KeyState& k = keys_[static_cast<size_t>(Index(event.key))];
        if (!k.down) k.wentDown = true;
        k.down = true;
        break;
      }
      case InputEvent::Kind::KeyUp: {
        KeyState& k = keys_[static_cast<size_t>(Index(event.key))];
        if (k.down) k.wentUp = true;
        k.down = false;
        break;
      }
      case InputEvent::Kind::Text:
        typed_ += event.text;
        break;
    }
  }
}

int Input::TouchCount() const {
  int count = 0;
  for (const PointerState& p : pointers_) count += p.down || p.wentDown || p.wentUp;
  return count;
}

Touch Input::GetTouch(int index) const {
  int seen = 0;
  for (int id = 0; id < kMaxPointers; ++id) {
    const PointerState& p = pointers_[static_cast<size_t>(id)];
    if (!(p.down || p.wentDown || p.wentUp)) continue;
    // Counts active pointers, not ids: with pointers 0 and 3 active, index 1 is finger 3.
    if (seen++ != index) continue;
    Touch touch;
    touch.fingerId = id;
    touch.position = p.position;
    touch.deltaPosition = p.position - p.frameStart;
    // Began is tested first, so a tap within one frame reads as Began.
    touch.phase = p.wentDown ? TouchPhase::Began
                  : p.wentUp ? TouchPhase::Ended
                  : (touch.deltaPosition == Vector2{}) ? TouchPhase::Stationary
                                                       : TouchPhase::Moved;
    return touch;
  }
  core::Log::Error("Input: touch index " + std::to_string(index) + " is outside the " +
                       std::to_string(TouchCount()) + " touches of this frame",
                   "Scene");
  return {};
}

}  // namespace engine::scene
