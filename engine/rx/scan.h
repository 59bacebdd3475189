#pragma once
/// Scan(seed, f) / Scan(f): the running accumulation, emitted at each value.
/// Without a seed the first value is the start and passes unchanged.
///
///   source:           --1--2--3--|
///   Scan(0, a+x)      --1--3--6--|
///   Scan(a+x)         --1--3--6--|
///
/// An exception thrown by `f` ends the stream with that error.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class Acc, class F>
class ScanSink final : public Sink<T, Acc> {
 public:
  ScanSink(ObserverPtr<Acc> down, std::optional<Acc> seed, F f)
      : Sink<T, Acc>(std::move(down)), acc_(std::move(seed)), f_(std::move(f)) {}
  void OnNext(const T& value) override {
    if (this->Done()) return;
    if (!acc_) {
      acc_.emplace(value);
    } else {
      auto next = this->Try([&] { return static_cast<Acc>(f_(static_cast<const Acc&>(*acc_), value)); });
      if (!next) return;
      *acc_ = std::move(*next);
    }
    // A copy: a re-entrant value may move the accumulator on while this one is handled.
    const Acc out = *acc_;
    this->EmitNext(out);
  }

 private:
  std::optional<Acc> acc_;
  F f_;
};

}  // namespace detail

template <class Seed, class F>
struct ScanOp : detail::OperatorTag {
  Seed seed;
  F f;

  template <class T>
  Observable<Seed> operator()(const Observable<T>& source) const {
    return detail::Lift<Seed>(source, [seed = seed, f = f](ObserverPtr<Seed> down) {
      return detail::MakeSink<detail::ScanSink<T, Seed, F>>(std::move(down), seed, f);
    });
  }
};

template <class F>
struct ScanUnseededOp : detail::OperatorTag {
  F f;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [f = f](ObserverPtr<T> down) {
      return detail::MakeSink<detail::ScanSink<T, T, F>>(std::move(down), std::nullopt, f);
    });
  }
};

/// Starts from `seed`.
template <class Seed, class F>
ScanOp<std::decay_t<Seed>, std::decay_t<F>> Scan(Seed&& seed, F&& f) {
  return {{}, std::forward<Seed>(seed), std::forward<F>(f)};
}

/// Starts from the first value.
template <class F>
ScanUnseededOp<std::decay_t<F>> Scan(F&& f) {
  return {{}, std::forward<F>(f)};
}

}  // namespace engine::rx
