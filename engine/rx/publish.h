#pragma once
/// Publish(): shares a source through a plain subject; a subscriber sees the
/// values emitted after it subscribed, while connected.
///
///   source:          --1--2--3--4--|
///   Connect()          ^
///   subscriber A       ^            --2--3--4--|
///   subscriber B              ^     --------4--|

#include "engine/rx/connectable_observable.h"
#include "engine/rx/subject.h"

namespace engine::rx {

struct PublishOp : detail::OperatorTag {
  template <class T>
  ConnectableObservable<T> operator()(const Observable<T>& source) const {
    return ConnectableObservable<T>(
        std::make_shared<detail::ConnectableState<T>>(source, std::make_shared<detail::SubjectCore<T>>()));
  }
};

inline PublishOp Publish() { return {}; }

}  // namespace engine::rx
