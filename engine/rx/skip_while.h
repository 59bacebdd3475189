/*
 * Holds values back with a one-way flag in the sink: the predicate runs until its first refusal
 * and is not consulted again.
 */
#pragma once
/// SkipWhile(p): drops values while `p` accepts them; from the first one it
/// refuses, everything passes.
///
///   source:            --1--2--5--1--|
///   SkipWhile(x < 3)   --------5--1--|

#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class P>
class SkipWhileSink final : public Sink<T> {
 public:
  SkipWhileSink(ObserverPtr<T> down, P p) : Sink<T>(std::move(down)), p_(std::move(p)) {}
  void OnNext(const T& value) override {
    if (this->Done()) return;
    if (!passing_) {
      bool skip = false;
      // False means the predicate threw: the value is dropped, and `skip` must not be relied on.
      if (!this->Guard([&] { skip = static_cast<bool>(p_(value)); })) return;
      if (skip) return;
      // Set before emitting, so a value pushed re-entrantly by the handler passes untested. With x
      // < 3 and 1, 2, 5, 1, the flag turns at 5 and the last 1 passes.
      passing_ = true;
    }
    this->EmitNext(value);
  }

 private:
  P p_;
  bool passing_ = false;
};

}  // namespace detail

template <class P>
struct SkipWhileOp : detail::OperatorTag {
  P predicate;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [p = predicate](ObserverPtr<T> down) {
      return detail::MakeSink<detail::SkipWhileSink<T, P>>(std::move(down), p);
    });
  }
};

template <class P>
SkipWhileOp<std::decay_t<P>> SkipWhile(P&& predicate) {
  return {{}, std::forward<P>(predicate)};
}

}  // namespace engine::rx
