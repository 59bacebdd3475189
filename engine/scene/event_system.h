#pragma once
/// EventSystem: turns the frame's pointer events into events on interface
/// objects. A pointer event goes to the top-most raycast target under the
/// pointer, then up the hierarchy to the first component that handles it.
///
/// Top-most: the reverse of the drawing order (draw_list.h), so what is drawn
/// on top takes the touch: overlay canvases above camera canvases, the higher
/// camera depth, the higher canvas sorting order (a nested canvas with
/// override sorting has its own), the later root canvas, then the later in
/// tree order (children above parents, later siblings above earlier ones).
/// Targets are active, enabled graphics with RaycastTarget() on an enabled
/// canvas that has an enabled GraphicRaycaster, whose camera (if any) is
/// enabled, inside the clip of the masks above them, and under no canvas
/// group with BlocksRaycasts() false. A non-interactable button still
/// catches the ray: it blocks what lies beneath and ignores the touch.
///
/// | frame | pointer                       | events, in the scene's Update pass          |
/// |-------|-------------------------------|---------------------------------------------|
/// | N     | goes down over A              | PointerDown to A's handler (the press)       |
/// | N+k   | moves 10 px or more           | BeginDrag, then Drag per move, to the drag   |
/// |       |                               | handler; a press on another object ends      |
/// |       |                               | (PointerUp) and loses its click              |
/// | N+m   | goes up                       | PointerUp to the press; PointerClick when    |
/// |       |                               | the release is over the same click handler;  |
/// |       |                               | EndDrag when dragging                        |
///
/// Keys and typed text go to the selected object (an input field). Events
/// reach only active and enabled behaviours.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/fwd.h"
#include "engine/scene/input.h"

namespace engine::scene {

/// One hit of a raycast, top-most first in RaycastAll's result.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  ///< the root canvas
  const Camera* camera = nullptr;  ///< null for an overlay canvas
  Vector2 screenPosition{};
  // Sorting, highest on top.
  int overlay = 0;
  float cameraDepth = 0;
  int sortingOrder = 0;
  int drawIndex = 0;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  GameObject* pointerPress = nullptr;  ///< the object that took the press
  GameObject* pointerDrag = nullptr;   ///< the object that takes the drag
  RaycastResult pointerCurrentRaycast{};
  RaycastResult pointerPressRaycast{};
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
/// Keys and text while selected (one-line text input).
class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  virtual void OnTextInput(const std::string& text) = 0;
  virtual void OnKeyDown(KeyCode key) = 0;
};

class EventSystem {
 public:
  explicit EventSystem(SceneManager& manager) : manager_(&manager) {}

  /// Every raycast target under the screen point in the active scene, top-most first.
  void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
  /// The top-most target's object; null when none.
  GameObject* Raycast(Vector2 screenPosition) const;

  GameObject* CurrentSelected() const;
  /// Deselects the previous object (IDeselectHandler), then selects this one (ISelectHandler).
  void SetSelectedGameObject(GameObject* object);
  /// True while the primary pointer is over a raycast target.
  bool IsPointerOverGameObject() const;
  /// Distance in pixels a pressed pointer moves before a drag begins.
  float PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels; }

  /// Called by SceneManager at the start of the scene's Update pass.
  void Process(const Input& input);
  /// Forgets presses, drags and the selection (the scene that held them went).
  void Reset();

 private:
  /// What is kept of a pointer between frames; objects by weak reference, as
  /// the pressed object may be destroyed before the release.
  struct PointerState {
    int id = 0;
    bool down = false;
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
  };
  void PointerDown(PointerState& state, Vector2 position);
  void PointerMove(PointerState& state, Vector2 position);
  void PointerUp(PointerState& state, Vector2 position);
  PointerState& State(int id);
  /// Fills the event data with the live objects of the state.
  PointerEventData& Sync(PointerState& state);

  SceneManager* manager_;
  std::vector<PointerState> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  mutable std::vector<RaycastResult> hits_;
  mutable std::vector<DrawPass> touchPasses_;
  float dragThreshold_ = 10;
};

}  // namespace engine::scene
