/*
 * Keeps a window of pooled views laid out inside a moving container, so a long list needs views
 * just for the part near its mask. A change of the enabled flag or of the orientation clears the
 * list and refills it from the start index; from then on the frame steps share the container's
 * position, the speed, the drag flag and the spawned items. The drag step leaves a speed that the
 * speed step uses one frame later, the clamp step corrects the position, and the spawn step works
 * from the corrected position. Both fills measure from the last or the first spawned item, so they
 * rely on that vector being sorted and without gaps. Nothing moves or spawns before Initialize,
 * and Dispose ends the subscriptions.
 */
#pragma once
/// InfiniteListV3Controller: scrolls a vertical list of any length through a
/// small pool of views. Only the items that meet the mask exist as views;
/// views that leave it by more than the depop margin go back to the pool and
/// the items that come in take views from it. It scrolls by itself: a drag
/// that starts past a threshold, a fling slowed each frame by a linear and a
/// geometric drag, and a hard stop at the first and the last item.
///
/// Each frame, in the Update pass, one subscription runs four steps in order:
///
/// | step  | what it does                                                     |
/// |-------|------------------------------------------------------------------|
/// | speed | the fling moves the container by its speed and slows; a held     |
/// |       | pointer, a disabled or soft-disabled list stops it               |
/// | drag  | a press held since the previous frame inside the mask moves the  |
/// |       | container by the pointer's travel once it passed the threshold;  |
/// |       | the release hands the last frame's travel to the fling           |
/// | clamp | the first and the last item stop at the mask's edges; Downwards  |
/// |       | lists report the pull past them; visibility events               |
/// | spawn | when the container moved: views past the margin are recycled and |
/// |       | the gaps at both ends filled                                     |
///
/// The fling's speed is per frame (canvas units per frame), so its decay
/// depends on the frame rate. A press that begins outside the mask and moves
/// in measures the threshold from the screen origin. Errors (a mask of no
/// height, an item of no size, a manual refresh of an item not spawned) are
/// raised inside the step that met them; the frame loop logs them.
///
/// Index
///   InfiniteListV3Controller   members and lifecycle
///   frame steps                press sample, drag, speed, clamp, spawn
///   fills                      RefreshFromIndexDownwards / UpWards, Remove
///   visibility                 events and manual refresh

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/every_update.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "ui/lists/infinite/infinite_list_contracts.h"
#include "ui/lists/infinite/infinite_list_geometry.h"

namespace Plugins::RxInfiniteListV3 {

template <class TVisualElement>
class InfiniteListV3Controller final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Configuration = IInfiniteListConfiguration<TVisualElement>;
  using Pool = VisualElementPool<TVisualElement>;
  using Item = IndexedVisual<TVisualElement>;
  using Inject = engine::di::Deps<Configuration, Pool, engine::rx::MainThreadScheduler>;

