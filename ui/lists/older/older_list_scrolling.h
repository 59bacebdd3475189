/*
 * Carries a wished container position through a chain of injected stages, each asking for the one
 * before it by interface, and writes the outcome to the container's world y. Nothing from the
 * chain reaches the container until ScrollToElementPositionStream has seen the camera on and
 * ContainerPositionController has received a refresh; both need Initialize first. The stages pass
 * positions along but compare them with the container's live transform, so a move made for one
 * value is already seen by the next. The glide closes the circle through that transform: it
 * records movement in late update and uses it in a following update.
 */
#pragma once
/// How the older endless list's container moves: the pointer drags it, it
/// glides on after release and slows, it moves at most one minimum element
/// height per position, and at the ends of the data it resists while held
/// and springs back when released. Positions are world positions; only y
/// ever changes the container.
///
/// Chain, from the pointer to the container:
///   drag (merged with the glide) → horizontal lock → step limit → ends and
///   spring-back → gate on the camera → ContainerPositionController;
///   the glide watches the container's real movement and feeds step one.
///
/// | frame | pointer                       | what happens                          |
/// |-------|-------------------------------|---------------------------------------|
/// | N     | pressed inside the mask       | the drag starts (pointer point and    |
/// |       |                               | container position recorded)          |
/// | N+k   | held, the container active    | the drag emits start + correction +   |
/// |       | for more than 1 s             | pointer travel                        |
/// | M     | released                      | the drag ends; the glide starts with  |
/// |       |                               | frame M's movement                    |
/// | M+1.. | up                            | v ← 0.97·v per frame until |v| ≤ 0.001;|
/// |       |                               | spring-back ≤ 60 mask units per frame |
///
/// The glide is per frame, so its distance and duration depend on the frame rate.
///
/// Index
///   edges, PositionAndDelta
///   ContainerPositionStream, DoNotAllowHorizontal..., ClampContainerPositionMovement...
///   LimitContainerBetweenFirstAndLastItemVerticallyWithElasticity (TopDown, BottomUp)
///   FirstElementIsAtLimitTopDownStream, ContainerPositionWithInertiaStream
///   ScrollToElementPositionStream, ContainerPositionController, InfiniteListEnabledController

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/create.h"
#include "engine/rx/disposable.h"
#include "engine/rx/every_update.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/lists/older/older_list_streams.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {

// In the mask's local units, converted through the mask's transform where it is used: at a world
// scale of 0.01 one spring step is at most 0.6 world units.
inline constexpr float ELASTICITY_DEFAULT_VALUE = 60;
// In world units. Edges are sums of transformed floats and rarely meet exactly, so an end this
// close to the mask's edge counts as resting on it.
inline constexpr float EPSILON = 0.001f;

/// World y of the top right and the bottom left corners of the rectangle.
float TopEdgeOf(const engine::scene::RectTransform& rect);
float BottomEdgeOf(const engine::scene::RectTransform& rect);
// Goes through the rectangle's scene to the manager, so the rectangle has to belong to a scene.
const engine::scene::Input& InputOf(const engine::scene::RectTransform& rect);
inline bool CameraOn(const engine::scene::Camera& camera) { return camera.IsActiveAndEnabled(); }

// ---------------------------------------------------------------------------

class IContainerPositionWithInertiaStream {
 public:
  // The stream interfaces in this group have nearly the same signature and differ by name. That is
  // what keeps the stages apart: dependencies are asked for by type in the Inject lists, so two
  // stages behind one interface could not be told from each other.
  virtual ~IContainerPositionWithInertiaStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
class IContainerPositionStream {
 public:
  virtual ~IContainerPositionStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
class IDoNotAllowHorizontalScrollContainerPositionStream {
 public:
  virtual ~IDoNotAllowHorizontalScrollContainerPositionStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
class IClampContainerPositionMovementWithMinElementSizeStream {
 public:
  virtual ~IClampContainerPositionMovementWithMinElementSizeStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
// Each direction has an interface of its own, so a consumer settles the direction by what it asks
// for; ScrollToElementPositionStream asks for this one.
class ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream {
 public:
  virtual ~ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
class ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream {
 public:
  virtual ~ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};
// Carries a yes or no instead of a position: the glide listens to it to know when to stop.
class IFirstElementIsAtLimitStream {
 public:
  virtual ~IFirstElementIsAtLimitStream() = default;
  virtual engine::rx::Observable<bool> AsObservable() const = 0;
};
class IScrollToElementPositionStream {
 public:
  virtual ~IScrollToElementPositionStream() = default;
  virtual engine::rx::Observable<Vector3> AsObservable() const = 0;
};

/// Drag positions, merged with the glide's.
class ContainerPositionStream final : public IContainerPositionStream {
 public:
  using Interfaces = engine::di::Interfaces<IContainerPositionStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, ContainerRect, MaskRect, ListCamera,
                                  IContainerPositionCorrectionStream, IContainerPositionWithInertiaStream>;
  // Only stores its parts. The pointer is not looked at until something subscribes to the built
  // stream.
  ContainerPositionStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                          std::shared_ptr<engine::scene::RectTransform> container,
                          std::shared_ptr<engine::scene::RectTransform> mask, std::shared_ptr<engine::scene::Camera> camera,
                          std::shared_ptr<IContainerPositionCorrectionStream> correction,
                          std::shared_ptr<IContainerPositionWithInertiaStream> glide)
      : scheduler_(std::move(scheduler)),
        container_(std::move(container)),
        mask_(std::move(mask)),
        camera_(std::move(camera)),
        correction_(std::move(correction)),
        glide_(std::move(glide)) {}
  engine::rx::Observable<Vector3> AsObservable() const override;

