#pragma once
/// SilentStream<T>: an observable of T that never emits, never completes and
/// keeps no observer; what stands in for a feature's signal until the feature
/// exists. A class silent on several signals derives from one per signal.

#include "engine/rx/disposable.h"
#include "foundations/streams/observable_contract.h"

namespace Common {

template <class T>
class SilentStream : public virtual IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T>) override { return {}; }
};

}  // namespace Common
