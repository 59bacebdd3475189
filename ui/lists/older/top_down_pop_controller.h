#pragma once
/// TopDownPopController: shows a window of element views inside the mask of
/// the older endless list. Each refresh rebuilds the elements from the
/// description's start index, puts the container back into the layout it had
/// at start and, one frame later, starts listening to the four detectors;
/// from then on each detector's signal adds or removes one element at its end
/// and moves the detectors to the new end element.
///
/// | frame | a refresh with `infos` (description)                              |
/// |-------|--------------------------------------------------------------------|
/// | N     | elements removed, layout restored, ceil(H / M) + 2 elements made   |
/// |       | down from the start index, detectors placed; populated signal      |
/// | N+1   | listening begins (the previous refresh's listening ended in N);    |
/// |       | per frame, in order: remove bottom, add bottom, remove top, add top|
///
/// A description whose MinElementSize is 0 or less is refused: an error is
/// logged and 1 is used, so the refill count stays bounded.
///
/// Placement: an element sits one height of the element above it lower; a
/// new top element sits the old top's height above it, a new bottom element
/// its own height below the old bottom. With unequal heights this can leave
/// gaps or overlaps, as the library always did.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/factory.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/every_update.h"
#include "engine/rx/take.h"
#include "ui/lists/older/older_list_streams.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {

/// World height of an element: its local rectangle height turned into world space.
float WorldHeightOf(engine::scene::RectTransform& rect);
/// The local vector (0, length, 0) of the element turned into world space.
Vector3 AlongVertical(engine::scene::RectTransform& rect, float length);

