#pragma once
/// The observable operator functions of the foundations (RxExtensions).
///
///   WhereTrue:   --t--f--t--|  ->  --t-----t--|
///   WhereFalse:  --t--f--t--|  ->  -----f-----|
///   DelayUnscaled / ThrottleUnscaled / ThrottleFirstUnscaled: the reactive
///     layer's Delay / Throttle / ThrottleFirst on unscaled (real) time, so the
///     game's time scale does not stretch them; they deliver on the main thread.
///   AsQuickChainObservable(3, span):  a-b-c-d----e  ->  ----u-u------
///     (b, c, d each within `span` of the one before: units at c and d; the
///     pause before e starts the count again at 1)
///
/// The time-based ones take the main-thread scheduler explicitly, as every
/// time-based operator of the reactive layer does.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/rx/create.h"
#include "engine/rx/delay.h"
#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/throttle.h"
#include "engine/rx/throttle_first.h"
#include "engine/rx/types.h"
#include "engine/rx/where.h"
#include "foundations/streams/do_after_subscribe.h"

namespace Common {

class RxExtensions {
 public:
  RxExtensions() = delete;

  template <engine::rx::ObservableLike S>
  static engine::rx::Observable<bool> WhereTrue(const S& source) {
    return source.AsObservable() | engine::rx::Where([](bool value) { return value; });
  }

  template <engine::rx::ObservableLike S>
  static engine::rx::Observable<bool> WhereFalse(const S& source) {
    return source.AsObservable() | engine::rx::Where([](bool value) { return !value; });
  }

  template <engine::rx::ObservableLike S, class T = engine::rx::ValueOf<S>>
  static engine::rx::Observable<T> DoAfterSubscribe(const S& source, std::function<void()> action) {
    return engine::rx::Observable<T>(
        std::make_shared<DoAfterSubscribeObservable<T>>(source.AsObservable(), std::move(action)));
  }

  template <engine::rx::ObservableLike S, class T = engine::rx::ValueOf<S>>
  static engine::rx::Observable<T> DelayUnscaled(const S& source, engine::rx::Duration timeSpan,
                                                 const engine::rx::MainThreadScheduler& scheduler) {
    return source.AsObservable() | engine::rx::Delay(timeSpan, scheduler.Unscaled());
  }

  template <engine::rx::ObservableLike S, class T = engine::rx::ValueOf<S>>
  static engine::rx::Observable<T> ThrottleUnscaled(const S& source, engine::rx::Duration timeSpan,
                                                    const engine::rx::MainThreadScheduler& scheduler) {
    return source.AsObservable() | engine::rx::Throttle(timeSpan, scheduler.Unscaled());
  }

  template <engine::rx::ObservableLike S, class T = engine::rx::ValueOf<S>>
  static engine::rx::Observable<T> ThrottleFirstUnscaled(const S& source, engine::rx::Duration timeSpan,
                                                         const engine::rx::MainThreadScheduler& scheduler) {
    return source.AsObservable() | engine::rx::ThrottleFirst(timeSpan, scheduler.Unscaled());
  }

  /// A unit at every value that ends a chain of at least `chainLength` values,
  /// each within `timeSpan` of the one before (the first within `timeSpan` of
  /// the subscription counts as the chain's first either way). Intervals are
  /// measured on `clock`.
  template <engine::rx::ObservableLike S, class T = engine::rx::ValueOf<S>>
  static engine::rx::Observable<engine::rx::Unit> AsQuickChainObservable(const S& source, int32_t chainLength,
                                                                         engine::rx::Duration timeSpan,
                                                                         const engine::rx::TimeScheduler& clock) {
    using engine::rx::ObserverPtr;
    using engine::rx::Unit;
    return engine::rx::Create<Unit>([source = source.AsObservable(), chainLength, span = timeSpan.Count(),
                                      clock](const ObserverPtr<Unit>& down) {
      struct Chain {
        double last;
        int32_t count = 0;
      };
      auto chain = std::make_shared<Chain>(Chain{clock.Now()});
      return source.Subscribe(
          [down, chain, chainLength, span, clock](const T&) {
            const double now = clock.Now();
            const double interval = now - chain->last;
            chain->last = now;
            // The tolerance absorbs the rounding of summed frame deltas.
            chain->count = interval <= span + 1e-9 ? chain->count + 1 : 1;
            if (chain->count >= chainLength) down->OnNext(Unit{});
          },
          [down](std::exception_ptr error) { down->OnError(std::move(error)); }, [down] { down->OnCompleted(); });
    });
  }
};

}  // namespace Common
