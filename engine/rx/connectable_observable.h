#pragma once
/// ConnectableObservable<T>: a source shared through a subject. Subscribers
/// attach to the subject; Connect() subscribes the subject to the source once
/// for all of them. Made by Publish (plain subject) and Replay (replay subject).
///
/// Connect() while connected returns another handle on the same connection;
/// disposing any handle ends it: the source is unsubscribed and subscribers
/// hear nothing more (no completion is sent). A later Connect() subscribes
/// the source again through the same subject.

#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

namespace detail {

template <class T>
class ConnectableState : public std::enable_shared_from_this<ConnectableState<T>> {
 public:
  template <class Core>
  ConnectableState(Observable<T> source, std::shared_ptr<Core> subject)
      : source_(std::move(source)), subjectSource_(subject), subjectObserver_(std::move(subject)) {}

  Disposable Subscribe(ObserverPtr<T> observer) { return subjectSource_->Subscribe(std::move(observer)); }
  Observable<T> Output() const { return Observable<T>(subjectSource_); }

  Disposable Connect() {
    if (auto current = connection_.lock()) return Disposable(current);
    auto connection = std::make_shared<Connection>();
    connection->state = this->weak_from_this();
    connection_ = connection;
    // Values the source emits while being subscribed already reach the subject.
    Disposable upstream = source_.SubscribeObserver(subjectObserver_);
    if (connection->disposed) {
      upstream.Dispose();
    } else {
      connection->upstream = std::move(upstream);
    }
    return Disposable(std::move(connection));
  }

 private:
  struct Connection final : IDisposable {
    std::weak_ptr<ConnectableState> state;
    Disposable upstream;
    bool disposed = false;
    void Dispose() override {
      if (disposed) return;
      disposed = true;
      if (auto s = state.lock())
        if (s->connection_.lock().get() == this) s->connection_.reset();
      Disposable up = std::move(upstream);
      up.Dispose();
    }
  };

  Observable<T> source_;
  std::shared_ptr<Source<T>> subjectSource_;
  ObserverPtr<T> subjectObserver_;
  std::weak_ptr<Connection> connection_;
};

}  // namespace detail

template <class T>
class ConnectableObservable : public Subscribable<T, ConnectableObservable<T>> {
 public:
  using ValueType = T;

  explicit ConnectableObservable(std::shared_ptr<detail::ConnectableState<T>> state) : state_(std::move(state)) {}

  /// Subscribes the shared subject to the source (once while connected).
  [[nodiscard]] Disposable Connect() const { return state_->Connect(); }
  /// The subject side: what subscribers attach to.
  Observable<T> AsObservable() const { return state_->Output(); }
  operator Observable<T>() const { return AsObservable(); }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const { return state_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::ConnectableState<T>> state_;
};

}  // namespace engine::rx
