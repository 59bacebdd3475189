#pragma once
/// AbstractBasicStream<T>: the cold stream base. Describe() runs once, at the
/// first subscription; every subscriber then subscribes to the described
/// observable directly, so a cold source runs once per subscriber. Nothing is
/// shared, initialised or disposed. An exception from Describe() reaches the
/// caller and nothing is kept.

#include <optional>
#include <utility>

#include "engine/rx/observable.h"
#include "foundations/streams/observable_contract.h"

namespace Common {

template <class T>
class AbstractBasicStream : public virtual IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) final {
    if (!stream) stream = Describe();
    return stream.SubscribeObserver(std::move(observer));
  }

 protected:
  AbstractBasicStream() = default;
  virtual engine::rx::Observable<T> Describe() = 0;

 private:
  engine::rx::Observable<T> stream;  // empty until the first subscription
};

}  // namespace Common
