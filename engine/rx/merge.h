#pragma once
/// Merge(a, b, ...): every value of every source as it comes. Sources are
/// subscribed in argument order, so values they emit while being subscribed
/// keep that order. Completes when all have completed; the first error ends it.
///
///   a:           --1-----3--|
///   b:           -----2--------4--|
///   Merge(a, b)  --1--2--3-----4--|

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class MergeSink final : public SinkBase<T> {
 public:
  MergeSink(ObserverPtr<T> down, size_t count) : SinkBase<T>(std::move(down)), inner_(count), active_(count) {}

  void Start(const std::vector<Observable<T>>& sources) {
    if (sources.empty()) {
      this->EmitCompleted();
      return;
    }
    auto self = this->template SelfPtr<MergeSink>();
    for (size_t i = 0; i < sources.size() && !this->Done(); ++i)
      this->Hold(inner_[i], sources[i].SubscribeObserver(MakeShared<IndexObserver<MergeSink, T>>(self, i)));
  }
  void OnInnerNext(size_t, const T& value) {
    if (!this->Done()) this->EmitNext(value);
  }
  void OnInnerError(size_t, std::exception_ptr error) { this->EmitError(std::move(error)); }
  void OnInnerCompleted(size_t) {
    if (--active_ == 0) this->EmitCompleted();
  }

 private:
  void OnEnd() override {
    for (auto& inner : inner_) inner.Dispose();
  }

  std::vector<Disposable> inner_;
  size_t active_;
};

}  // namespace detail

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return detail::MakeObservable<T>([sources = std::move(sources)](ObserverPtr<T> down) {
    auto sink = detail::MakeSink<detail::MergeSink<T>>(std::move(down), sources.size());
    sink->Start(sources);
    return Disposable(sink);
  });
}

template <ObservableLike S, ObservableLike... Rest>
  requires(std::same_as<ValueOf<S>, ValueOf<Rest>> && ...)
Observable<ValueOf<S>> Merge(const S& first, const Rest&... rest) {
  return Merge(std::vector<Observable<ValueOf<S>>>{first.AsObservable(), rest.AsObservable()...});
}

}  // namespace engine::rx
