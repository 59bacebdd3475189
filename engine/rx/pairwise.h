#pragma once
/// Pairwise(): each value with the one before it, from the second value on.
///
///   source:      --1--2--3--|
///   Pairwise()   -----a--b--|     a = {1,2}, b = {2,3}

#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T>
class PairwiseSink final : public Sink<T, Pair<T>> {
 public:
  using Sink<T, Pair<T>>::Sink;
  void OnNext(const T& value) override {
    if (this->Done()) return;
    if (!previous_) {
      previous_.emplace(value);
      return;
    }
    Pair<T> pair{*previous_, value};
    *previous_ = value;
    this->EmitNext(pair);
  }

 private:
  std::optional<T> previous_;
};

}  // namespace detail

struct PairwiseOp : detail::OperatorTag {
  template <class T>
  Observable<Pair<T>> operator()(const Observable<T>& source) const {
    return detail::Lift<Pair<T>>(
        source, [](ObserverPtr<Pair<T>> down) { return detail::MakeSink<detail::PairwiseSink<T>>(std::move(down)); });
  }
};

inline PairwiseOp Pairwise() { return {}; }

}  // namespace engine::rx
