#pragma once
/// The older endless list's contracts and channels: the item description and
/// element contracts, the scene ids, the four detectors that ask for an
/// element to be added or removed at an end, and the notification channels
/// between the pop controller, the scrolling and the list's user.
///
/// Detector streams poll their detector once per frame (Update) and emit on
/// every frame on which the test holds; a detector not active in the scene
/// never fires. Every stream builds its observable on the first subscription
/// and keeps it.
///
/// Index
///   ids, IIndexed, ICopyable, IPopable, IRefreshFromIndexStream, IMinElementSizeStream, IInfiniteListEnabledStream
///   element channels (popped and depopped, first and last), FirstAndLast
///   signal and value channels (populated, correction, index translation, reset, refresh)
///   detector streams

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/behavior_subject.h"
#include "engine/rx/merge.h"
#include "engine/rx/observable.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {

using engine::core::Vector3;

inline constexpr char kContainerId[] = "InfiniteRxScrollList/Container";
inline constexpr char kMaskId[] = "InfiniteRxScrollList/Mask";
inline constexpr char kPopTopId[] = "InfiniteRxScrollList/PopDetectors/MaxY";
inline constexpr char kPopBottomId[] = "InfiniteRxScrollList/PopDetectors/MinY";
inline constexpr char kDepopTopId[] = "InfiniteRxScrollList/DepopDetectors/MaxY";
inline constexpr char kDepopBottomId[] = "InfiniteRxScrollList/DepopDetectors/MinY";
inline constexpr char kCameraId[] = "InfiniteRxScrollList/Camera";

using ContainerRect = engine::di::Id<"InfiniteRxScrollList/Container", engine::scene::RectTransform>;
using MaskRect = engine::di::Id<"InfiniteRxScrollList/Mask", engine::scene::RectTransform>;
using ListCamera = engine::di::Id<"InfiniteRxScrollList/Camera", engine::scene::Camera>;

/// An item description: which item an element shows and how the list refills.
class IIndexed {
 public:
  virtual ~IIndexed() = default;
  virtual int32_t Index() const = 0;
  virtual void SetIndex(int32_t index) = 0;
  /// The item index of the top element after a refresh.
  virtual int32_t InitialStartIndex() const = 0;
  /// The height of the smallest element, in the container's local units.
  virtual float MinElementSize() const = 0;
};

template <class T>
class ICopyable {
 public:
  virtual ~ICopyable() = default;
  virtual T Copy() const = 0;
};

/// An element view. The list knows no item count: only these two flags mark the ends.
class IPopable {
 public:
  virtual ~IPopable() = default;
  virtual engine::scene::RectTransform& RectTransform() = 0;
  virtual bool IsLast() const = 0;
  virtual bool IsFirst() const = 0;
  virtual int32_t Index() const = 0;
  virtual void SetIndex(int32_t index) = 0;
};

/// Each value asks the list to show itself anew from that description (bound by the list's user).
template <class T1>
class IRefreshFromIndexStream {
 public:
  virtual ~IRefreshFromIndexStream() = default;
  virtual engine::rx::Observable<T1> AsObservable() const = 0;
};
class IMinElementSizeStream {
 public:
  virtual ~IMinElementSizeStream() = default;
  virtual engine::rx::Observable<float> AsObservable() const = 0;
};
class IInfiniteListEnabledStream {
 public:
  virtual ~IInfiniteListEnabledStream() = default;
  virtual engine::rx::Observable<bool> AsObservable() const = 0;
};

// ---------------------------------------------------------------------------
// Element channels: a null element is "no element".

template <class T>
class IElementStream {
 public:
  virtual ~IElementStream() = default;
  virtual engine::rx::Observable<std::shared_ptr<T>> AsObservable() const = 0;
};

#define VELMORA_ELEMENT_CHANNEL(Stream, Setter, Notify)                                                \
  template <class T>                                                                                   \
  class I##Stream : public IElementStream<T> {};                                                       \
  template <class T>                                                                                   \
  class Setter {                                                                                       \
   public:                                                                                             \
    virtual ~Setter() = default;                                                                       \
    virtual void Notify(std::shared_ptr<T> element) = 0;                                               \
  };                                                                                                   \
  template <class T>                                                                                   \
  class Stream final : public I##Stream<T>, public Setter<T> {                                         \
   public:                                                                                             \
    using Interfaces = engine::di::Interfaces<I##Stream<T>, Setter<T>>;                                \
    engine::rx::Observable<std::shared_ptr<T>> AsObservable() const override { return subject_.AsObservable(); } \
    void Notify(std::shared_ptr<T> element) override { subject_.OnNext(element); }                     \
                                                                                                       \
   private:                                                                                            \
    engine::rx::Subject<std::shared_ptr<T>> subject_;                                                  \
  };

