/*
 * Each subscription pushes the stored values into a pass-through sink and only then attaches that
 * sink to the source, so a hot source's values from that time are missed.
 */
#pragma once
/// StartWith(a, b, ...): the given values first, then the source.
///
///   source:           --1--2--|
///   StartWith(7, 8)   78--1--2--|

#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

template <class V>
struct StartWithOp : detail::OperatorTag {
  std::vector<V> values;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, values = values](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::PassSink<T>>(std::move(down));
      for (const auto& value : values) {
        // Once the sink has ended, the remaining values are skipped.
        if (sink->Done()) break;
        sink->OnNext(T(value));
      }
      return detail::Attach(sink, source);
    });
  }
};

template <class V, class... Vs>
StartWithOp<std::decay_t<V>> StartWith(V&& first, Vs&&... rest) {
  // The first argument fixes the element type; the braces reject narrowing, so StartWith(1, 2.5)
  // does not compile.
  return {{}, std::vector<std::decay_t<V>>{std::forward<V>(first), std::forward<Vs>(rest)...}};
}

}  // namespace engine::rx