  // Stores the shared dependencies and subscribes to nothing yet. The two reserves save early
  // reallocations; they are no limit on the number of views.
  InfiniteListV3Controller(std::shared_ptr<Configuration> conf, std::shared_ptr<Pool> memoryPool,
                           std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : conf(std::move(conf)), memoryPool(std::move(memoryPool)), scheduler_(std::move(scheduler)) {
    spawnedItems.reserve(32);
    lastInformationEventSent.reserve(32);
  }

  void Initialize() override;
  // Ends the frame loop and the subscriptions to the configuration's properties and streams
  // together, as all of them are held in one composite. The spawned views are not handed back to
  // the pool here.
  void Dispose() override { disposable.Dispose(); }

  /// The spawned items, top to bottom, with consecutive ascending indices.
  const std::vector<Item>& SpawnedItems() const { return spawnedItems; }
  float CurrentSpeed() const { return currentSpeed; }
  bool Dragging() const { return dragging; }

 private:
  // The pointer in two neighbouring frames, y in screen pixels. previousY means something only
  // when pressedBefore is set; on the first pressed frame it is the 0 of an empty sample.
  struct PressSample {
    bool pressedNow = false;
    bool pressedBefore = false;
    float previousY = 0;
    float currentY = 0;
  };
  // The last visibility told for a view. The pointer serves as an identity and owns nothing, so
  // the entry has to go when its view goes back to the pool.
  struct InfoEntry {
    const TVisualElement* view;
    ItemEventInformation info;
  };

  // --- frame steps ---
  PressSample NextPressSample(const PressSample& previous);
  void DragStep(const PressSample& sample);
  void SpeedStep();
  void ClampStep();
  void SpawnStep();
  void EndDrag();
  // Moves the content back onto an edge, up for a positive distance and down for a negative one,
  // and ends the fling so that it does not push against the stop again in the next frame.
  void Correct(float distance) {
    MoveWorldUp(conf->ContainerTransform(), distance);
    currentSpeed = 0;
  }
  void OnEnabledOrOrientation();
  void InitializeList();

  // --- fills ---
  void RefreshFromIndexDownwards(int fromIndex);
  void RefreshFromIndexUpWards(int fromIndex);
  template <class Predicate>
  void RemoveSpawnedItems(Predicate matches);
  // An Upwards list grows towards lower indices, so the configuration gets the index negated: item
  // -3 is filled as 3. InformItemEvent does not pass through here and gets the list's own index.
  void RefreshVisualElementAlongOrientation(int index, TVisualElement& view, RefreshReason reason) {
    conf->RefreshVisualElement(Downwards() ? index : -index, view, reason);
  }
  // The fills call this before they remove anything, so a mask of no height leaves the spawned
  // items as they were.
  void CheckMask() const {
    if (WorldHeight(*conf->ContainerMask().GetRectTransform()) <= 0) throw InfiniteListError(kMaskSizeError);
  }
  /// Takes a view for `index`, records it and fills it; a view of no size goes back to the pool.
  std::shared_ptr<TVisualElement> TakeView(int index);

  // --- visibility ---
  void UpdateLastInfoStateAndNotify(int index, TVisualElement& view, ItemEventInformation info);
  void RefreshEventInformationForAllVisibleItems();
  void ManualRefresh(int index);
  InfoEntry* FindInfo(const TVisualElement& view);
  void ForgetInfo(const TVisualElement& view);

  bool Downwards() const { return conf->ReactiveOrientation().Value() == Orientation::Downwards; }
  bool Enabled() const { return conf->ScrollListEnabled().Value(); }
  engine::scene::SceneManager& Manager() const { return conf->ContainerTransform().GetScene().Manager(); }
  // Worked out anew on each call, so a change of the screen or the scaler takes effect without any
  // cached factor to renew.
  float UnitsPerPixel() const { return CanvasUnitsPerPixel(conf->CanvasScaler(), Manager().GetScreen()); }
  bool IsMouseInMask() const {
    return engine::scene::RectTransformUtility::RectangleContainsScreenPoint(
        *conf->ContainerMask().GetRectTransform(), Manager().GetInput().MousePosition(), conf->Camera());
  }

  std::shared_ptr<Configuration> conf;
  std::shared_ptr<Pool> memoryPool;
  // One entry per view taken through TakeView, in no particular order, since removal fills the
  // hole with the last entry.
  std::vector<InfoEntry> lastInformationEventSent;
  std::vector<Item> spawnedItems;
  // The container's position when the spawn step last ran, taken before its fills may have reset
  // the container.
  engine::core::Vector2 previousAnchoredPosition{-20000, -20000};
  // Positive moves the content up, negative moves it down.
  float currentSpeed = 0;
  // The sum of the corrections made at the end stops during the current drag: positive when the
  // first item was pulled down, negative when the last one was pulled up.
  float accumulatedOverDrag = 0;
  bool dragging = false;
  // Screen pixels, unlike the speed and the threshold, which are in canvas units. It is set on the
  // frame the button goes down inside the mask and is back at (0, 0) while no press counts.
  engine::core::Vector2 dragStartPoint{};
  engine::rx::CompositeDisposable disposable;
  // Lets the next spawn step run even if the container has not moved. It is needed after a
  // rebuild, because that fills in one direction and may leave the container just where it was.
  bool forceInit = false;
  engine::rx::Subject<engine::rx::Unit> speedUpdateSubject;
  engine::rx::Subject<engine::rx::Unit> dragUpdateSubject;
  engine::rx::Subject<engine::rx::Unit> clampUpdateSubject;
  engine::rx::Subject<engine::rx::Unit> spawnUpdateSubject;
  PressSample pressSample_{};
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

// ---------------------------------------------------------------------------
// Lifecycle

template <class T>
void InfiniteListV3Controller<T>::Initialize() {
  using engine::rx::Unit;
  // The order of these four calls matters. Speed before drag makes a released drag glide from the
  // next frame on, so the release frame does not move twice; clamp before spawn means views are
  // recycled for the position that will really be shown.
  disposable.Add(engine::rx::EveryUpdate(*scheduler_).Subscribe([this](int64_t) {
    speedUpdateSubject.OnNext(Unit{});
    dragUpdateSubject.OnNext(Unit{});
    clampUpdateSubject.OnNext(Unit{});
    spawnUpdateSubject.OnNext(Unit{});
  }));
  // Views already placed under the container go to the pool before the first fill below, so that
  // fill can take them and none stays behind as a row the list does not know of.
  std::vector<T*> placed;
  conf->ContainerTransform().GetGameObject().template GetComponentsInChildren<T>(placed);
  for (T* view : placed) memoryPool->Despawn(view->template Shared<T>());
  // Both properties give their value at once: the handler runs twice here.
  disposable.Add(conf->ScrollListEnabled().Subscribe([this](bool) { OnEnabledOrOrientation(); }));
  disposable.Add(conf->ReactiveOrientation().Subscribe([this](Orientation) { OnEnabledOrOrientation(); }));
  disposable.Add(speedUpdateSubject.Subscribe([this](Unit) { SpeedStep(); }));
  // The sample advances on every frame, pressed or not, so that a release is noticed. Dragging
  // needs two pressed frames in a row, because the first one has no earlier y to measure travel
  // from.
  disposable.Add(dragUpdateSubject.Subscribe([this](Unit) {
    pressSample_ = NextPressSample(pressSample_);
    if (pressSample_.pressedNow && pressSample_.pressedBefore) DragStep(pressSample_);
  }));
  disposable.Add(clampUpdateSubject.Subscribe([this](Unit) { ClampStep(); }));
  disposable.Add(spawnUpdateSubject.Subscribe([this](Unit) { SpawnStep(); }));
  disposable.Add(conf->ManualRefreshFromIndexIntentStream().Subscribe([this](int index) { ManualRefresh(index); }));
  disposable.Add(conf->ApplyOnAllListElementsIntentStream().Subscribe(
      [this](const ApplyOnAllListElements<T>& apply) { apply(spawnedItems); }));
}

// Rebuilds the list from nothing. The old views go first, so the new fill can reuse them, and a
// list that is now disabled simply stays empty.
template <class T>
void InfiniteListV3Controller<T>::OnEnabledOrOrientation() {
  RemoveSpawnedItems([](const Item&) { return true; });
  dragging = false;
  // Reports the pull held so far before it is dropped. A list disabled while 120 past its first
  // item therefore reports 120 once more, and a list at rest reports 0.
  conf->HandleOverDragEvent(accumulatedOverDrag);
  accumulatedOverDrag = 0;
  if (Enabled()) InitializeList();
}

// Fills from the start index in the direction the list grows: Downwards towards higher indices,
// Upwards towards lower ones. The other side of the start is left to the next spawn step, which
// forceInit makes sure will run.
template <class T>
void InfiniteListV3Controller<T>::InitializeList() {
  int start = conf->StartIndex().Value();
  if (!Downwards()) {
    if (!spawnedItems.empty()) start = std::max(start, spawnedItems.back().Index);
    RefreshFromIndexUpWards(start);
  } else {
    if (!spawnedItems.empty()) start = std::min(start, spawnedItems.front().Index);
    RefreshFromIndexDownwards(start);
  }
  forceInit = true;
}

// ---------------------------------------------------------------------------
// Frame steps

template <class T>
typename InfiniteListV3Controller<T>::PressSample InfiniteListV3Controller<T>::NextPressSample(
    const PressSample& previous) {
  const engine::scene::Input& input = Manager().GetInput();
  const bool pressed =
      input.GetMouseButton(0) && conf->ManualScrollEnabled().Value() && Enabled() && IsMouseInMask();
  if (pressed) {
    currentSpeed = 0;
    if (input.GetMouseButtonDown(0)) dragStartPoint = input.MousePosition();
    return {true, previous.pressedNow, previous.currentY, input.MousePosition().y};
  }
  if (previous.pressedNow && dragging) {
    // The sample of the frame before still holds the last travel. A pointer that went from 120 to
    // 150 at one unit per pixel gives a speed of 30. If it merely left the mask with the button
    // still down, the next speed step sets this back to 0.
    currentSpeed = (previous.currentY - previous.previousY) * UnitsPerPixel();
    EndDrag();
  } else if (!previous.pressedNow && dragging) {
    EndDrag();
  }
  dragStartPoint = {0, 0};
  return {};
}

// The pull is reset and reported as 0 before the end of the drag is announced, so a listener that
// reacts to the end already knows there is no pull left.
template <class T>
void InfiniteListV3Controller<T>::EndDrag() {
  dragging = false;
  accumulatedOverDrag = 0;
  conf->HandleOverDragEvent(0);
  conf->HandleDragEvent(false);
}

// Turns pointer travel into container travel. Until the drag has started, the distance from the
// press point is tested anew on each frame, so slow movement adds up to the threshold.
template <class T>
void InfiniteListV3Controller<T>::DragStep(const PressSample& sample) {
  const float units = UnitsPerPixel();
  if (!dragging) {
    const float dy = std::fabs(dragStartPoint.y - sample.currentY) * units;
    const float dx = std::fabs(dragStartPoint.x - Manager().GetInput().MousePosition().x) * units;
    // Strictly more vertical than horizontal: 150 up and 20 across starts a drag, 120 up and 180
    // across does not.
    if (dy >= conf->ScrollThreshold().Value() && dy > dx) {
      dragging = true;
      conf->HandleDragEvent(true);
    }
    if (!dragging) return;
  }
  // Only this frame's travel is applied, also on the frame that starts the drag. With moves of 40
  // and a start at 120, the first 80 are never made up for.
  MoveAlongUp(conf->ContainerTransform(), (sample.currentY - sample.previousY) * units);
}

// Moves first and slows afterwards, so the first frame of a fling covers the full release speed.
template <class T>
void InfiniteListV3Controller<T>::SpeedStep() {
  if (!Enabled() || conf->ScrollListSoftDisabled().Value() || std::fabs(currentSpeed) < Epsilon ||
      Manager().GetInput().GetMouseButton(0)) {
    currentSpeed = 0;
    return;
  }
  const float speed = currentSpeed;
  MoveAlongUp(conf->ContainerTransform(), speed);
  const float sign = speed > 0 ? 1.0f : -1.0f;
  // With a geometric drag of 0.9 and a linear drag of 1, a speed of 30 becomes 27 - 1 = 26, and
  // then 23.4 - 1 = 22.4.
  currentSpeed = speed * conf->GeometricDrag().Value() - sign * std::min(conf->LinearDrag().Value(), std::fabs(speed));
}

// Looks for the end items among the spawned views and pulls the content back if a gap opened
// beside them. Edges are read again after the first correction, and the first item is tested last,
// so when the items are shorter than the mask it is the first item that ends up on its edge.
template <class T>
void InfiniteListV3Controller<T>::ClampStep() {
  if (!Enabled() || conf->ScrollListSoftDisabled().Value()) return;
  const engine::scene::RectTransform& mask = *conf->ContainerMask().GetRectTransform();
  // If several views say they are the last, the one nearest to the real content has to count, so
  // the search starts from the opposite side; the same holds for the first item.
  auto firstFromTop = [&](auto test) -> Item* {
    for (Item& item : spawnedItems) {
      if (test(*item.VisualElement)) return &item;
    }
    return nullptr;
  };
  auto firstFromBottom = [&](auto test) -> Item* {
    for (auto it = spawnedItems.rbegin(); it != spawnedItems.rend(); ++it) {
      if (test(*it->VisualElement)) return &*it;
    }
    return nullptr;
  };
  auto isLast = [](T& view) { return view.IsLast(); };
  auto isFirst = [](T& view) { return view.IsFirst(); };
  if (Downwards()) {
    if (Item* last = firstFromTop(isLast)) {
      const float b = BottomEdge(last->VisualElement->RootRectTransform());
      const float m = BottomEdge(mask);
      if (b > m) {
        Correct(m - b);
        // Added up only while dragging: a fling that hits the stop is corrected too but reports
        // the sum it finds, which the end of the drag has set to 0.
        if (dragging) accumulatedOverDrag += m - b;
        conf->HandleOverDragEvent(accumulatedOverDrag);
      } else if (b < m) {
        // The last item lies below the edge again, so the pull is over. Resting exactly on the
        // edge changes nothing and keeps the sum.
        accumulatedOverDrag = 0;
        conf->HandleOverDragEvent(0);
      }
    }
    if (Item* first = firstFromBottom(isFirst)) {
      const float t = TopEdge(first->VisualElement->RootRectTransform());
      const float n = TopEdge(mask);
      if (t < n) {
        Correct(n - t);
        if (dragging) accumulatedOverDrag += n - t;
        conf->HandleOverDragEvent(accumulatedOverDrag);
      } else if (t > n) {
        accumulatedOverDrag = 0;
        conf->HandleOverDragEvent(0);
      }
    }
  } else {
    if (Item* last = firstFromBottom(isLast)) {
      const float t = TopEdge(last->VisualElement->RootRectTransform());
      const float n = TopEdge(mask);
      if (t < n) Correct(n - t);
    }
    if (Item* first = firstFromTop(isFirst)) {
      const float b = BottomEdge(first->VisualElement->RootRectTransform());
      const float m = BottomEdge(mask);
      if (b > m) Correct(m - b);
    }
  }
  // Runs after the corrections, so the visibility told to the configuration fits the corrected
  // position.
  RefreshEventInformationForAllVisibleItems();
}

// Trims the top, fills the bottom, trims the bottom and fills the top. Either trim may empty the
// list after a large jump; the fill that follows it then starts again from index 0 with the
// container at its origin.
template <class T>
void InfiniteListV3Controller<T>::SpawnStep() {
  engine::scene::RectTransform& container = conf->ContainerTransform();
  const engine::core::Vector2 anchored = container.AnchoredPosition();
  if (!forceInit) {
    // Compares the squared length of the move, which needs no square root. Without this test the
    // trims and fills would run on every frame of a list at rest.
    const engine::core::Vector2 moved = anchored - previousAnchoredPosition;
    if (moved.x * moved.x + moved.y * moved.y < 9.99999944e-11f || !Enabled() || spawnedItems.empty()) return;
  }
  forceInit = false;
  CheckMask();
  // Recorded before the fills on purpose: if one of them resets the container, the next frame sees
  // that as a move and checks the window once more.
  previousAnchoredPosition = anchored;
  const engine::scene::RectTransform& mask = *conf->ContainerMask().GetRectTransform();
  const float margin = conf->DepopMargin().Value();
  const float above = TopEdge(mask, margin);
  RemoveSpawnedItems([&](const Item& item) { return BottomEdge(item.VisualElement->RootRectTransform()) > above; });
  RefreshFromIndexDownwards(spawnedItems.empty() ? 0 : spawnedItems.back().Index + 1);
  const float below = BottomEdge(mask, margin);
  RemoveSpawnedItems([&](const Item& item) { return TopEdge(item.VisualElement->RootRectTransform()) < below; });
  RefreshFromIndexUpWards(spawnedItems.empty() ? 0 : spawnedItems.front().Index - 1);
}

// ---------------------------------------------------------------------------
// Fills

template <class T>
std::shared_ptr<T> InfiniteListV3Controller<T>::TakeView(int index) {
  // The entry starts as Unknown, so the first visibility found for this view differs from it and
  // is told.
  std::shared_ptr<T> view = memoryPool->Spawn();
  lastInformationEventSent.push_back({view.get(), ItemEventInformation::Unknown});
  RefreshVisualElementAlongOrientation(index, *view, RefreshReason::Show);
  // The size is read after the refresh, which may set it. An item of no size would not bring the
  // fill any closer to the mask's edge, so the loop in the fills could not end.
  if (view->Size() <= 0) {
    // Back to the pool rather than lost: the fill stops, the view stays out of the list.
    ForgetInfo(*view);
    memoryPool->Despawn(std::move(view));
    throw InfiniteListError(kItemSizeError);
  }
  return view;
}

// Drops the items from this index on, then adds items below the last one kept until one ends past
// the mask's bottom. The index has to follow the last one kept, or the indices would have a gap.
// If an item raises an error, those added before it stay in the list.
template <class T>
void InfiniteListV3Controller<T>::RefreshFromIndexDownwards(int fromIndex) {
  CheckMask();
  RemoveSpawnedItems([fromIndex](const Item& item) { return item.Index >= fromIndex; });
  engine::scene::RectTransform& container = conf->ContainerTransform();
  float a = 0;
  if (!spawnedItems.empty()) {
    const Item& last = spawnedItems.back();
    const engine::scene::RectTransform& rect = last.VisualElement->RootRectTransform();
    // The distance from the container's top to the bottom of the last item. With a pivot of 0.5, a
    // size of 100 and y = -50, it is 50 + 50 = 100.
    a = rect.Pivot().y * last.VisualElement->Size() - rect.AnchoredPosition().y;
  } else {
    container.SetAnchoredPosition({0, 0});
  }
  const float m = BottomEdge(*conf->ContainerMask().GetRectTransform());
  int index = fromIndex;
  T* spawned = nullptr;
  int spawnedIndex = 0;
  while (true) {
    // The first test also guards back(): an empty list starts with a = 0 and goes straight on to
    // spawn. The second is strict, so rows of 100 in a mask of 500 do not stop at the fifth, which
    // ends right on the edge, but at the sixth.
    if (a > Epsilon && BottomEdge(spawnedItems.back().VisualElement->RootRectTransform()) < m) {
      if (spawned) UpdateLastInfoStateAndNotify(spawnedIndex, *spawned, ItemEventInformation::BecomePartiallyVisible);
      break;
    }
    // The event comes one round late, because only now is it known that the item was not the one
    // that reached the edge. The next clamp step replaces this rough state by a measured one.
    if (spawned) UpdateLastInfoStateAndNotify(spawnedIndex, *spawned, ItemEventInformation::BecomeFullyVisible);
    std::shared_ptr<T> view = TakeView(index);
    engine::scene::RectTransform& rect = view->RootRectTransform();
    const float size = view->Size();
    spawned = view.get();
    spawnedIndex = index;
    spawnedItems.push_back({index, std::move(view)});
    // Puts the item's top edge at distance a below the container's top. For a = 100, a size of 100
    // and a pivot of 0.5, y is -100 - 50 = -150.
    rect.SetAnchoredPosition({0, -a - (1 - rect.Pivot().y) * size});
    ++index;
    a += size;
  }
}

// The mirror of the downward fill: drops the items up to this index and adds items above the first
// one kept until one begins past the mask's top. An empty list starts at the container's bottom.
template <class T>
void InfiniteListV3Controller<T>::RefreshFromIndexUpWards(int fromIndex) {
  CheckMask();
  RemoveSpawnedItems([fromIndex](const Item& item) { return item.Index <= fromIndex; });
  engine::scene::RectTransform& container = conf->ContainerTransform();
  float h = container.Rect().height;
  if (!spawnedItems.empty()) {
    const Item& first = spawnedItems.front();
    const engine::scene::RectTransform& rect = first.VisualElement->RootRectTransform();
    // The distance from the container's top down to the first item's top edge, where the next
    // item's bottom has to go. It falls with each item and may become negative.
    h = -(rect.AnchoredPosition().y + (1 - rect.Pivot().y) * first.VisualElement->Size());
  } else {
    container.SetAnchoredPosition({0, 0});
  }
  const float n = TopEdge(*conf->ContainerMask().GetRectTransform());
  int index = fromIndex;
  T* spawned = nullptr;
  int spawnedIndex = 0;
  while (true) {
    // The first test keeps front() from being read on an empty list, where h still equals the
    // container's height.
    if (std::fabs(h - container.Rect().height) > Epsilon &&
        TopEdge(spawnedItems.front().VisualElement->RootRectTransform()) > n) {
      if (spawned) UpdateLastInfoStateAndNotify(spawnedIndex, *spawned, ItemEventInformation::BecomePartiallyVisible);
      break;
    }
    if (spawned) UpdateLastInfoStateAndNotify(spawnedIndex, *spawned, ItemEventInformation::BecomeFullyVisible);
    std::shared_ptr<T> view = TakeView(index);
    engine::scene::RectTransform& rect = view->RootRectTransform();
    const float size = view->Size();
    spawned = view.get();
    spawnedIndex = index;
    spawnedItems.insert(spawnedItems.begin(), Item{index, std::move(view)});
    // Puts the item's bottom edge at distance h. In a container 500 high, a row of 100 with a
    // pivot of 0.5 gets y = 50 - 500 = -450, and the next one starts from h = 400.
    rect.SetAnchoredPosition({0, rect.Pivot().y * size - h});
    --index;
    h -= size;
  }
}

// Removes in one pass: kept items move forward over the gaps, so their order stays, and the tail
// is cut off once at the end.
template <class T>
template <class Predicate>
void InfiniteListV3Controller<T>::RemoveSpawnedItems(Predicate matches) {
  auto keep = spawnedItems.begin();
  for (auto it = spawnedItems.begin(); it != spawnedItems.end(); ++it) {
    if (!matches(*it)) {
      if (keep != it) *keep = std::move(*it);
      ++keep;
      continue;
    }
    std::shared_ptr<T> view = std::move(it->VisualElement);
    RefreshVisualElementAlongOrientation(it->Index, *view, RefreshReason::HideInstant);
    // Forgotten before the pool gets the view. An old entry for the same address would otherwise
    // be found when the view is used again, and could hold back its first event.
    ForgetInfo(*view);
    memoryPool->Despawn(std::move(view));
  }
  spawnedItems.erase(keep, spawnedItems.end());
}

// ---------------------------------------------------------------------------
// Visibility

template <class T>
typename InfiniteListV3Controller<T>::InfoEntry* InfiniteListV3Controller<T>::FindInfo(const T& view) {
  for (InfoEntry& entry : lastInformationEventSent) {
    if (entry.view == &view) return &entry;
  }
  return nullptr;
}

// Overwrites the entry with the last one and shortens the vector, which moves nothing else. A view
// without an entry is ignored.
template <class T>
void InfiniteListV3Controller<T>::ForgetInfo(const T& view) {
  for (auto it = lastInformationEventSent.begin(); it != lastInformationEventSent.end(); ++it) {
    if (it->view == &view) {
      *it = lastInformationEventSent.back();
      lastInformationEventSent.pop_back();
      return;
    }
  }
}

// Tells the configuration about changes only, so calling it each frame for a row that stays
// visible costs a search and no event.
template <class T>
void InfiniteListV3Controller<T>::UpdateLastInfoStateAndNotify(int index, T& view, ItemEventInformation info) {
  InfoEntry* entry = FindInfo(view);
  if (entry && entry->info == info) return;
  if (entry) {
    entry->info = info;
  } else {
    lastInformationEventSent.push_back({&view, info});
  }
  // Comes last: the new state is already stored if the callback leads back here, and the entry
  // pointer, which a change of the vector could make invalid, is no longer used.
  conf->InformItemEvent(index, view, info);
}

// Measures against the mask widened by the visibility margin at both ends. A spawned item wholly
// outside also counts as partially visible, because there is no state for hidden here.
template <class T>
void InfiniteListV3Controller<T>::RefreshEventInformationForAllVisibleItems() {
  const engine::scene::RectTransform& mask = *conf->ContainerMask().GetRectTransform();
  const float margin = conf->VisibilityMargin().Value();
  const float top = TopEdge(mask) + margin;
  const float bottom = BottomEdge(mask) - margin;
  // By index: a callback may change the list under a range loop.
  for (size_t i = 0; i < spawnedItems.size(); ++i) {
    // A copy of the pointer, so the view lives through the callback even if the list lets go of
    // it.
    std::shared_ptr<T> view = spawnedItems[i].VisualElement;
    const engine::scene::RectTransform& rect = view->RootRectTransform();
    const bool partial = TopEdge(rect) > top || BottomEdge(rect) < bottom;
    UpdateLastInfoStateAndNotify(spawnedItems[i].Index, *view,
                                 partial ? ItemEventInformation::BecomePartiallyVisible
                                         : ItemEventInformation::BecomeFullyVisible);
  }
}

// Refills one spawned item and repeats its last known visibility, even though that has not
// changed. Nothing is laid out again: the neighbours keep their places if the item's size changes.
template <class T>
void InfiniteListV3Controller<T>::ManualRefresh(int index) {
  for (size_t i = 0; i < spawnedItems.size(); ++i) {
    if (spawnedItems[i].Index != index) continue;
    std::shared_ptr<T> view = spawnedItems[i].VisualElement;
    RefreshVisualElementAlongOrientation(index, *view, RefreshReason::ManualRefresh);
    const InfoEntry* entry = FindInfo(*view);
    conf->InformItemEvent(index, *view, entry ? entry->info : ItemEventInformation::Unknown);
    return;
  }
  throw InfiniteListError(ManualRefreshNotFound(index));
}

}  // namespace Plugins::RxInfiniteListV3