 private:
  // Builds a cold stream: press point, start time and correction are created anew for each
  // subscriber, so subscribing again in the middle of a drag loses that drag until the next press.
  engine::rx::Observable<Vector3> Drag() const;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  std::shared_ptr<engine::scene::RectTransform> mask_;
  std::shared_ptr<engine::scene::Camera> camera_;
  std::shared_ptr<IContainerPositionCorrectionStream> correction_;
  // The glide must not ask for this stream in return, or neither could be constructed first. It
  // watches the container's transform instead.
  std::shared_ptr<IContainerPositionWithInertiaStream> glide_;
  // Mutable so that the const AsObservable can fill it on first use; later calls return the same
  // observable.
  mutable engine::rx::Observable<Vector3> built_;
};

/// Each position with the container's current world x.
class DoNotAllowHorizontalScrollContainerPositionStream final : public IDoNotAllowHorizontalScrollContainerPositionStream {
 public:
  using Interfaces = engine::di::Interfaces<IDoNotAllowHorizontalScrollContainerPositionStream>;
  using Inject = engine::di::Deps<IContainerPositionStream, ContainerRect>;
  // The container is needed for its x at the moment a position passes; x is not remembered from
  // construction, so a container moved sideways by other code keeps its new place.
  DoNotAllowHorizontalScrollContainerPositionStream(std::shared_ptr<IContainerPositionStream> positions,
                                                    std::shared_ptr<engine::scene::RectTransform> container)
      : positions_(std::move(positions)), container_(std::move(container)) {}
  engine::rx::Observable<Vector3> AsObservable() const override;

 private:
  std::shared_ptr<IContainerPositionStream> positions_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  mutable engine::rx::Observable<Vector3> built_;
};

/// At most one minimum element height (in world units) from the container's position.
class ClampContainerPositionMovementWithMinElementSizeStream final
    : public IClampContainerPositionMovementWithMinElementSizeStream {
 public:
  using Interfaces = engine::di::Interfaces<IClampContainerPositionMovementWithMinElementSizeStream>;
  using Inject = engine::di::Deps<IDoNotAllowHorizontalScrollContainerPositionStream, IMinElementSizeStream, ContainerRect>;
  ClampContainerPositionMovementWithMinElementSizeStream(
      std::shared_ptr<IDoNotAllowHorizontalScrollContainerPositionStream> positions,
      std::shared_ptr<IMinElementSizeStream> minSize, std::shared_ptr<engine::scene::RectTransform> container)
      : positions_(std::move(positions)), minSize_(std::move(minSize)), container_(std::move(container)) {}
  engine::rx::Observable<Vector3> AsObservable() const override;
  // Measured from where the container is now, not from the previous wish. Since a drag repeats its
  // absolute target while held, a fast pull is caught up with over several frames, one step at a
  // time. The result takes x and z from the container.
  Vector3 Clamp(float minElementSize, Vector3 wished) const;

 private:
  std::shared_ptr<IDoNotAllowHorizontalScrollContainerPositionStream> positions_;
  std::shared_ptr<IMinElementSizeStream> minSize_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  mutable engine::rx::Observable<Vector3> built_;
};

/// Which ends a limit holds, and which way: TopDown (first item at the top) or its mirror.
enum class ListDirection : uint8_t { TopDown, BottomUp };

/// The two computations of the end limits, shared by both directions.
template <class T>
class ElasticLimits {
 public:
  // The direction is fixed for the object's life. It decides which edge of an item is compared
  // with which edge of the mask, and which way each comparison points.
  ElasticLimits(ListDirection direction, std::shared_ptr<engine::scene::RectTransform> container,
                std::shared_ptr<engine::scene::RectTransform> mask)
      : direction_(direction), container_(std::move(container)), mask_(std::move(mask)) {}