VELMORA_ELEMENT_CHANNEL(PoppedFirstStream, IPoppedFirstSetter, NotifyFirstPopped)
VELMORA_ELEMENT_CHANNEL(DepoppedFirstStream, IDepoppedFirstSetter, NotifyFirstDepopped)
VELMORA_ELEMENT_CHANNEL(DepoppedLastStream, IDepoppedLastSetter, NotifyLastDepopped)
#undef VELMORA_ELEMENT_CHANNEL

template <class T>
class IPoppedLastStream : public IElementStream<T> {};
template <class T>
class IPoppedLastSetter {
 public:
  virtual ~IPoppedLastSetter() = default;
  virtual void NotifyLastPopped(std::shared_ptr<T> element) = 0;
};
/// Replays its latest element to a new subscriber; no element before the first push.
template <class T>
class PoppedLastStream final : public IPoppedLastStream<T>, public IPoppedLastSetter<T> {
 public:
  using Interfaces = engine::di::Interfaces<IPoppedLastStream<T>, IPoppedLastSetter<T>>;
  engine::rx::Observable<std::shared_ptr<T>> AsObservable() const override { return subject_.AsObservable(); }
  void NotifyLastPopped(std::shared_ptr<T> element) override { subject_.OnNext(element); }

 private:
  engine::rx::BehaviorSubject<std::shared_ptr<T>> subject_{nullptr};
};

/// The element that shows the first (or last) item while it is shown: the latest
/// popped one, none once it was depopped, none before anything was pushed.
template <class T>
engine::rx::Observable<std::shared_ptr<T>> ShownEnd(const IElementStream<T>& popped, const IElementStream<T>& depopped) {
  return engine::rx::Merge(popped.AsObservable(), depopped.AsObservable() | engine::rx::Select([](const std::shared_ptr<T>&) {
                                                    return std::shared_ptr<T>();
                                                  })) |
         engine::rx::StartWith(std::shared_ptr<T>());
}

template <class T>
struct FirstAndLastElementStruct {
  std::shared_ptr<T> FirstElt;
  std::shared_ptr<T> LastElt;
};

// ---------------------------------------------------------------------------
// Signal and value channels

class IElementsPopulatedAndRefilledStream {
 public:
  virtual ~IElementsPopulatedAndRefilledStream() = default;
  virtual engine::rx::Observable<engine::rx::Unit> AsObservable() const = 0;
};
class IElementsPopulatedAndRefilledSetter {
 public:
  virtual ~IElementsPopulatedAndRefilledSetter() = default;
  virtual void SetPopulatedAndRefilled() = 0;
};
class ElementsPopulatedAndRefilledStream final : public IElementsPopulatedAndRefilledStream,
                                                 public IElementsPopulatedAndRefilledSetter {
 public:
  using Interfaces = engine::di::Interfaces<IElementsPopulatedAndRefilledStream, IElementsPopulatedAndRefilledSetter>;
  engine::rx::Observable<engine::rx::Unit> AsObservable() const override { return subject_.AsObservable(); }
  void SetPopulatedAndRefilled() override { subject_.OnNext(engine::rx::Unit{}); }

 private:
  engine::rx::Subject<engine::rx::Unit> subject_;
};

class IContainerPositionCorrectionStream {
 public:
  virtual ~IContainerPositionCorrectionStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
class IContainerPositionCorrectionSetter {
 public:
  virtual ~IContainerPositionCorrectionSetter() = default;
  virtual void SetCorrection(Vector3 correction) = 0;
};
/// Replays its latest value; starts at (0, 0, 0).
class ContainerPositionCorrectionStream final : public IContainerPositionCorrectionStream,
                                                public IContainerPositionCorrectionSetter {
 public:
  using Interfaces = engine::di::Interfaces<IContainerPositionCorrectionStream, IContainerPositionCorrectionSetter>;
  engine::rx::Observable<Vector3> AsObservable() const override { return subject_.AsObservable(); }
  void SetCorrection(Vector3 correction) override { subject_.OnNext(correction); }

 private:
  engine::rx::BehaviorSubject<Vector3> subject_{Vector3{}};
};

class IIndexTranslationStream {
 public:
  virtual ~IIndexTranslationStream() = default;
  virtual engine::rx::Observable<int32_t> AsObservable() const = 0;
};
class IIndexTranslationSetter {
 public:
  virtual ~IIndexTranslationSetter() = default;
  virtual void SetTranslation(int32_t translation) = 0;
};
class IndexTranslationStream final : public IIndexTranslationStream, public IIndexTranslationSetter {
 public:
  using Interfaces = engine::di::Interfaces<IIndexTranslationStream, IIndexTranslationSetter>;
  engine::rx::Observable<int32_t> AsObservable() const override { return subject_.AsObservable(); }
  void SetTranslation(int32_t translation) override { subject_.OnNext(translation); }

