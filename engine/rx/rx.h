#pragma once
/// The reactive layer: observables, subjects, reactive properties, the
/// operators the game uses and schedulers on the frame loop. Include this or
/// the single headers.
///
/// Rules every stream relies on:
/// 1. Synchronous: OnNext reaches each subscriber before it returns, in
///    subscription order. Only operators that say so defer (ObserveOnMainThread,
///    DelayFrame, Delay, Throttle, Sample, Timer, ...).
/// 2. Re-entrant: a handler that pushes into the stream it is handling has that
///    value delivered to every subscriber at once, before the outer call goes on.
/// 3. Grammar: OnNext* then at most one OnError or OnCompleted. OnError ends the
///    pipeline: every operator on the way releases its upstream.
/// 4. Exceptions (routed in detail/sink.h, nowhere else):
///    - thrown by a subscriber's handler: propagates to the code that emitted the
///      value, through every operator and subject on the way, and stops that
///      value's dispatch to later subscribers. The subscription stays.
///    - thrown by an operator's own function (selector, predicate, accumulator,
///      Create's subscribe function): becomes OnError of that pipeline.
///    - OnError reaching a subscriber without an error handler is thrown again,
///      so it also propagates to the emitter.
///    - one that nobody catches reaches the frame loop, which logs it as an
///      exception entry and goes on (timers and per-frame sources do the same
///      per subscriber, see scheduler.h).
/// 5. Disposal: Subscribe returns a move-only Disposable; destroying it ends the
///    subscription. One disposed during a dispatch receives nothing more. Keep
///    them as members or in the owner's CompositeDisposable:
///    `stream.Subscribe(f).AddTo(disposables_)`.
/// 6. Threads: main thread only, except ObserveOnMainThread (fed from any
///    thread), ObserveOn(pool) and SubscribeOn(pool).
/// 7. Time: time- and frame-based operators take the MainThreadScheduler (or its
///    Scaled() / Unscaled() TimeScheduler) as an argument; see scheduler.h.
///
/// Example (a controller's set-up):
///   auto opened = menuState | rx::Where([](const MenuState& s) { return s.IsOpen(); })
///                           | rx::Select([](const MenuState& s) { return s.Current; })
///                           | rx::DistinctUntilChanged();
///   opened.Subscribe([this](MenuType menu) { Show(menu); }).AddTo(disposables_);
///   (opened | rx::Throttle(0.5s, scheduler.Unscaled()))
///       .Subscribe([this](MenuType) { SaveLastMenu(); }).AddTo(disposables_);

#include "engine/rx/amb.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/behavior_subject.h"
#include "engine/rx/buffer.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/concat.h"
#include "engine/rx/connectable_observable.h"
#include "engine/rx/create.h"
#include "engine/rx/debug.h"
#include "engine/rx/delay.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/disposable.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/every_update.h"
#include "engine/rx/first.h"
#include "engine/rx/from_event.h"
#include "engine/rx/merge.h"
#include "engine/rx/observable.h"
#include "engine/rx/observe_on.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/observer.h"
#include "engine/rx/pairwise.h"
#include "engine/rx/publish.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/ref_count.h"
#include "engine/rx/replay.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/sample.h"
#include "engine/rx/scan.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/rx/share.h"
#include "engine/rx/skip.h"
#include "engine/rx/skip_while.h"
#include "engine/rx/start_with.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscribe_on.h"
#include "engine/rx/switch.h"
#include "engine/rx/take.h"
#include "engine/rx/take_until.h"
#include "engine/rx/throttle.h"
#include "engine/rx/throttle_first.h"
#include "engine/rx/timer.h"
#include "engine/rx/types.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "engine/rx/zip.h"
