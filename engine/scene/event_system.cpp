// EventSystem: raycasts over the canvases and the pointer, selection and key dispatch.

#include "engine/scene/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

namespace {

/// Calls `call` on every live component of the object that implements H.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
  // A null object is accepted and counts as not handled, so callers can pass an empty selection or
  // the result of a failed search.
  if (!object) return false;
  bool handled = false;
  // Indexed, with the size read again each round, because a handler may add or remove components,
  // which would invalidate iterators.
  for (size_t i = 0; i < object->Components().size(); ++i) {
    // This copy of the pointer keeps the component alive through its own call, even if the handler
    // removes it from the object.
    std::shared_ptr<Component> component = object->Components()[i];
    auto* handler = dynamic_cast<H*>(component.get());
    // Checked just before each call, so a component disabled by an earlier handler is skipped.
    if (!handler || !component->IsActiveAndEnabled()) continue;
    handled = true;
    detail::Guarded("EventSystem", [&] { call(*handler); });
  }
  return handled;
}

/// The object itself or its nearest ancestor with a live H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  // A touch on a label inside a button thus resolves to the button, if the label has no live
  // handler of that kind itself.
  for (GameObject* o = object; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get())) return o;
    }
  }
  return nullptr;
}

}  // namespace

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const {
  // Cleared before the early return, so a missing scene leaves no hits from an earlier call.
  results.clear();
  Scene* scene = manager_->ActiveScene();
  if (!scene) return;
  // The drawing read backwards: the first hit is what is drawn on top.
  CollectTouchPasses(*scene, touchPasses_);
  for (auto pass = touchPasses_.rbegin(); pass != touchPasses_.rend(); ++pass) {
    // The index is unsigned, so it is tested before it is lowered: three items give 2, 1, 0 and an
    // empty pass gives none.
    for (size_t i = pass->items.size(); i-- > 0;) {
      const DrawItem& item = pass->items[i];
      // World sprites and texts have no canvas and are never touched here.
      if (!item.canvas || item.kind == DrawItem::Kind::Sprite) continue;
      // A world canvas is drawn by every camera that sees its layer but touched through its own.
      const Camera* camera = item.canvas->EventCamera();
      if (camera != pass->camera) continue;
      const GraphicRaycaster* raycaster = item.canvas->GetComponent<GraphicRaycaster>();
      if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
      auto* graphic = const_cast<Graphic*>(static_cast<const Graphic*>(item.component));
      // The clip has to be tested here because the touch passes keep graphics that lie outside it.
      // The graphic's own test runs last, only for those that passed the others.
      if (!graphic->RaycastTarget() || !InsideClip(item, screen) || !graphic->Raycast(screen, camera)) continue;
      GameObject& object = graphic->GetGameObject();
      if (!CanvasGroup::GroupsBlockRaycasts(object)) continue;
      RaycastResult hit;
      hit.gameObject = &object;
      hit.graphic = graphic;
      hit.canvas = const_cast<Canvas*>(item.canvas);
      hit.camera = camera;
      hit.screenPosition = screen;
      hit.overlay = camera ? 0 : 1;
      hit.cameraDepth = camera ? camera->Depth() : 0;
      hit.sortingOrder = item.sortingOrder;
      // The index counts within its own pass, so indices from different passes can't be compared.
      hit.drawIndex = static_cast<int>(i);
      results.push_back(hit);
    }
  }
}

