#pragma once
/// Take(n): the first n values, then completion (Take(0) completes at once).
///
///   source:    --1--2--3--4--|
///   Take(2)    --1--2|

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class TakeSink final : public Sink<T> {
 public:
  TakeSink(ObserverPtr<T> down, size_t count) : Sink<T>(std::move(down)), remaining_(count) {
    if (remaining_ == 0) this->EmitCompleted();
  }
  void OnNext(const T& value) override {
    if (this->Done() || remaining_ == 0) return;
    --remaining_;  // before emitting: a re-entrant value counts against what is left
    this->EmitNext(value);
    if (remaining_ == 0) this->EmitCompleted();
  }

 private:
  size_t remaining_;
};

}  // namespace detail

struct TakeOp : detail::OperatorTag {
  size_t count;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [count = count](ObserverPtr<T> down) {
      return detail::MakeSink<detail::TakeSink<T>>(std::move(down), count);
    });
  }
};

inline TakeOp Take(size_t count) { return {{}, count}; }

}  // namespace engine::rx
