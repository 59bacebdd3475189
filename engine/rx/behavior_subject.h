#pragma once
/// BehaviorSubject<T>: a subject that holds its latest value and gives it to
/// each new subscriber at once, then the later ones. Every OnNext notifies,
/// equal values included (ReactiveProperty notifies only on change).

#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/detail/observer_list.h"
#include "engine/rx/detail/room.h"

namespace engine::rx {

namespace detail {

template <class T>
class BehaviorCore final : public Source<T>, public Observer<T> {
 public:
  explicit BehaviorCore(T initial) : value_(std::move(initial)) {}

  Disposable Subscribe(ObserverPtr<T> observer) override {
    if (end_.Ended()) {
      end_.Tell(*observer);
      return Disposable();
    }
    // Attached first so a value pushed from inside the first call is not lost;
    // if that call throws, `subscription` ends on the way out.
    Disposable subscription = observers_.Add(observer);
    const T current = value_;
    observer->OnNext(current);
    return subscription;
  }
  void OnNext(const T& value) override {
    if (end_.Ended()) return;
    value_ = value;
    observers_.Next(value);
  }
  void OnError(std::exception_ptr error) override { end_.Error(observers_, std::move(error)); }
  void OnCompleted() override { end_.Complete(observers_); }
  const T& Value() const { return value_; }
  ObserverList<T>& Observers() { return observers_; }

 private:
  T value_;
  ObserverList<T> observers_;
  StreamEnd end_;
};

}  // namespace detail

template <class T>
class BehaviorSubject : public Subscribable<T, BehaviorSubject<T>> {
 public:
  using ValueType = T;

  explicit BehaviorSubject(T initial) : core_(detail::MakeShared<detail::BehaviorCore<T>>(std::move(initial))) {}
  BehaviorSubject(BehaviorSubject&&) noexcept = default;
  BehaviorSubject& operator=(BehaviorSubject&& other) noexcept {
    if (this != &other) {
      detail::ReleaseCore(core_);
      core_ = std::move(other.core_);
    }
    return *this;
  }
  BehaviorSubject(const BehaviorSubject&) = delete;
  BehaviorSubject& operator=(const BehaviorSubject&) = delete;
  ~BehaviorSubject() { detail::ReleaseCore(core_); }

  void OnNext(const T& value) { core_->OnNext(value); }
  void OnError(std::exception_ptr error) { core_->OnError(std::move(error)); }
  void OnCompleted() { core_->OnCompleted(); }
  const T& Value() const { return core_->Value(); }
  bool HasObservers() const { return core_->Observers().Count() > 0; }

  Observable<T> AsObservable() const { return Observable<T>(core_); }
  operator Observable<T>() const { return AsObservable(); }
  ObserverPtr<T> AsObserver() const { return core_; }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::BehaviorCore<T>> core_;
};

}  // namespace engine::rx
