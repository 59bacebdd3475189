#pragma once
/// RefCount(): connects a connectable at its first subscriber and disconnects
/// when the last one leaves; the next subscriber connects it again.
///
///   subscribers:  0 -> 1 (Connect) -> 2 -> 1 -> 0 (disconnect) -> 1 (Connect)

#include <cstddef>
#include <memory>

#include "engine/rx/connectable_observable.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
struct RefCountState {
  explicit RefCountState(ConnectableObservable<T> s) : source(std::move(s)) {}
  ConnectableObservable<T> source;
  size_t count = 0;
  Disposable connection;
};

template <class T>
class RefCountSubscription final : public IDisposable {
 public:
  RefCountSubscription(std::shared_ptr<RefCountState<T>> state, Disposable inner)
      : state_(std::move(state)), inner_(std::move(inner)) {}
  void Dispose() override {
    if (!state_) return;
    auto state = std::move(state_);
    inner_.Dispose();
    if (--state->count == 0) state->connection.Dispose();
  }

 private:
  std::shared_ptr<RefCountState<T>> state_;
  Disposable inner_;
};

}  // namespace detail

struct RefCountOp : detail::OperatorTag {
  template <class T>
  Observable<T> operator()(const ConnectableObservable<T>& source) const {
    auto state = std::make_shared<detail::RefCountState<T>>(source);
    return detail::MakeObservable<T>([state](ObserverPtr<T> observer) {
      // Attached before connecting, so what the source emits on connection reaches it.
      Disposable subscription(std::make_shared<detail::RefCountSubscription<T>>(
          state, state->source.SubscribeObserver(std::move(observer))));
      // Counted before connecting: if connecting throws, `subscription` uncounts on the way out.
      if (++state->count == 1) state->connection = state->source.Connect();
      return subscription;
    });
  }
};

inline RefCountOp RefCount() { return {}; }

}  // namespace engine::rx
