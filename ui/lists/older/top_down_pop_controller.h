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
  using Inject = engine::di::Deps<
      engine::rx::MainThreadScheduler, IRefreshFromIndexStream<T1>, Pool, ContainerRect,
      engine::di::Id<"InfiniteRxScrollList/PopDetectors/MaxY", Rect>, engine::di::Id<"InfiniteRxScrollList/PopDetectors/MinY", Rect>,
      engine::di::Id<"InfiniteRxScrollList/DepopDetectors/MaxY", Rect>,
      engine::di::Id<"InfiniteRxScrollList/DepopDetectors/MinY", Rect>, IWantToPopTopStream, IWantToPopBottomStream,
      IWantToDepopTopStream, IWantToDepopBottomStream, IPoppedFirstSetter<T2>, IPoppedLastSetter<T2>,
      IDepoppedFirstSetter<T2>, IDepoppedLastSetter<T2>, IElementsPopulatedAndRefilledSetter>;

  TopDownPopController(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                       std::shared_ptr<IRefreshFromIndexStream<T1>> refresh, std::shared_ptr<Pool> pool,
                       std::shared_ptr<Rect> container, std::shared_ptr<Rect> popTop, std::shared_ptr<Rect> popBottom,
                       std::shared_ptr<Rect> depopTop, std::shared_ptr<Rect> depopBottom,
                       std::shared_ptr<IWantToPopTopStream> wantPopTop, std::shared_ptr<IWantToPopBottomStream> wantPopBottom,
                       std::shared_ptr<IWantToDepopTopStream> wantDepopTop,
                       std::shared_ptr<IWantToDepopBottomStream> wantDepopBottom,
                       std::shared_ptr<IPoppedFirstSetter<T2>> poppedFirst, std::shared_ptr<IPoppedLastSetter<T2>> poppedLast,
                       std::shared_ptr<IDepoppedFirstSetter<T2>> depoppedFirst,
                       std::shared_ptr<IDepoppedLastSetter<T2>> depoppedLast,
                       std::shared_ptr<IElementsPopulatedAndRefilledSetter> populated)
      : scheduler_(std::move(scheduler)),
        refresh_(std::move(refresh)),
        pool_(std::move(pool)),
        container_(std::move(container)),
        popTop_(std::move(popTop)),
        popBottom_(std::move(popBottom)),
        depopTop_(std::move(depopTop)),
        depopBottom_(std::move(depopBottom)),
        wantPopTop_(std::move(wantPopTop)),
        wantPopBottom_(std::move(wantPopBottom)),
        wantDepopTop_(std::move(wantDepopTop)),
        wantDepopBottom_(std::move(wantDepopBottom)),
        poppedFirst_(std::move(poppedFirst)),
        poppedLast_(std::move(poppedLast)),
        depoppedFirst_(std::move(depoppedFirst)),
        depoppedLast_(std::move(depoppedLast)),
        populated_(std::move(populated)) {}

  void Initialize() override {
    layout_ = {container_->AnchoredPosition(), container_->LocalPosition(), container_->Pivot(), container_->AnchorMax(),
               container_->AnchorMin(), container_->SizeDelta()};
    refreshSubscription_ = refresh_->AsObservable().Subscribe([this](const T1& infos) { Refresh(infos); });
  }
  void Dispose() override {
    listening_.Dispose();
    detectors_.reset();
    refreshSubscription_.Dispose();
  }

  void PopulateAndInitialize(const T1& infos) {
    while (!activatedPopables.empty()) DepopBottom(infos);
    activatedPopables.clear();
    const float height = container_->Rect().height;
    const float m = MinSize(infos);
    minIndex = initialStartIndex;
    maxIndex = initialStartIndex - 1;
    float s = 0;
    const Vector3 origin = container_->Position();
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
    populated_->SetPopulatedAndRefilled();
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
    pool_->Despawn(element);
    ++minIndex;
    SetTopBounds(MinSize(infos));
  }

  void DepopBottom(const T1& infos) {
    if (activatedPopables.empty()) return;
    std::shared_ptr<T2> element = activatedPopables.back();
    activatedPopables.pop_back();
    NotifyDepop(element);
    pool_->Despawn(element);
    --maxIndex;
    SetBottomBounds(MinSize(infos));
  }

  void SetTopBounds(float minSize) {
    if (activatedPopables.empty()) return;
    Rect& top = activatedPopables.front()->RectTransform();
    Place(*popTop_, top, top.Rect().height - minSize);
    Place(*depopTop_, top, -minSize);
  }

  void SetBottomBounds(float minSize) {
    if (activatedPopables.empty()) return;
    Rect& bottom = activatedPopables.back()->RectTransform();
    Place(*depopBottom_, bottom, bottom.Rect().height + minSize);
    Place(*popBottom_, bottom, minSize);
  }

  void NotifyPop(const std::shared_ptr<T2>& popable) {
    if (popable->IsFirst()) poppedFirst_->NotifyFirstPopped(popable);
    if (popable->IsLast()) poppedLast_->NotifyLastPopped(popable);
  }
  void NotifyDepop(const std::shared_ptr<T2>& popable) {
    if (popable->IsFirst()) depoppedFirst_->NotifyFirstDepopped(popable);
    if (popable->IsLast()) depoppedLast_->NotifyLastDepopped(popable);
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
    container_->SetPivot(layout_.pivot);
    container_->SetAnchoredPosition(layout_.anchored);
    container_->SetLocalPosition(layout_.local);
    container_->SetAnchorMax(layout_.anchorMax);
    container_->SetAnchorMin(layout_.anchorMin);
    container_->SetSizeDelta(layout_.sizeDelta);
    PopulateAndInitialize(infos);
    // The detectors start one frame later, in this order; each sees what the ones before it left.
    listening_.Set((engine::rx::EveryUpdate(*scheduler_) | engine::rx::Take(1)).Subscribe([this, infos](int64_t) {
      auto all = std::make_shared<engine::rx::CompositeDisposable>();
      all->Add(wantDepopBottom_->AsObservable().Subscribe([this, infos](engine::rx::Unit) { DepopBottom(infos); }));
      all->Add(wantPopBottom_->AsObservable().Subscribe([this, infos](engine::rx::Unit) { PopBottom(infos); }));
      all->Add(wantDepopTop_->AsObservable().Subscribe([this, infos](engine::rx::Unit) { DepopTop(infos); }));
      all->Add(wantPopTop_->AsObservable().Subscribe([this, infos](engine::rx::Unit) { PopTop(infos); }));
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
    std::shared_ptr<T2> element = pool_->Spawn(copy);
    element->SetIndex(index);
    return element;
  }

  static void Place(Rect& detector, Rect& element, float length) {
    const Vector3 along = AlongVertical(element, length);
    const Vector3 at = element.Position();
    const Vector3 own = detector.Position();
    detector.SetPosition({own.x + along.x, at.y + along.y, own.z + along.z});
  }

  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<IRefreshFromIndexStream<T1>> refresh_;
  std::shared_ptr<Pool> pool_;
  std::shared_ptr<Rect> container_;
  std::shared_ptr<Rect> popTop_, popBottom_, depopTop_, depopBottom_;
  std::shared_ptr<IWantToPopTopStream> wantPopTop_;
  std::shared_ptr<IWantToPopBottomStream> wantPopBottom_;
  std::shared_ptr<IWantToDepopTopStream> wantDepopTop_;
  std::shared_ptr<IWantToDepopBottomStream> wantDepopBottom_;
  std::shared_ptr<IPoppedFirstSetter<T2>> poppedFirst_;
  std::shared_ptr<IPoppedLastSetter<T2>> poppedLast_;
  std::shared_ptr<IDepoppedFirstSetter<T2>> depoppedFirst_;
  std::shared_ptr<IDepoppedLastSetter<T2>> depoppedLast_;
  std::shared_ptr<IElementsPopulatedAndRefilledSetter> populated_;
  Layout layout_{};
  engine::rx::Disposable refreshSubscription_;
  engine::rx::SerialDisposable listening_;
  std::shared_ptr<engine::rx::CompositeDisposable> detectors_;
  bool warned_ = false;
};

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