template <class T1, class T2>
class TopDownPopController final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Pool = engine::di::MemoryPool<T2, T1>;
  using Rect = engine::scene::RectTransform;
  struct Dependencies {
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<IRefreshFromIndexStream<T1>> refresh;
    std::shared_ptr<Pool> pool;
    ContainerRect container;
    engine::di::Id<"InfiniteRxScrollList/PopDetectors/MaxY", Rect> popTop;
    engine::di::Id<"InfiniteRxScrollList/PopDetectors/MinY", Rect> popBottom;
    engine::di::Id<"InfiniteRxScrollList/DepopDetectors/MaxY", Rect> depopTop;
    engine::di::Id<"InfiniteRxScrollList/DepopDetectors/MinY", Rect> depopBottom;
    std::shared_ptr<IWantToPopTopStream> wantPopTop;
    std::shared_ptr<IWantToPopBottomStream> wantPopBottom;
    std::shared_ptr<IWantToDepopTopStream> wantDepopTop;
    std::shared_ptr<IWantToDepopBottomStream> wantDepopBottom;
    std::shared_ptr<IPoppedFirstSetter<T2>> poppedFirst;
    std::shared_ptr<IPoppedLastSetter<T2>> poppedLast;
    std::shared_ptr<IDepoppedFirstSetter<T2>> depoppedFirst;
    std::shared_ptr<IDepoppedLastSetter<T2>> depoppedLast;
    std::shared_ptr<IElementsPopulatedAndRefilledSetter> populated;
  };

  explicit TopDownPopController(Dependencies deps) : deps_(std::move(deps)) {}

  void Initialize() override {
    const Rect& container = *deps_.container;
    layout_ = {container.AnchoredPosition(), container.LocalPosition(), container.Pivot(),
               container.AnchorMax(),        container.AnchorMin(),     container.SizeDelta()};
    refreshSubscription_ = deps_.refresh->AsObservable().Subscribe([this](const T1& infos) { Refresh(infos); });
  }
  void Dispose() override {
    listening_.Dispose();
    detectors_.reset();
    refreshSubscription_.Dispose();
  }

  void PopulateAndInitialize(const T1& infos) {
    while (!activatedPopables.empty()) DepopBottom(infos);
    activatedPopables.clear();
    const float height = deps_.container->Rect().height;
    const float m = MinSize(infos);
    minIndex = initialStartIndex;
    maxIndex = initialStartIndex - 1;
    float s = 0;
    const Vector3 origin = deps_.container->Position();
    for (int i = 0; height / m + 2 > static_cast<float>(i); ++i) {
      std::shared_ptr<T2> element = SpawnAt(infos, ++maxIndex);
      Rect& rect = element->RectTransform();
      const Vector3 own = rect.Position();
      rect.SetPosition({own.x, origin.y + s, own.z});
      NotifyPop(element);
      activatedPopables.push_back(element);
      s -= WorldHeightOf(rect);
    }
    SetBottomBounds(m);
    SetTopBounds(m);
    deps_.populated->SetPopulatedAndRefilled();
  }

  void PopTop(const T1& infos) {
    if (activatedPopables.empty()) return;
    Rect& top = activatedPopables.front()->RectTransform();
    const Vector3 topPosition = top.Position();
    const float topHeight = WorldHeightOf(top);
    std::shared_ptr<T2> element = SpawnAt(infos, --minIndex);
    Rect& rect = element->RectTransform();
    const Vector3 own = rect.Position();
    rect.SetPosition({own.x, topPosition.y + topHeight, own.z});
    NotifyPop(element);
    activatedPopables.insert(activatedPopables.begin(), element);
    SetTopBounds(MinSize(infos));
  }

  void PopBottom(const T1& infos) {
    if (activatedPopables.empty()) return;
    const Vector3 bottomPosition = activatedPopables.back()->RectTransform().Position();
    std::shared_ptr<T2> element = SpawnAt(infos, ++maxIndex);
    Rect& rect = element->RectTransform();
    const Vector3 own = rect.Position();
    rect.SetPosition({own.x, bottomPosition.y - WorldHeightOf(rect), own.z});
    NotifyPop(element);
    activatedPopables.push_back(element);
    SetBottomBounds(MinSize(infos));
  }

  void DepopTop(const T1& infos) {
    if (activatedPopables.empty()) return;
    std::shared_ptr<T2> element = activatedPopables.front();
    activatedPopables.erase(activatedPopables.begin());
    NotifyDepop(element);
    deps_.pool->Despawn(element);
    ++minIndex;
    SetTopBounds(MinSize(infos));
  }

  void DepopBottom(const T1& infos) {
    if (activatedPopables.empty()) return;
    std::shared_ptr<T2> element = activatedPopables.back();
    activatedPopables.pop_back();
    NotifyDepop(element);
    deps_.pool->Despawn(element);
    --maxIndex;
    SetBottomBounds(MinSize(infos));
  }

  void SetTopBounds(float minSize) {
    if (activatedPopables.empty()) return;
    Rect& top = activatedPopables.front()->RectTransform();
    Place(*deps_.popTop, top, top.Rect().height - minSize);
    Place(*deps_.depopTop, top, -minSize);
  }

  void SetBottomBounds(float minSize) {
    if (activatedPopables.empty()) return;
    Rect& bottom = activatedPopables.back()->RectTransform();
    Place(*deps_.depopBottom, bottom, bottom.Rect().height + minSize);
    Place(*deps_.popBottom, bottom, minSize);
  }

  void NotifyPop(const std::shared_ptr<T2>& popable) {
    if (popable->IsFirst()) deps_.poppedFirst->NotifyFirstPopped(popable);
    if (popable->IsLast()) deps_.poppedLast->NotifyLastPopped(popable);
  }
  void NotifyDepop(const std::shared_ptr<T2>& popable) {
    if (popable->IsFirst()) deps_.depoppedFirst->NotifyFirstDepopped(popable);
    if (popable->IsLast()) deps_.depoppedLast->NotifyLastDepopped(popable);
  }

  /// The elements shown, top (position 0) to bottom.
  std::vector<std::shared_ptr<T2>> activatedPopables;
  int32_t initialStartIndex = 0;
  int32_t minIndex = 0;
  int32_t maxIndex = 0;

 private:
  struct Layout {
    engine::core::Vector2 anchored;
    Vector3 local;
    engine::core::Vector2 pivot;
    engine::core::Vector2 anchorMax;
    engine::core::Vector2 anchorMin;
    engine::core::Vector2 sizeDelta;  ///< with the anchors and pivot, the offsets
  };

  void Refresh(const T1& infos) {
    detectors_.reset();
    warned_ = false;
    initialStartIndex = infos.InitialStartIndex();
    deps_.container->SetPivot(layout_.pivot);
    deps_.container->SetAnchoredPosition(layout_.anchored);
    deps_.container->SetLocalPosition(layout_.local);
    deps_.container->SetAnchorMax(layout_.anchorMax);
    deps_.container->SetAnchorMin(layout_.anchorMin);
    deps_.container->SetSizeDelta(layout_.sizeDelta);
    PopulateAndInitialize(infos);
    // The detectors start one frame later, in this order; each sees what the ones before it left.
    listening_.Set((engine::rx::EveryUpdate(*deps_.scheduler) | engine::rx::Take(1)).Subscribe([this, infos](int64_t) {
      auto all = std::make_shared<engine::rx::CompositeDisposable>();
      all->Add(deps_.wantDepopBottom->AsObservable().Subscribe([this, infos](engine::rx::Unit) { DepopBottom(infos); }));
      all->Add(deps_.wantPopBottom->AsObservable().Subscribe([this, infos](engine::rx::Unit) { PopBottom(infos); }));
      all->Add(deps_.wantDepopTop->AsObservable().Subscribe([this, infos](engine::rx::Unit) { DepopTop(infos); }));
      all->Add(deps_.wantPopTop->AsObservable().Subscribe([this, infos](engine::rx::Unit) { PopTop(infos); }));
      detectors_ = all;
    }));
  }

  float MinSize(const T1& infos) {
    const float size = infos.MinElementSize();
    if (size > 0) return size;
    if (!warned_) engine::core::Log::Error("TopDownPopController: MinElementSize must be greater than 0; 1 is used");
    warned_ = true;
    return 1;
  }

  std::shared_ptr<T2> SpawnAt(const T1& infos, int32_t index) {
    T1 copy = infos.Copy();
    copy.SetIndex(index);
    std::shared_ptr<T2> element = deps_.pool->Spawn(copy);
    element->SetIndex(index);
    return element;
  }

  static void Place(Rect& detector, Rect& element, float length) {
    const Vector3 along = AlongVertical(element, length);
    const Vector3 at = element.Position();
    const Vector3 own = detector.Position();
    detector.SetPosition({own.x + along.x, at.y + along.y, own.z + along.z});
  }

  Dependencies deps_;
  Layout layout_{};
  engine::rx::Disposable refreshSubscription_;
  engine::rx::SerialDisposable listening_;
  std::shared_ptr<engine::rx::CompositeDisposable> detectors_;
  bool warned_ = false;
};

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
