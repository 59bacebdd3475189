#pragma once
/// Amb(a, b, ...): the first source to say anything (a value, an error or its
/// completion) wins; the others are unsubscribed and only the winner goes on.
/// Sources are subscribed in argument order; one that emits while being
/// subscribed wins before the next is subscribed.
///
///   a:          -------1--2--|
///   b:          ----x-----y-----z--|
///   Amb(a, b)   ----x-----y-----z--|

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class AmbSink final : public SinkBase<T> {
 public:
  AmbSink(ObserverPtr<T> down, size_t count) : SinkBase<T>(std::move(down)), inner_(count) {}

  void Start(const std::vector<Observable<T>>& sources) {
    if (sources.empty()) {
      this->EmitCompleted();
      return;
    }
    auto self = this->template SelfPtr<AmbSink>();
    for (size_t i = 0; i < sources.size() && !this->Done(); ++i) {
      if (winner_ != kNone) break;
      this->Hold(inner_[i], sources[i].SubscribeObserver(MakeShared<IndexObserver<AmbSink, T>>(self, i)));
    }
    if (winner_ != kNone) DropLosers();
  }
  void OnInnerNext(size_t index, const T& value) {
    if (this->Done() || !Wins(index)) return;
    this->EmitNext(value);
  }
  void OnInnerError(size_t index, std::exception_ptr error) {
    if (Wins(index)) this->EmitError(std::move(error));
  }
  void OnInnerCompleted(size_t index) {
    if (Wins(index)) this->EmitCompleted();
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  bool Wins(size_t index) {
    if (winner_ == kNone) {
      winner_ = index;
      DropLosers();
    }
    return winner_ == index;
  }
  void DropLosers() {
    for (size_t i = 0; i < inner_.size(); ++i)
      if (i != winner_) inner_[i].Dispose();
  }
  void OnEnd() override {
    for (auto& inner : inner_) inner.Dispose();
  }

  std::vector<Disposable> inner_;
  size_t winner_ = kNone;
};

}  // namespace detail

template <class T>
Observable<T> Amb(std::vector<Observable<T>> sources) {
  return detail::MakeObservable<T>([sources = std::move(sources)](ObserverPtr<T> down) {
    auto sink = detail::MakeSink<detail::AmbSink<T>>(std::move(down), sources.size());
    sink->Start(sources);
    return Disposable(sink);
  });
}

template <ObservableLike S, ObservableLike... Rest>
  requires(std::same_as<ValueOf<S>, ValueOf<Rest>> && ...)
Observable<ValueOf<S>> Amb(const S& first, const Rest&... rest) {
  return Amb(std::vector<Observable<ValueOf<S>>>{first.AsObservable(), rest.AsObservable()...});
}

}  // namespace engine::rx
