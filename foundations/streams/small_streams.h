#pragma once
/// The library's smaller stream classes, which no class of the game derives
/// from: each is handed its observable by its subclass (SetObservable) and
/// offers Subscribe without declaring the observable contract.
/// - SharedStream<T>: shared with a reference count — the first subscriber
///   connects the source, the last one to leave disconnects it, the next one
///   connects it again.
/// - SimpleStream<T>: the observable as it is.
/// - RepeatableStream<T>: the first subscription replays the observable with a
///   buffer of one and connects it for the life of the object; later
///   subscribers get the last value at once.
/// In development builds each observable passes through the labelled trace
/// (stream_label.h).

#include <optional>
#include <typeinfo>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/replay.h"
#include "engine/rx/share.h"
#include "foundations/streams/observable_contract.h"
#include "foundations/streams/stream_label.h"

namespace Common {

template <class T>
class SharedStream : public detail::SubscribeOverloads<T, SharedStream<T>> {
 public:
  virtual ~SharedStream() = default;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) {
    return _observable.SubscribeObserver(std::move(observer));
  }

 protected:
  SharedStream() = default;
  void SetObservable(const engine::rx::Observable<T>& observable) {
    _observable = WithDevelopmentTrace(observable, typeid(*this)) | engine::rx::Share();
  }

 private:
  engine::rx::Observable<T> _observable;
};

template <class T>
class SimpleStream : public detail::SubscribeOverloads<T, SimpleStream<T>> {
 public:
  virtual ~SimpleStream() = default;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) {
    return _observable.SubscribeObserver(std::move(observer));
  }

 protected:
  void SetObservable(const engine::rx::Observable<T>& observable) {
    _observable = WithDevelopmentTrace(observable, typeid(*this));
  }

 private:
  engine::rx::Observable<T> _observable;
};

template <class T>
class RepeatableStream : public detail::SubscribeOverloads<T, RepeatableStream<T>> {
 public:
  virtual ~RepeatableStream() = default;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) {
    if (!_observable) {
      auto replayed = _initialStream | engine::rx::Replay(1);
      _observable = replayed.AsObservable();
      _disposable.Add(replayed.Connect());
    }
    return _observable.SubscribeObserver(std::move(observer));
  }

 protected:
  void SetObservable(const engine::rx::Observable<T>& observable) {
    _initialStream = WithDevelopmentTrace(observable, typeid(*this));
  }

 private:
  engine::rx::CompositeDisposable _disposable;  // the connection, ended with the object
  engine::rx::Observable<T> _initialStream;
  engine::rx::Observable<T> _observable;
};

}  // namespace Common