  /// Where the wished position may go: held between the ends, with resistance while the pointer is held.
  std::optional<Vector3> ClampContainerPositionAlongFirstAndLastItems(const std::shared_ptr<T>& first,
                                                                       const std::shared_ptr<T>& last, Vector3 wished) const {
    // Read before any edge, as the sums below rely on the items moving with the container: edge
    // minus container y stays the same wherever the container goes.
    const float c = container_->Position().y;
    const bool topDown = direction_ == ListDirection::TopDown;
    if (first && first->IsFirst()) {
      const float e = topDown ? TopEdgeOf(first->RectTransform()) : BottomEdgeOf(first->RectTransform());
      const float a = topDown ? TopEdgeOf(*mask_) : BottomEdgeOf(*mask_);
      // Where the first item's edge would be with the container at the wished y. With the
      // container at 4, the edge at 10 and a wish of 2, it would be at 8.
      const float b = wished.y + e - c;
      // Top-down, a first item whose top would come below the mask's top leaves a gap there.
      // Bottom-up, the gap opens when its bottom would rise above the mask's bottom, hence the
      // reversed comparison.
      if (topDown ? b < a : b > a) return Resist(wished, a, c, e, b);
      // Without this, the test of the last item below would see a short list's last edge away from
      // the far side of the mask and move the whole content over there.
      if (last && std::fabs(e - a) < EPSILON && last->IsLast()) return std::nullopt;  // all in view, at the top
    }
    // Reached only if the first item sets no limit, so when both ends are out of place the first
    // one wins.
    if (last && last->IsLast()) {
      const float e = topDown ? BottomEdgeOf(last->RectTransform()) : TopEdgeOf(last->RectTransform());
      const float a = topDown ? BottomEdgeOf(*mask_) : TopEdgeOf(*mask_);
      const float b = wished.y + e - c;
      // The mirror of the first item's test: top-down, the last item's bottom may not rise above
      // the mask's bottom.
      if (topDown ? b > a : b < a) return Resist(wished, a, c, e, b);
    }
    return wished;
  }

  /// A step back towards the end that the content was pulled past, of at most 60 mask units.
  std::optional<Vector3> ReturnWithElasticity(const std::shared_ptr<T>& first, const std::shared_ptr<T>& last) const {
    const bool topDown = direction_ == ListDirection::TopDown;
    std::optional<float> offset;
    if (first && first->IsFirst()) {
      const float e = topDown ? TopEdgeOf(first->RectTransform()) : BottomEdgeOf(first->RectTransform());
      const float a = topDown ? TopEdgeOf(*mask_) : BottomEdgeOf(*mask_);
      // No tolerance on this side: even a tiny gap gives an offset, which the clamp below lets
      // through whole, so the edge lands on the mask's edge instead of stopping near it.
      if (topDown ? e < a : e > a) {
        offset = a - e;
      } else if (last && std::fabs(e - a) < EPSILON && last->IsLast()) {
        return std::nullopt;
      }
    }
    // The last item is looked at only when the first one gave no offset, so the two ends never
    // pull in one step.
    if (!offset && last && last->IsLast()) {
      const float e = topDown ? BottomEdgeOf(last->RectTransform()) : TopEdgeOf(last->RectTransform());
      const float a = topDown ? BottomEdgeOf(*mask_) : TopEdgeOf(*mask_);
      if (topDown ? e > a : e < a) offset = a - e;
    }
    // Nothing is out of place, so no position is sent and the container is left to the other
    // sources.
    if (!offset) return std::nullopt;
    // The absolute value keeps the clamp's bounds in order if the mask's transform turns the
    // vector downwards.
    const float limit = std::fabs(mask_->TransformVector({0, ELASTICITY_DEFAULT_VALUE, 0}).y);
    const Vector3 c = container_->Position();
    // With a limit of 0.6, a gap of 2 is closed in steps of 0.6, 0.6, 0.6 and 0.2, if nothing else
    // moves the container meanwhile.
    return Vector3{c.x, c.y + std::clamp(*offset, -limit, limit), c.z};
  }

