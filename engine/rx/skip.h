/*
 * Drops leading values by counting down in the sink that stands between source and subscriber.
 */
#pragma once
/// Skip(n): drops the first n values.
///
///   source:    --1--2--3--4--|
///   Skip(2)    --------3--4--|

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class SkipSink final : public Sink<T> {
 public:
  SkipSink(ObserverPtr<T> down, size_t count) : Sink<T>(std::move(down)), remaining_(count) {}
  void OnNext(const T& value) override {
    if (this->Done()) return;
    // The counter drops before the return and stops at 0, so it cannot wrap; Skip(0) passes the
    // first value at once.
    if (remaining_ > 0) {
      --remaining_;
      return;
    }
    this->EmitNext(value);
  }

 private:
  size_t remaining_;
};

}  // namespace detail

struct SkipOp : detail::OperatorTag {
  size_t count;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    // The count is copied into the factory, and each sink it makes counts down on its own.
    return detail::Lift<T>(source, [count = count](ObserverPtr<T> down) {
      return detail::MakeSink<detail::SkipSink<T>>(std::move(down), count);
    });
  }
};

inline SkipOp Skip(size_t count) { return {{}, count}; }

}  // namespace engine::rx
