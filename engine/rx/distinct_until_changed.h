/*
 * Remembers the last value passed on and compares each new one with it. Every subscription builds
 * its own sink through Lift, so subscribers do not share that memory.
 */
#pragma once
/// DistinctUntilChanged(): drops a value equal (operator==) to the one before it.
///
///   source:                  --1--1--2--2--1--|
///   DistinctUntilChanged()   --1-----2-----1--|

#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class DistinctUntilChangedSink final : public Sink<T> {
 public:
  using Sink<T>::Sink;
  void OnNext(const T& value) override {
    if (this->Done()) return;
    bool same = false;
    // A throwing operator== ends the pipeline with OnError. With no value remembered yet the
    // comparison is skipped, so the first value passes.
    if (!this->Guard([&] { same = last_.has_value() && *last_ == value; })) return;
    if (same) return;
    // Stored before emitting: if handling 2 re-entrantly sends another 2, it is compared with this
    // 2 and dropped.
    last_ = value;
    this->EmitNext(value);
  }

 private:
  std::optional<T> last_;
};

}  // namespace detail

struct DistinctUntilChangedOp : detail::OperatorTag {
  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [](ObserverPtr<T> down) {
      return detail::MakeSink<detail::DistinctUntilChangedSink<T>>(std::move(down));
    });
  }
};

inline DistinctUntilChangedOp DistinctUntilChanged() { return {}; }

}  // namespace engine::rx