 private:
  std::optional<Vector3> Resist(Vector3 wished, float a, float c, float e, float b) const {
    // The container y that puts the item's edge exactly on the mask's edge: a = 10, c = 4 and e =
    // 10 give 4, so the container stays where it is.
    float y = a + c - e;
    // While held, the overshoot adds less than 1 world unit however far the pull goes. For b = 8
    // and a = 10 it adds tanh(-2), about -0.96, so the container goes to about 3.04 instead of the
    // wished 2.
    if (InputOf(*container_).GetMouseButton(0)) y += static_cast<float>(std::tanh(static_cast<double>(b - a)));
    return Vector3{wished.x, y, wished.z};
  }

  ListDirection direction_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  std::shared_ptr<engine::scene::RectTransform> mask_;
};

/// The merge of both computations over a stream of wished positions, results that are nothing dropped.
template <class T>
engine::rx::Observable<Vector3> LimitedPositions(std::shared_ptr<ElasticLimits<T>> limits, engine::rx::Observable<Vector3> wished,
                                                 engine::rx::Observable<std::shared_ptr<T>> first,
                                                 engine::rx::Observable<std::shared_ptr<T>> last,
                                                 std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                                 std::shared_ptr<engine::scene::RectTransform> container) {
  using Element = std::shared_ptr<T>;
  // Captures by value, so the observable shares ownership of the limits, the scheduler and the
  // container and does not depend on the object that called this function. The state is made once
  // per subscription.
  return engine::rx::Create<Vector3>([=](engine::rx::ObserverPtr<Vector3> observer) {
    struct State {
      Element first, last;
      std::optional<Vector3> wished;
      bool haveFirst = false, haveLast = false;
    };
    auto state = std::make_shared<State>();
    auto emit = [observer](std::optional<Vector3> p) {
      if (p) observer->OnNext(*p);
    };
    auto clampNow = [=] {
      // The flags are kept apart from the pointers because an end can be reported as null, which
      // the limits accept. A missing report is different: until both ends have reported, a wish is
      // held back, since it could pass an end not yet known.
      if (state->haveFirst && state->haveLast && state->wished) {
        emit(limits->ClampContainerPositionAlongFirstAndLastItems(state->first, state->last, *state->wished));
      }
    };
    auto springNow = [=] {
      // Needs neither a wish nor a report from both ends, as null ends are skipped. It waits for
      // the release because otherwise it would pull against the resistance that the clamp allows
      // while held.
      if (!InputOf(*container).GetMouseButton(0)) emit(limits->ReturnWithElasticity(state->first, state->last));
    };
    auto all = std::make_shared<engine::rx::CompositeDisposable>();
    // The new end is stored before anything is computed. The last wish is then judged again,
    // because an item that has just become first can limit a move that was free a moment ago.
    all->Add(first.Subscribe([=](const Element& e) {
      state->first = e;
      state->haveFirst = true;
      clampNow();
      springNow();
    }));
    all->Add(last.Subscribe([=](const Element& e) {
      state->last = e;
      state->haveLast = true;
      clampNow();
      springNow();
    }));
    // A new wish is only clamped; the spring has its own trigger in the frame subscription.
    all->Add(wished.Subscribe([=](Vector3 w) {
      state->wished = w;
      clampNow();
    }));
    // Keeps the return going after the release, when no new wishes may be arriving: each frame
    // takes one more step until the edge meets the mask's.
    all->Add(engine::rx::EveryUpdate(*scheduler).Subscribe([=](int64_t) { springNow(); }));
    return engine::rx::Disposable::Create([all] { all->Dispose(); });
  });
}

// The limit for lists that start at the top, fed with positions already locked horizontally and
// cut to one step. The two calculations are also public, so they can be called with chosen ends
// and no subscription.
template <class T>
class LimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream final
    : public ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream {
 public:
  using Interfaces = engine::di::Interfaces<ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, IClampContainerPositionMovementWithMinElementSizeStream,
                                  IPoppedFirstStream<T>, IDepoppedFirstStream<T>, IPoppedLastStream<T>,
                                  IDepoppedLastStream<T>, ContainerRect, MaskRect>;
  // built_ uses limits_, and members are initialised in the order of their declarations, so
  // limits_ has to stay declared first. The container is copied into both, while the scheduler can
  // be moved because it is used once.
  LimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream(
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
      std::shared_ptr<IClampContainerPositionMovementWithMinElementSizeStream> wished,
      std::shared_ptr<IPoppedFirstStream<T>> poppedFirst, std::shared_ptr<IDepoppedFirstStream<T>> depoppedFirst,
      std::shared_ptr<IPoppedLastStream<T>> poppedLast, std::shared_ptr<IDepoppedLastStream<T>> depoppedLast,
      std::shared_ptr<engine::scene::RectTransform> container, std::shared_ptr<engine::scene::RectTransform> mask)
      : limits_(std::make_shared<ElasticLimits<T>>(ListDirection::TopDown, container, mask)),
        built_(LimitedPositions<T>(limits_, wished->AsObservable(), ShownEnd<T>(*poppedFirst, *depoppedFirst),
                                   ShownEnd<T>(*poppedLast, *depoppedLast), std::move(scheduler), container)) {}
  // Built in the constructor, not on first use, so there is nothing to cache here.
  engine::rx::Observable<Vector3> AsObservable() const override { return built_; }
  std::optional<Vector3> ClampContainerPositionAlongFirstAndLastItems(const std::shared_ptr<T>& first,
                                                                       const std::shared_ptr<T>& last, Vector3 wished) const {
    return limits_->ClampContainerPositionAlongFirstAndLastItems(first, last, wished);
  }
  std::optional<Vector3> ReturnWithElasticity(const std::shared_ptr<T>& first, const std::shared_ptr<T>& last) const {
    return limits_->ReturnWithElasticity(first, last);
  }

 private:
  std::shared_ptr<ElasticLimits<T>> limits_;
  engine::rx::Observable<Vector3> built_;
};

/// The mirror, for lists whose first item is at the bottom: it takes the drag positions directly.
template <class T>
class LimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream final
    : public ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream {
 public:
  using Interfaces = engine::di::Interfaces<ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, IContainerPositionStream, IPoppedFirstStream<T>,
                                  IDepoppedFirstStream<T>, IPoppedLastStream<T>, IDepoppedLastStream<T>, ContainerRect,
                                  MaskRect>;
  // The wishes arrive without the horizontal lock and the step limit. A clamped position therefore
  // keeps the wish's x, while a spring step takes the container's.
  LimitContainerBetweenFirstAndLastItemVerticallyWithElasticityBottomUpStream(
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<IContainerPositionStream> wished,
      std::shared_ptr<IPoppedFirstStream<T>> poppedFirst, std::shared_ptr<IDepoppedFirstStream<T>> depoppedFirst,
      std::shared_ptr<IPoppedLastStream<T>> poppedLast, std::shared_ptr<IDepoppedLastStream<T>> depoppedLast,
      std::shared_ptr<engine::scene::RectTransform> container, std::shared_ptr<engine::scene::RectTransform> mask)
      : limits_(std::make_shared<ElasticLimits<T>>(ListDirection::BottomUp, container, mask)),
        built_(LimitedPositions<T>(limits_, wished->AsObservable(), ShownEnd<T>(*poppedFirst, *depoppedFirst),
                                   ShownEnd<T>(*poppedLast, *depoppedLast), std::move(scheduler), container)) {}
  engine::rx::Observable<Vector3> AsObservable() const override { return built_; }
  std::optional<Vector3> ClampContainerPositionAlongFirstAndLastItems(const std::shared_ptr<T>& first,
                                                                       const std::shared_ptr<T>& last, Vector3 wished) const {
    return limits_->ClampContainerPositionAlongFirstAndLastItems(first, last, wished);
  }
  std::optional<Vector3> ReturnWithElasticity(const std::shared_ptr<T>& first, const std::shared_ptr<T>& last) const {
    return limits_->ReturnWithElasticity(first, last);
  }

 private:
  std::shared_ptr<ElasticLimits<T>> limits_;
  engine::rx::Observable<Vector3> built_;
};

/// True while the shown first element's top edge is at or below the mask's top; only changes.
template <class T>
class FirstElementIsAtLimitTopDownStream final : public IFirstElementIsAtLimitStream {
 public:
  using Interfaces = engine::di::Interfaces<IFirstElementIsAtLimitStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, IPoppedFirstStream<T>, IDepoppedFirstStream<T>, MaskRect>;
  FirstElementIsAtLimitTopDownStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                     std::shared_ptr<IPoppedFirstStream<T>> popped,
                                     std::shared_ptr<IDepoppedFirstStream<T>> depopped,
                                     std::shared_ptr<engine::scene::RectTransform> mask)
      : scheduler_(std::move(scheduler)), popped_(std::move(popped)), depopped_(std::move(depopped)), mask_(std::move(mask)) {}

