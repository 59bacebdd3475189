#pragma once
/// ReplaySubject<T>: a subject that keeps the values it was pushed (all of
/// them, or the last n) and replays them to each new subscriber before the
/// live ones. An ended replay subject replays, then tells how it ended.

#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/detail/observer_list.h"
#include "engine/rx/detail/room.h"
#include "engine/rx/detail/ring_queue.h"

namespace engine::rx {

namespace detail {

template <class T>
class ReplayCore final : public Source<T>, public Observer<T> {
 public:
  /// `limit` 0 keeps every value.
  explicit ReplayCore(size_t limit) : limit_(limit) {}

  Disposable Subscribe(ObserverPtr<T> observer) override {
    // A copy: a handler may push into the subject while it is being replayed to.
    std::vector<T> snapshot;
    snapshot.reserve(buffer_.Size());
    for (size_t i = 0; i < buffer_.Size(); ++i) snapshot.push_back(buffer_.At(i));
    if (end_.Ended()) {
      for (const auto& value : snapshot) observer->OnNext(value);
      end_.Tell(*observer);
      return Disposable();
    }
    Disposable subscription = observers_.Add(observer);
    for (const auto& value : snapshot) observer->OnNext(value);
    return subscription;
  }
  void OnNext(const T& value) override {
    if (end_.Ended()) return;
    if (limit_ != 0 && buffer_.Size() == limit_) buffer_.PopFront();
    buffer_.PushBack(value);
    observers_.Next(value);
  }
  void OnError(std::exception_ptr error) override { end_.Error(observers_, std::move(error)); }
  void OnCompleted() override { end_.Complete(observers_); }
  ObserverList<T>& Observers() { return observers_; }
  size_t BufferedCount() const { return buffer_.Size(); }

 private:
  size_t limit_;
  RingQueue<T> buffer_;
  ObserverList<T> observers_;
  StreamEnd end_;
};

}  // namespace detail

template <class T>
class ReplaySubject : public Subscribable<T, ReplaySubject<T>> {
 public:
  using ValueType = T;

  /// Keeps every value.
  ReplaySubject() : ReplaySubject(0) {}
  /// Keeps the last `bufferSize` values (0 keeps every value).
  explicit ReplaySubject(size_t bufferSize) : core_(detail::MakeShared<detail::ReplayCore<T>>(bufferSize)) {}
  ReplaySubject(ReplaySubject&&) noexcept = default;
  ReplaySubject& operator=(ReplaySubject&& other) noexcept {
    if (this != &other) {
      detail::ReleaseCore(core_);
      core_ = std::move(other.core_);
    }
    return *this;
  }
  ReplaySubject(const ReplaySubject&) = delete;
  ReplaySubject& operator=(const ReplaySubject&) = delete;
  ~ReplaySubject() { detail::ReleaseCore(core_); }

  void OnNext(const T& value) { core_->OnNext(value); }
  void OnError(std::exception_ptr error) { core_->OnError(std::move(error)); }
  void OnCompleted() { core_->OnCompleted(); }
  bool HasObservers() const { return core_->Observers().Count() > 0; }

  Observable<T> AsObservable() const { return Observable<T>(core_); }
  operator Observable<T>() const { return AsObservable(); }
  ObserverPtr<T> AsObserver() const { return core_; }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::ReplayCore<T>> core_;
};

}  // namespace engine::rx
