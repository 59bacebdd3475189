#pragma once
/// ReactiveProperty<T>: a value that streams its changes, and its read-only
/// view IReadOnlyReactiveProperty<T>. A new subscriber receives the current
/// value at once; later subscribers hear a new value only when it differs
/// from the held one (operator==), unless forced.
///
/// Re-entrancy: a handler that sets the property while it notifies gets the
/// new value delivered to everyone at once. The older value is then not
/// delivered further: a subscriber that had not heard it yet already heard the
/// newer one, so each subscriber's last value is the property's value.

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/detail/observer_list.h"
#include "engine/rx/detail/room.h"

namespace engine::rx {

/// The view of a property that its owner hands out: read and observe, not set.
template <class T>
class IReadOnlyReactiveProperty : public Subscribable<T, IReadOnlyReactiveProperty<T>> {
 public:
  using ValueType = T;
  virtual ~IReadOnlyReactiveProperty() = default;
  virtual const T& Value() const = 0;
  virtual Observable<T> AsObservable() const = 0;
  operator Observable<T>() const { return AsObservable(); }
  virtual Disposable SubscribeObserver(ObserverPtr<T> observer) const = 0;
};

namespace detail {

template <class T>
class PropertyCore final : public Source<T> {
 public:
  explicit PropertyCore(T initial) : value_(std::move(initial)) {}

  Disposable Subscribe(ObserverPtr<T> observer) override {
    Disposable subscription = observers_.Add(observer);
    const T current = value_;
    observer->OnNext(current);
    return subscription;
  }
  void Set(const T& value, bool force) {
    if (!force && value_ == value) return;
    value_ = value;
    Notify();
  }
  void SetWithoutNotify(const T& value) {
    value_ = value;
  }
  const T& Value() const { return value_; }
  ObserverList<T>& Observers() { return observers_; }

 private:
  void Notify() {
    const uint64_t mine = ++version_;
    // A copy: handlers may set the property while holding the reference they got.
    const T current = value_;
    observers_.ForEach([&](Observer<T>& observer) {
      if (version_ != mine) return false;  // superseded by a newer value
      observer.OnNext(current);
      return true;
    });
  }

  T value_;
  uint64_t version_ = 0;
  ObserverList<T> observers_;
};

}  // namespace detail

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty()
    requires std::default_initializable<T>
      : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : core_(detail::MakeShared<detail::PropertyCore<T>>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  /// Subscribers stay attached and hear nothing more.
  ~ReactiveProperty() override { detail::ReleaseCore(core_); }

  const T& Value() const override { return core_->Value(); }
  /// Stores `value`; notifies when it differs from the held value.
  void SetValue(const T& value) { core_->Set(value, false); }
  /// Stores `value` and notifies, equal or not.
  void SetValueAndForceNotify(const T& value) { core_->Set(value, true); }
  /// Stores `value` without telling anyone; the next SetValue compares with it.
  void SetValueWithoutNotify(const T& value) { core_->SetWithoutNotify(value); }
  bool HasObservers() const { return core_->Observers().Count() > 0; }

  Observable<T> AsObservable() const override { return Observable<T>(core_); }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const override { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::PropertyCore<T>> core_;
};

}  // namespace engine::rx