  // With the mask's top at 10, a top edge at 10.0005 counts as at the limit and one at 10.002 does
  // not. An element that is shown first but is not the first of the data gives false at any
  // height.
  bool IsFirstAtLimit(const T& element) const {
    return element.IsFirst() && TopEdgeOf(const_cast<T&>(element).RectTransform()) - TopEdgeOf(*mask_) - EPSILON <= 0;
  }

  engine::rx::Observable<bool> AsObservable() const override {
    if (built_) return built_;
    built_ = engine::rx::Create<bool>([this](engine::rx::ObserverPtr<bool> observer) {
      struct State {
        // The element being watched; null between a depop and the next pop, when the frame check
        // stays silent.
        std::shared_ptr<T> current;
        std::optional<bool> last;
      };
      auto state = std::make_shared<State>();
      auto emit = [observer, state](bool value) {
        // An empty `last` equals neither true nor false, so the first value after subscribing gets
        // through in either case.
        if (state->last == value) return;
        state->last = value;
        observer->OnNext(value);
      };
      auto all = std::make_shared<engine::rx::CompositeDisposable>();
      // Only remembers the element. The verdict comes with the next frame's check.
      all->Add(popped_->AsObservable().Subscribe([state](const std::shared_ptr<T>& e) { state->current = e; }));
      // Clears whichever element is held, without comparing it to the one that left, so a new
      // first element has to be announced after the old one's depop to be kept.
      all->Add(depopped_->AsObservable().Subscribe([state, emit](const std::shared_ptr<T>&) {
        state->current.reset();
        emit(false);
      }));
      // Checked each frame because the element moves with the container and nothing announces that
      // movement; `emit` reduces the checks to changes.
      all->Add(engine::rx::EveryUpdate(*scheduler_).Subscribe([this, state, emit](int64_t) {
        if (state->current) emit(IsFirstAtLimit(*state->current));
      }));
      return engine::rx::Disposable::Create([all] { all->Dispose(); });
    });
    return built_;
  }

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<IPoppedFirstStream<T>> popped_;
  std::shared_ptr<IDepoppedFirstStream<T>> depopped_;
  std::shared_ptr<engine::scene::RectTransform> mask_;
  mutable engine::rx::Observable<bool> built_;
};

/// The glide after a release: the last frame's movement, slowed by 0.97 per frame.
template <class T>
class ContainerPositionWithInertiaStream final : public IContainerPositionWithInertiaStream {
 public:
  // A release at 0.1 units per frame moves 0.097, then 0.0941, and so on. The 152nd step falls
  // below StopSpeed, after about 3.2 units in all if nothing stops it sooner.
  static constexpr float Inertia = 0.97f;
  static constexpr float StopSpeed = 0.001f;