 private:
  engine::rx::Subject<int32_t> subject_;
};

class IResetListStream {
 public:
  virtual ~IResetListStream() = default;
  virtual engine::rx::Observable<engine::rx::Unit> AsObservable() const = 0;
};
class IResetListSetter {
 public:
  virtual ~IResetListSetter() = default;
  virtual void ResetList() = 0;
};
class ResetListStream final : public IResetListStream, public IResetListSetter {
 public:
  using Interfaces = engine::di::Interfaces<IResetListStream, IResetListSetter>;
  engine::rx::Observable<engine::rx::Unit> AsObservable() const override { return subject_.AsObservable(); }
  void ResetList() override { subject_.OnNext(engine::rx::Unit{}); }

 private:
  engine::rx::Subject<engine::rx::Unit> subject_;
};

template <class T>
class IWantToRefreshGraphicalItemStream : public IElementStream<T> {};
template <class T>
class IWantRefreshGraphicalItemSetter {
 public:
  virtual ~IWantRefreshGraphicalItemSetter() = default;
  virtual void TryRefresh(std::shared_ptr<T> element) = 0;
};
template <class T>
class WantToRefreshGraphicalItemStream final : public IWantToRefreshGraphicalItemStream<T>,
                                               public IWantRefreshGraphicalItemSetter<T> {
 public:
  using Interfaces = engine::di::Interfaces<IWantToRefreshGraphicalItemStream<T>, IWantRefreshGraphicalItemSetter<T>>;
  engine::rx::Observable<std::shared_ptr<T>> AsObservable() const override { return subject_.AsObservable(); }
  void TryRefresh(std::shared_ptr<T> element) override { subject_.OnNext(element); }

 private:
  engine::rx::Subject<std::shared_ptr<T>> subject_;
};

// ---------------------------------------------------------------------------
// Detector streams

/// What a detector's position is tested for, in the mask's local space.
enum class DetectorTest : uint8_t {
  InMask,       ///< x in [left, right), y in [bottom, top)
  AboveTop,     ///< y above the top edge
  BelowBottom,  ///< y below the bottom edge
};
/// True when the detector is active in the scene and its world position passes the test.
bool DetectorFires(const engine::scene::RectTransform& detector, const engine::scene::RectTransform& mask, DetectorTest test);

class IDetectorStream {
 public:
  virtual ~IDetectorStream() = default;
  virtual engine::rx::Observable<engine::rx::Unit> AsObservable() const = 0;
};

/// One detector polled each frame against the mask.
class DetectorStream : public IDetectorStream {
 public:
  engine::rx::Observable<engine::rx::Unit> AsObservable() const override;

 protected:
  DetectorStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                 std::shared_ptr<engine::scene::RectTransform> detector, std::shared_ptr<engine::scene::RectTransform> mask,
                 DetectorTest test)
      : scheduler_(std::move(scheduler)), detector_(std::move(detector)), mask_(std::move(mask)), test_(test) {}

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<engine::scene::RectTransform> detector_;
  std::shared_ptr<engine::scene::RectTransform> mask_;
  DetectorTest test_;
  mutable engine::rx::Observable<engine::rx::Unit> built_;
};

#define VELMORA_DETECTOR_STREAM(Name, IdText, Test)                                                                  \
  class I##Name : public IDetectorStream {};                                                                     \
  class Name final : public DetectorStream, public I##Name {                                                     \
   public:                                                                                                       \
    using Interfaces = engine::di::Interfaces<I##Name>;                                                          \
    using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, engine::di::Id<IdText, engine::scene::RectTransform>, \
                                    MaskRect>;                                                                   \
    Name(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,                                             \
         std::shared_ptr<engine::scene::RectTransform> detector, std::shared_ptr<engine::scene::RectTransform> mask) \
        : DetectorStream(std::move(scheduler), std::move(detector), std::move(mask), Test) {}                   \
    engine::rx::Observable<engine::rx::Unit> AsObservable() const override { return DetectorStream::AsObservable(); } \
  };

VELMORA_DETECTOR_STREAM(WantToPopTopStream, "InfiniteRxScrollList/PopDetectors/MaxY", DetectorTest::InMask)
VELMORA_DETECTOR_STREAM(WantToPopBottomStream, "InfiniteRxScrollList/PopDetectors/MinY", DetectorTest::InMask)
VELMORA_DETECTOR_STREAM(WantToDepopTopStream, "InfiniteRxScrollList/DepopDetectors/MaxY", DetectorTest::AboveTop)
VELMORA_DETECTOR_STREAM(WantToDepopBottomStream, "InfiniteRxScrollList/DepopDetectors/MinY", DetectorTest::BelowBottom)
#undef VELMORA_DETECTOR_STREAM

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
