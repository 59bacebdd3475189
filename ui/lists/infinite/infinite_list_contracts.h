#pragma once
/// The recycling infinite list's vocabulary: what an item view exposes, what
/// a list's configuration supplies (scene objects, reactive settings, intent
/// streams and the callbacks that fill and tell its views), and the scene
/// component that features derive their configurations from.
///
/// Indices are not bounded by the list: the configuration decides, for every
/// index it is asked about, what the view shows, whether it is the first or
/// last item (which bounds scrolling) and its size.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/rect_transform.h"

namespace Plugins::RxInfiniteListV3 {

enum class Orientation : int32_t { Downwards = 0, Upwards = 1 };

/// The list sends only HideInstant, Show and ManualRefresh; the others are for
/// configurations that drive their views themselves.
enum class RefreshReason : int32_t { Hide = 0, HideInstant = 1, Show = 2, ShowInstant = 3, RefreshInPlace = 4, ManualRefresh = 5 };

enum class ItemEventInformation : int32_t { Unknown = 0, BecomePartiallyVisible = 1, BecomeFullyVisible = 2 };

/// Implemented by the item view component.
class IVisualElementExposer {
 public:
  virtual ~IVisualElementExposer() = default;
  /// The list reads its rectangle, pivot and anchored position and writes its anchored position.
  virtual engine::scene::RectTransform& RootRectTransform() = 0;
  /// The item is the first of the data: scrolling stops at it.
  virtual bool IsFirst() const = 0;
  virtual bool IsLast() const = 0;
  /// The item's extent along the list, in the container's local units; above 0 for every item, hidden ones too.
  virtual float Size() const = 0;
};

/// One spawned item: its list index and its view.
template <class TVisual>
struct IndexedVisual {
  int Index = 0;
  std::shared_ptr<TVisual> VisualElement;
};

template <class TVisual>
using ApplyOnAllListElements = std::function<void(const std::vector<IndexedVisual<TVisual>>&)>;

template <class TVisual>
class IInfiniteListConfiguration {
 public:
  virtual ~IInfiniteListConfiguration() = default;
  /// Instantiated for each new view of the pool.
  virtual const engine::scene::Prefab& PrefabToSpawn() const = 0;
  /// The moving panel that holds the views; its anchored position is the scroll position.
  virtual engine::scene::RectTransform& ContainerTransform() const = 0;
  /// The visible window.
  virtual engine::scene::RectMask2D& ContainerMask() const = 0;
  /// Sees the mask for the pointer test; null for an overlay canvas.
  virtual const engine::scene::Camera* Camera() const = 0;
  /// The height of its reference resolution turns pointer pixels into canvas units.
  virtual const engine::scene::CanvasScaler& CanvasScaler() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<int>& StartIndex() const = 0;
  /// Every change rebuilds the list.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& ScrollListEnabled() const = 0;
  /// Stops inertia and the end stops without clearing the list; dragging and recycling go on.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& ScrollListSoftDisabled() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& ManualScrollEnabled() const = 0;
  /// Every change rebuilds the list.
  virtual const engine::rx::IReadOnlyReactiveProperty<Orientation>& ReactiveOrientation() const = 0;
  /// Speed removed each frame.
  virtual const engine::rx::IReadOnlyReactiveProperty<float>& LinearDrag() const = 0;
  /// Speed factor each frame.
  virtual const engine::rx::IReadOnlyReactiveProperty<float>& GeometricDrag() const = 0;
  /// Distance past the mask's edge, in its local units, after which a view is recycled.
  virtual const engine::rx::IReadOnlyReactiveProperty<float>& DepopMargin() const = 0;
  /// Tolerance, in world units, of the fully-visible test.
  virtual const engine::rx::IReadOnlyReactiveProperty<float>& VisibilityMargin() const = 0;
  /// Vertical pointer travel, in canvas units, that starts a drag.
  virtual const engine::rx::IReadOnlyReactiveProperty<float>& ScrollThreshold() const = 0;
  /// Asks for one spawned item to be refreshed.
  virtual engine::rx::Observable<int> ManualRefreshFromIndexIntentStream() const = 0;
  /// Each callback is called once with the spawned items.
  virtual engine::rx::Observable<ApplyOnAllListElements<TVisual>> ApplyOnAllListElementsIntentStream() const = 0;
  /// Fills, shows or hides the view for that index; must set its Size, IsFirst and IsLast.
  virtual void RefreshVisualElement(int index, TVisual& visualElement, RefreshReason reason) = 0;
  /// The view's visibility changed.
  virtual void InformItemEvent(int index, TVisual& visualElement, ItemEventInformation reason) = 0;
  virtual void HandleDragEvent(bool dragging) = 0;
  /// The pull past an end stop, in world units (Downwards lists): positive past the
  /// first item, negative past the last, 0 when the drag ends.
  virtual void HandleOverDragEvent(float overDrag) = 0;
};

/// The scene component behind a list's configuration: its fields are set when
/// the scene is built; a derived configuration implements the four callbacks
/// and pushes its intents on the two subjects. Bound by the list's id as itself
/// and its configuration interface.
template <class TVisual>
class MonoInfiniteListConfiguration : public engine::scene::Behaviour, public IInfiniteListConfiguration<TVisual> {
 public:
  using Interfaces = engine::di::Interfaces<IInfiniteListConfiguration<TVisual>>;