  struct PositionAndDelta {
    // Empty until the first late update, so that the first record does not take the distance from
    // the origin for movement.
    std::optional<Vector3> Position;
    Vector3 Delta;
  };

  using Interfaces = engine::di::Interfaces<IContainerPositionWithInertiaStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, ContainerRect, MaskRect, ListCamera, IPoppedFirstStream<T>,
                                  IDepoppedFirstStream<T>, IPoppedLastStream<T>, IDepoppedLastStream<T>,
                                  IFirstElementIsAtLimitStream>;
  ContainerPositionWithInertiaStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                     std::shared_ptr<engine::scene::RectTransform> container,
                                     std::shared_ptr<engine::scene::RectTransform> mask,
                                     std::shared_ptr<engine::scene::Camera> camera,
                                     std::shared_ptr<IPoppedFirstStream<T>> poppedFirst,
                                     std::shared_ptr<IDepoppedFirstStream<T>> depoppedFirst,
                                     std::shared_ptr<IPoppedLastStream<T>> poppedLast,
                                     std::shared_ptr<IDepoppedLastStream<T>> depoppedLast,
                                     std::shared_ptr<IFirstElementIsAtLimitStream> atLimit)
      : scheduler_(std::move(scheduler)),
        container_(std::move(container)),
        mask_(std::move(mask)),
        camera_(std::move(camera)),
        first_(ShownEnd<T>(*poppedFirst, *depoppedFirst)),
        last_(ShownEnd<T>(*poppedLast, *depoppedLast)),
        atLimit_(std::move(atLimit)) {}

