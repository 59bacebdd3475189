/*
 * Matches values from several sources by position, with one queue per source. ZipOf wraps the
 * sources in an observable that makes a ZipSink for a subscriber and subscribes it to the sources
 * from left to right. An incoming value is queued under its source's index, then Drain takes one
 * value from the front of each queue per result. The end depends on the completion flags and the
 * queues together, so it is tested both when a source completes and after a result is emitted.
 */
#pragma once
/// Zip(a, b[, c, d][, f]): the n-th values of every source together (as a
/// tuple, or passed to `f`). Values wait in order until each source has given
/// its n-th. Completes when a completed source has nothing left waiting.
///
///   a:          --1--2-----3--|
///   b:          -----x--y-----z--|
///   Zip(a, b)   -----1x-2y----3z|

#include <array>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/rx/combine_latest.h"
#include "engine/rx/detail/ring_queue.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class R, class F, class... Ts>
class ZipSink final : public SinkBase<R> {
 public:
  static constexpr size_t N = sizeof...(Ts);

  ZipSink(ObserverPtr<R> down, F f) : SinkBase<R>(std::move(down)), f_(std::move(f)) {}

  void Start(const std::tuple<Observable<Ts>...>& sources) { StartEach(sources, std::index_sequence_for<Ts...>{}); }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    std::get<I>(queues_).PushBack(value);
    // If a gives 1 and 2 before b gives x, the first two calls emit nothing, as b's queue is
    // empty. The x then releases (1, x) and the 2 stays queued.
    Drain(std::index_sequence_for<Ts...>{});
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    // Set before the queue is tested, because with values still waiting the stream goes on and
    // Drain needs the flag to end it later.
    completed_[I] = true;
    if (std::get<I>(queues_).Empty()) this->EmitCompleted();
  }

 private:
  template <size_t... I>
  void Drain(std::index_sequence<I...>) {
    while (!this->Done() && (!std::get<I>(queues_).Empty() && ...)) {
      auto out = this->Try([&] { return f_(std::get<I>(queues_).Front()...); });
      (std::get<I>(queues_).PopFront(), ...);
      if (!out) return;
      // The fronts used for this result have already left the queues, so an observer that pushes
      // into a source during this call starts a nested Drain on the next values, not on the same
      // ones.
      this->EmitNext(*out);
      // The result may have used the last value of a source that completed earlier. If a completed
      // with 3 waiting, b's z gives (3, z) and the stream ends here, as a fourth result is
      // impossible.
      if (((completed_[I] && std::get<I>(queues_).Empty()) || ...)) this->EmitCompleted();
    }
  }
  template <size_t... I>
  void StartEach(const std::tuple<Observable<Ts>...>& sources, std::index_sequence<I...>) {
    auto self = this->template SelfPtr<ZipSink>();
    (SubscribeOne<I>(std::get<I>(sources), self), ...);
  }
  template <size_t I, class V>
  void SubscribeOne(const Observable<V>& source, const std::shared_ptr<ZipSink>& self) {
    // A source can end the stream while it is being subscribed, for instance by completing without
    // a value; the sources after it are then not subscribed.
    if (this->Done()) return;
    this->Hold(inner_[I], source.SubscribeObserver(MakeShared<IndexedObserver<ZipSink, V, I>>(self)));
  }
  void OnEnd() override {
    for (auto& inner : inner_) inner.Dispose();
    // Values that found no partners are released now and not kept until the sink itself is
    // destroyed.
    std::apply([](auto&... queue) { (queue.Clear(), ...); }, queues_);
  }

  F f_;
  std::tuple<RingQueue<Ts>...> queues_;
  std::array<bool, N> completed_{};
  std::array<Disposable, N> inner_;
};

// The sources and f are stored in the observable, and f is copied into a new sink for a
// subscriber, so subscribers do not share queues or progress.
template <class F, class... Ts>
auto ZipOf(F f, Observable<Ts>... sources) {
  using R = std::decay_t<std::invoke_result_t<const F&, const Ts&...>>;
  return MakeObservable<R>([f = std::move(f), sources = std::make_tuple(std::move(sources)...)](ObserverPtr<R> down) {
    auto sink = detail::MakeSink<ZipSink<R, F, Ts...>>(std::move(down), f);
    sink->Start(sources);
    return Disposable(sink);
  });
}

}  // namespace detail

template <ObservableLike... S>
  requires(sizeof...(S) >= 2 && sizeof...(S) <= 4)
auto Zip(const S&... sources) {
  return detail::ZipOf(detail::MakeTuple{}, sources.AsObservable()...);
}

// Zip(a, b, c) with three streams would also fit this signature, with c taken as F. The constraint
// leaves that call to the tuple overload; the two overloads below need it for the same reason.
template <ObservableLike A, ObservableLike B, class F>
  requires(!ObservableLike<F>)
auto Zip(const A& a, const B& b, F f) {
  return detail::ZipOf(std::move(f), a.AsObservable(), b.AsObservable());
}

template <ObservableLike A, ObservableLike B, ObservableLike C, class F>
  requires(!ObservableLike<F>)
auto Zip(const A& a, const B& b, const C& c, F f) {
  return detail::ZipOf(std::move(f), a.AsObservable(), b.AsObservable(), c.AsObservable());
}

template <ObservableLike A, ObservableLike B, ObservableLike C, ObservableLike D, class F>
  requires(!ObservableLike<F>)
auto Zip(const A& a, const B& b, const C& c, const D& d, F f) {
  return detail::ZipOf(std::move(f), a.AsObservable(), b.AsObservable(), c.AsObservable(), d.AsObservable());
}

}  // namespace engine::rx