  std::shared_ptr<engine::scene::Prefab> Prefab;
  engine::scene::Ref<engine::scene::RectTransform> Container;
  engine::scene::Ref<engine::scene::RectMask2D> Mask;
  engine::scene::Ref<engine::scene::Camera> ListCamera;
  engine::scene::Ref<engine::scene::CanvasScaler> ListCanvasScaler;
  engine::rx::ReactiveProperty<int> StartElementIndex{0};
  engine::rx::ReactiveProperty<bool> Enabled{false};
  engine::rx::ReactiveProperty<bool> SoftDisabled{false};
  engine::rx::ReactiveProperty<bool> ManualDragEnabled{false};
  engine::rx::ReactiveProperty<Orientation> ListReactiveOrientation{Orientation::Downwards};
  engine::rx::ReactiveProperty<float> ListLinearDrag{0};
  engine::rx::ReactiveProperty<float> ListGeometricDrag{0};
  engine::rx::ReactiveProperty<float> ListDepopMargin{0.001f};
  engine::rx::ReactiveProperty<float> ListVisibilityMargin{0.001f};
  engine::rx::ReactiveProperty<float> ListScrollThreshold{0.001f};
  engine::rx::Subject<int> ListManualRefreshFromIndexIntentSubject;
  engine::rx::Subject<ApplyOnAllListElements<TVisual>> ListApplyOnAllListElementsIntentSubject;

  const engine::scene::Prefab& PrefabToSpawn() const override { return *Prefab; }
  engine::scene::RectTransform& ContainerTransform() const override { return *Container; }
  engine::scene::RectMask2D& ContainerMask() const override { return *Mask; }
  const engine::scene::Camera* Camera() const override { return ListCamera.Get(); }
  const engine::scene::CanvasScaler& CanvasScaler() const override { return *ListCanvasScaler; }
  const engine::rx::IReadOnlyReactiveProperty<int>& StartIndex() const override { return StartElementIndex; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ScrollListEnabled() const override { return Enabled; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ScrollListSoftDisabled() const override { return SoftDisabled; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ManualScrollEnabled() const override { return ManualDragEnabled; }
  const engine::rx::IReadOnlyReactiveProperty<Orientation>& ReactiveOrientation() const override {
    return ListReactiveOrientation;
  }
  const engine::rx::IReadOnlyReactiveProperty<float>& LinearDrag() const override { return ListLinearDrag; }
  const engine::rx::IReadOnlyReactiveProperty<float>& GeometricDrag() const override { return ListGeometricDrag; }
  const engine::rx::IReadOnlyReactiveProperty<float>& DepopMargin() const override { return ListDepopMargin; }
  const engine::rx::IReadOnlyReactiveProperty<float>& VisibilityMargin() const override { return ListVisibilityMargin; }
  const engine::rx::IReadOnlyReactiveProperty<float>& ScrollThreshold() const override { return ListScrollThreshold; }
  engine::rx::Observable<int> ManualRefreshFromIndexIntentStream() const override {
    return ListManualRefreshFromIndexIntentSubject.AsObservable();
  }
  engine::rx::Observable<ApplyOnAllListElements<TVisual>> ApplyOnAllListElementsIntentStream() const override {
    return ListApplyOnAllListElementsIntentSubject.AsObservable();
  }
};

}  // namespace Plugins::RxInfiniteListV3
