#pragma once
/// Streams their owner pushes: SubjectStream<T> (a class; its subclass
/// declares the observable contract through its own interface, which the
/// inherited Subscribe answers) and SubjectStreamComponent<T> (the same for a
/// scene component, which declares the contract itself). No replay: a
/// subscriber receives the values pushed after it subscribed.
///
/// In development builds every subscription passes through a new labelled
/// trace (stream_label.h); OnNext, OnError and OnCompleted push straight to the
/// subject.

#include <exception>
#include <typeinfo>
#include <utility>

#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "foundations/streams/stream_label.h"

namespace Common {

template <class T>
class SubjectStream : public virtual IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) final {
    return WithDevelopmentTrace(_subject.AsObservable(), typeid(*this)).SubscribeObserver(std::move(observer));
  }
  void OnNext(const T& value) { _subject.OnNext(value); }
  void OnError(std::exception_ptr error) { _subject.OnError(std::move(error)); }
  void OnCompleted() { _subject.OnCompleted(); }

 protected:
  SubjectStream() = default;

 private:
  engine::rx::Subject<T> _subject;
};

/// The scene-component form. The foundations do not depend on the scene layer:
/// a component derives from this and from its engine component class.
template <class T>
class SubjectStreamComponent : public virtual IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) final {
    return WithDevelopmentTrace(subject.AsObservable(), typeid(*this)).SubscribeObserver(std::move(observer));
  }
  void OnNext(const T& value) { subject.OnNext(value); }
  void OnError(std::exception_ptr error) { subject.OnError(std::move(error)); }
  void OnCompleted() { subject.OnCompleted(); }

 protected:
  engine::rx::Subject<T> subject;
};

}  // namespace Common