  /// No glide when it would start by carrying an end past its stop.
  Vector3 SquashInertiaIfAboveLimit(Vector3 initialSpeed, const FirstAndLastElementStruct<T>& firstAndLast) const {
    const auto& first = firstAndLast.FirstElt;
    const auto& last = firstAndLast.LastElt;
    if (first && first->IsFirst() && TopEdgeOf(first->RectTransform()) - initialSpeed.y < TopEdgeOf(*mask_)) return {};
    if (last && last->IsLast() && BottomEdgeOf(last->RectTransform()) - initialSpeed.y > BottomEdgeOf(*mask_)) return {};
    return initialSpeed;
  }

  // The glide's speed and the movement record live in the subscription, so a new subscriber starts
  // with no glide and no known movement.
  engine::rx::Observable<Vector3> AsObservable() const override {
    if (built_) return built_;
    built_ = engine::rx::Create<Vector3>([this](engine::rx::ObserverPtr<Vector3> observer) {
      struct State {
        FirstAndLastElementStruct<T> ends;
        PositionAndDelta record;
        // Empty means no glide is running. A speed of 0 is a glide that ends at its first step
        // without emitting, since 0 is within StopSpeed.
        std::optional<float> v;
        // Belongs to one glide, not to the whole subscription, which is why it is kept out of
        // `all`.
        engine::rx::Disposable limit;
      };
      auto state = std::make_shared<State>();
      auto all = std::make_shared<engine::rx::CompositeDisposable>();
      all->Add(first_.Subscribe([state](const std::shared_ptr<T>& e) { state->ends.FirstElt = e; }));
      all->Add(last_.Subscribe([state](const std::shared_ptr<T>& e) { state->ends.LastElt = e; }));
      // Recorded after the frame's moves, so a release reads the last held frame's movement.
      all->Add(engine::rx::EveryLateUpdate(*scheduler_).Subscribe([this, state](int64_t) {
        const Vector3 now = container_->Position();
        // Counts whatever moved the container since the last late update, not just the drag: steps
        // cut by the clamp or made by the spring are in it as they really happened.
        state->record.Delta = state->record.Position ? now - *state->record.Position : Vector3{};
        state->record.Position = now;
      }));
      all->Add(engine::rx::EveryUpdate(*scheduler_).Subscribe([this, state, observer](int64_t) {
        const engine::scene::Input& input = InputOf(*container_);
        const bool cameraOn = CameraOn(*camera_);
        // A new press or a hidden container ends the glide, whether the camera is on or not. This
        // comes before the step, so no glide position is sent on the frame of the press to compete
        // with the drag.
        if (state->v && (input.GetMouseButton(0) || !container_->GetGameObject().ActiveInHierarchy())) {
          state->v.reset();
          state->limit.Dispose();
        }
        // With the camera off the glide pauses: the speed is neither used nor reduced, and it goes
        // on from the same value when the camera returns.
        if (state->v && cameraOn) {
          *state->v *= Inertia;
          if (std::fabs(*state->v) <= StopSpeed) {
            state->v.reset();
          } else {
            // Starts from the container's present place, so whatever a limit held back on the last
            // step is dropped and not made up for later.
            observer->OnNext(container_->Position() + Vector3{0, *state->v, 0});
          }
        }
        // Comes after the step, so a glide begun here moves the container from the next frame on,
        // with its first 0.97 already applied. A release while the camera is off starts none.
        if (cameraOn && input.GetMouseButtonUp(0)) {
          const Vector3 speed = SquashInertiaIfAboveLimit(state->record.Delta, state->ends);
          // Set before subscribing: should the stream answer at once with true, the callback must
          // find a speed to clear, or this line would start the glide again after it.
          state->v = speed.y;
          // Each glide hears only of first elements added after it began.
          state->limit = atLimit_->AsObservable().Subscribe([state](bool atLimit) {
            if (atLimit) state->v.reset();
          });
        }
      }));
      // `limit` is not in `all`, so it is disposed by itself; otherwise a glide's listener would
      // outlive the subscription it serves.
      return engine::rx::Disposable::Create([all, state] {
        all->Dispose();
        state->limit.Dispose();
      });
    });
    return built_;
  }

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  std::shared_ptr<engine::scene::RectTransform> mask_;
  std::shared_ptr<engine::scene::Camera> camera_;
  engine::rx::Observable<std::shared_ptr<T>> first_;
  engine::rx::Observable<std::shared_ptr<T>> last_;
  std::shared_ptr<IFirstElementIsAtLimitStream> atLimit_;
  mutable engine::rx::Observable<Vector3> built_;
};

/// Passes the limited positions on once the camera has been seen on; each time it
/// turns on again it subscribes anew. Connected when initialised.
template <class T1>
class ScrollToElementPositionStream final : public IScrollToElementPositionStream,
                                            public engine::di::IInitializable,
                                            public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Interfaces<IScrollToElementPositionStream>;
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler,
                                  ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream, ListCamera>;
  // Subscribes to nothing yet; the chain starts to run only after Initialize and a frame with the
  // camera on.
  ScrollToElementPositionStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                std::shared_ptr<ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream> limit,
                                std::shared_ptr<engine::scene::Camera> camera)
      : scheduler_(std::move(scheduler)), limit_(std::move(limit)), camera_(std::move(camera)) {}

