#pragma once
/// CombineLatest(a, b[, c, d][, f]): whenever any source emits, the latest
/// value of every source (as a tuple, or passed to `f`). Nothing is emitted
/// before every source has a value. Completes when all sources have
/// completed, or at once when one completes without ever emitting.
///
///   a:                 --1-----2--------|
///   b:                 -----x-----y--|
///   CombineLatest(a,b) -----1x-2x-2y----|

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

struct MakeTuple {
  template <class... Ts>
  std::tuple<Ts...> operator()(const Ts&... values) const {
    return std::tuple<Ts...>(values...);
  }
};

template <class R, class F, class... Ts>
class CombineLatestSink final : public SinkBase<R> {
 public:
  static constexpr size_t N = sizeof...(Ts);

  CombineLatestSink(ObserverPtr<R> down, F f) : SinkBase<R>(std::move(down)), f_(std::move(f)) {}

  void Start(const std::tuple<Observable<Ts>...>& sources) { StartEach(sources, std::index_sequence_for<Ts...>{}); }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    auto& slot = std::get<I>(values_);
    if (!slot) ++withValue_;
    slot = value;
    if (withValue_ < N) return;
    auto out = this->Try([&] { return std::apply([&](const auto&... v) { return f_(*v...); }, values_); });
    if (out) this->EmitNext(*out);
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    // Without a value of its own this source can never let anything through.
    if (!std::get<I>(values_) || ++completed_ == N) this->EmitCompleted();
  }

 private:
  template <size_t... I>
  void StartEach(const std::tuple<Observable<Ts>...>& sources, std::index_sequence<I...>) {
    auto self = this->template SelfPtr<CombineLatestSink>();
    (SubscribeOne<I>(std::get<I>(sources), self), ...);
  }
  template <size_t I, class V>
  void SubscribeOne(const Observable<V>& source, const std::shared_ptr<CombineLatestSink>& self) {
    if (this->Done()) return;
    this->Hold(inner_[I], source.SubscribeObserver(MakeShared<IndexedObserver<CombineLatestSink, V, I>>(self)));
  }
  void OnEnd() override {
    for (auto& inner : inner_) inner.Dispose();
  }

  F f_;
  std::tuple<std::optional<Ts>...> values_;
  std::array<Disposable, N> inner_;
  size_t withValue_ = 0;
  size_t completed_ = 0;
};

template <class F, class... Ts>
auto CombineLatestOf(F f, Observable<Ts>... sources) {
  using R = std::decay_t<std::invoke_result_t<const F&, const Ts&...>>;
  return MakeObservable<R>([f = std::move(f), sources = std::make_tuple(std::move(sources)...)](ObserverPtr<R> down) {
    auto sink = detail::MakeSink<CombineLatestSink<R, F, Ts...>>(std::move(down), f);
    sink->Start(sources);
    return Disposable(sink);
  });
}

}  // namespace detail

/// As a tuple of the latest values.
template <ObservableLike... S>
  requires(sizeof...(S) >= 2 && sizeof...(S) <= 4)
auto CombineLatest(const S&... sources) {
  return detail::CombineLatestOf(detail::MakeTuple{}, sources.AsObservable()...);
}

template <ObservableLike A, ObservableLike B, class F>
  requires(!ObservableLike<F>)
auto CombineLatest(const A& a, const B& b, F f) {
  return detail::CombineLatestOf(std::move(f), a.AsObservable(), b.AsObservable());
}

template <ObservableLike A, ObservableLike B, ObservableLike C, class F>
  requires(!ObservableLike<F>)
auto CombineLatest(const A& a, const B& b, const C& c, F f) {
  return detail::CombineLatestOf(std::move(f), a.AsObservable(), b.AsObservable(), c.AsObservable());
}

template <ObservableLike A, ObservableLike B, ObservableLike C, ObservableLike D, class F>
  requires(!ObservableLike<F>)
auto CombineLatest(const A& a, const B& b, const C& c, const D& d, F f) {
  return detail::CombineLatestOf(std::move(f), a.AsObservable(), b.AsObservable(), c.AsObservable(),
                                 d.AsObservable());
}

}  // namespace engine::rx