// Overwrites hits_, the buffer the pointer methods also use. They copy what they need out of it
// before running handlers, since a handler may raycast again.
GameObject* EventSystem::Raycast(Vector2 screen) const {
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

GameObject* EventSystem::CurrentSelected() const { return selected_.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* current = selected_.Get();
  // Selecting the selected object again sends no events, and is accepted even while a selection is
  // being made.
  if (current == object) return;
  if (selecting_) {
    core::Log::Error("EventSystem: a selection was asked while another selection was being made", "EventSystem");
    return;
  }
  // From here until the flag drops, a handler that asks for a different selection is refused with
  // an error, so the two dispatches can't nest.
  selecting_ = true;
  // OnDeselect runs while selected_ still names the old object; OnSelect runs when it already
  // names the new one. A null object only deselects.
  Execute<IDeselectHandler>(current, [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = object;
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const { return Raycast(manager_->GetInput().MousePosition()) != nullptr; }

// Forgets presses and the selection silently: no up, end-drag or deselect event is sent.
void EventSystem::Reset() {
  pointers_.clear();
  selected_ = {};
  hits_.clear();
}

// Finds the pointer's state or makes one on first sight, so a pointer that moves before it ever
// presses has a state with down unset.
EventSystem::PointerState& EventSystem::State(int id) {
  for (PointerState& state : pointers_) {
    if (state.id == id) return state;
  }
  PointerState state;
  state.id = id;
  state.data.pointerId = id;
  pointers_.push_back(state);
  return pointers_.back();
}

// Copies the press and drag handles into the event data. It is called inside each dispatch, so
// every handler sees the targets as they stand at that moment.
PointerEventData& EventSystem::Sync(PointerState& state) {
  state.data.pointerPress = state.press.Get();
  state.data.pointerDrag = state.drag.Get();
  return state.data;
}

void EventSystem::Process(const Input& input) {
  if (!manager_->ActiveScene()) return;
  // Events run in order and the selection is read for each one, so a press that clears the
  // selection also decides where keys later in the same frame go.
  for (const InputEvent& event : input.FrameEvents()) {
    switch (event.kind) {
      case InputEvent::Kind::PointerDown:
        PointerDown(State(event.pointerId), event.position);
        break;
      case InputEvent::Kind::PointerMove:
        PointerMove(State(event.pointerId), event.position);
        break;
      case InputEvent::Kind::PointerUp:
        PointerUp(State(event.pointerId), event.position);
        break;
      case InputEvent::Kind::KeyDown:
        Execute<IKeyboardHandler>(selected_.Get(), [&](IKeyboardHandler& h) { h.OnKeyDown(event.key); });
        break;
      case InputEvent::Kind::Text:
        Execute<IKeyboardHandler>(selected_.Get(), [&](IKeyboardHandler& h) { h.OnTextInput(event.text); });
        break;
      case InputEvent::Kind::KeyUp:
        break;
    }
  }
}

void EventSystem::PointerDown(PointerState& state, Vector2 position) {
  if (state.down) PointerUp(state, position);  // a second down without an up: end the first press
  state.down = true;
  PointerEventData& data = state.data;
  // Starts the press from blank data, so nothing of the last drag remains; the id has to be put
  // back.
  data = PointerEventData{};
  data.pointerId = state.id;
  data.position = data.pressPosition = position;
  RaycastAll(position, hits_);
  GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
  if (!hits_.empty()) data.pointerCurrentRaycast = data.pointerPressRaycast = hits_.front();
  // Pressing anything but the selected object (or its select handler) ends the selection.
  if (GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
  GameObject* press = GetEventHandler<IPointerDownHandler>(over);
  // Stored before the dispatch so that OnPointerDown already finds both targets in its data.
  state.press = press;
  state.drag = GetEventHandler<IDragHandler>(over);
  data.eligibleForClick = true;
  if (press) {
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(Sync(state)); });
  } else {
    // With no down handler, the click handler is remembered as the press, so an object that only
    // handles clicks can still match on release.
    state.press = GetEventHandler<IPointerClickHandler>(over);
  }
}

void EventSystem::PointerMove(PointerState& state, Vector2 position) {
  PointerEventData& data = state.data;
  // Must come before the position is overwritten, or the delta would be zero.
  data.delta = position - data.position;
  data.position = position;
  if (!state.down) return;
  RaycastAll(position, hits_);
  data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  GameObject* drag = state.drag.Get();
  // Measured from the press point, not the last move: with a threshold of 10, three moves of 4 in
  // one direction start the drag on the third.
  if (drag && !data.dragging && core::Length(position - data.pressPosition) >= dragThreshold_) {
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(Sync(state)); });
    // When press and drag are the same object, the press is kept, and a release over it still
    // clicks unless a handler clears eligibleForClick.
    GameObject* press = state.press.Get();
    if (press && press != drag) {
      // A drag of something else (a list under a button) takes the touch from the press.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(Sync(state)); });
      data.eligibleForClick = false;
      state.press = {};
    }
  }
  // The handle is read again because OnBeginDrag has just run. The move that starts a drag also
  // sends the first OnDrag.
  if (data.dragging && (drag = state.drag.Get())) {
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(Sync(state)); });
  }
}

void EventSystem::PointerUp(PointerState& state, Vector2 position) {
  if (!state.down) return;
  state.down = false;
  PointerEventData& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // Taken before any handler runs, so the click is judged by what lay under the pointer at
  // release, not by what OnPointerUp changes.
  RaycastAll(position, hits_);
  data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
  GameObject* press = state.press.Get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(Sync(state)); });
  // Read again, since OnPointerUp may have changed what the handle gives. A click needs the
  // release to resolve to the same object as the press.
  press = state.press.Get();
  if (press && data.eligibleForClick && GetEventHandler<IPointerClickHandler>(over) == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(Sync(state)); });
  }
  if (data.dragging) {
    if (GameObject* drag = state.drag.Get()) {
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(Sync(state)); });
    }
  }
  data.dragging = false;
  data.eligibleForClick = false;
  state.press = {};
  state.drag = {};
  // Carries the emptied handles into the data, so it keeps no pointers to the finished press. The
  // order on release is up, click, end of drag.
  Sync(state);
}

}  // namespace engine::scene