  void Initialize() override {
    frames_ = engine::rx::EveryUpdate(*scheduler_).Subscribe([this](int64_t) {
      const bool on = CameraOn(*camera_);
      // `wasOn_` is empty before the first frame, and comparing with true treats that like off, so
      // a camera that is on from the start also subscribes.
      if (on && wasOn_ != true) {
        // Set replaces the previous subscription, so positions are not passed twice. The new one
        // runs the chain afresh, and the drag's state and its one-second wait begin again.
        passing_.Set(limit_->AsObservable().Subscribe([this](Vector3 p) { subject_.OnNext(p); }));
      }
      // Turning off only updates this mark. The running subscription stays, and it is the next
      // turning on that replaces it.
      wasOn_ = on;
    });
  }
  void Dispose() override {
    // The frame listener goes first, so it cannot make a new subscription after `passing_` has
    // been disposed.
    frames_.Dispose();
    passing_.Dispose();
  }
  engine::rx::Observable<Vector3> AsObservable() const override { return subject_.AsObservable(); }

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<ILimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream> limit_;
  std::shared_ptr<engine::scene::Camera> camera_;
  // Stands between the chain and its listeners: they can subscribe before the camera is on and
  // stay subscribed while the chain behind is replaced. It keeps no value, so a position sent with
  // no listener is lost.
  engine::rx::Subject<Vector3> subject_;
  engine::rx::Disposable frames_;
  engine::rx::SerialDisposable passing_;
  // The camera's state on the previous frame, kept to notice the change from off to on.
  std::optional<bool> wasOn_;
};

/// Applies the positions to the container's world y; subscribes anew at each refresh.
template <class T1>
class ContainerPositionController final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Inject = engine::di::Deps<IRefreshFromIndexStream<T1>, IScrollToElementPositionStream, ContainerRect>;
  ContainerPositionController(std::shared_ptr<IRefreshFromIndexStream<T1>> refresh,
                              std::shared_ptr<IScrollToElementPositionStream> positions,
                              std::shared_ptr<engine::scene::RectTransform> container)
      : refresh_(std::move(refresh)), positions_(std::move(positions)), container_(std::move(container)) {}
  void Initialize() override {
    // The refresh value itself is not used, only its arrival. Before the first refresh, positions
    // are not applied at all.
    refreshes_ = refresh_->AsObservable().Subscribe([this](const T1&) {
      // Set drops the former subscription, so after several refreshes a position is still applied
      // once.
      applying_.Set(positions_->AsObservable().Subscribe([this](Vector3 p) {
        const Vector3 now = container_->Position();
        // x and z are read at this moment and written back unchanged, so whatever the stages put
        // into them has no effect on the container.
        container_->SetPosition({now.x, p.y, now.z});
      }));
    });
  }
  void Dispose() override {
    // Refreshes stop first, so none can start applying positions again after `applying_` is
    // disposed.
    refreshes_.Dispose();
    applying_.Dispose();
  }

 private:
  std::shared_ptr<IRefreshFromIndexStream<T1>> refresh_;
  std::shared_ptr<IScrollToElementPositionStream> positions_;
  std::shared_ptr<engine::scene::RectTransform> container_;
  engine::rx::Disposable refreshes_;
  engine::rx::SerialDisposable applying_;
};

/// Shows or hides the list's container with each value of the enabled stream.
class InfiniteListEnabledController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<IInfiniteListEnabledStream, ContainerRect>;
  InfiniteListEnabledController(std::shared_ptr<IInfiniteListEnabledStream> enabled,
                                std::shared_ptr<engine::scene::RectTransform> container)
      : enabled_(std::move(enabled)), container_(std::move(container)) {}
  // Reaches further than visibility, since the stages check whether the container is active:
  // hiding it ends a glide and resets the drag's one-second wait, which runs again in full once
  // the list is shown.
  void EnableList(bool enabled) { container_->GetGameObject().SetActive(enabled); }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IInfiniteListEnabledStream> enabled_;
  std::shared_ptr<engine::scene::RectTransform> container_;
};

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
