#pragma once
/// Replay(n) / Replay(): shares a source through a replay subject; a late
/// subscriber first receives the last n values (or all of them), then the live
/// ones. Replay(1) connected at construction is a hot stream that hands its
/// latest value to late subscribers.
///
///   source:            --1--2--3------4--|
///   Replay(1), Connect() at start
///   late subscriber              ^  3-4--|

#include <cstddef>

#include "engine/rx/connectable_observable.h"
#include "engine/rx/replay_subject.h"

namespace engine::rx {

struct ReplayOp : detail::OperatorTag {
  size_t bufferSize = 0;  // 0 keeps every value

  template <class T>
  ConnectableObservable<T> operator()(const Observable<T>& source) const {
    return ConnectableObservable<T>(
        std::make_shared<detail::ConnectableState<T>>(source, std::make_shared<detail::ReplayCore<T>>(bufferSize)));
  }
};

/// Replays every value.
inline ReplayOp Replay() { return {}; }
/// Replays the last `bufferSize` values (at least 1).
inline ReplayOp Replay(size_t bufferSize) { return ReplayOp{{}, bufferSize == 0 ? 1 : bufferSize}; }

}  // namespace engine::rx
