#pragma once
/// Concat(a, b, ...): each source in turn, the next one subscribed when the
/// previous completed. The first error ends it.
///
///   a:             --1--2|
///   b:                    --3--|   (subscribed when a completes)
///   Concat(a, b)   --1--2----3--|

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class ConcatSink final : public SinkBase<T> {
 public:
  ConcatSink(ObserverPtr<T> down, std::vector<Observable<T>> sources)
      : SinkBase<T>(std::move(down)), sources_(std::move(sources)) {}

  /// Subscribes the next source; a source that completes while being
  /// subscribed moves on in this loop rather than by recursion.
  void SubscribeNext() {
    if (subscribing_) {
      again_ = true;
      return;
    }
    subscribing_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{subscribing_};
    auto self = this->template SelfPtr<ConcatSink>();
    do {
      again_ = false;
      if (this->Done()) return;
      if (next_ == sources_.size()) {
        this->EmitCompleted();
        return;
      }
      const size_t index = next_++;
      this->Hold(current_, sources_[index].SubscribeObserver(MakeShared<IndexObserver<ConcatSink, T>>(self, index)));
    } while (again_);
  }
  void OnInnerNext(size_t index, const T& value) {
    if (!this->Done() && index + 1 == next_) this->EmitNext(value);
  }
  void OnInnerError(size_t, std::exception_ptr error) { this->EmitError(std::move(error)); }
  void OnInnerCompleted(size_t index) {
    if (index + 1 == next_) SubscribeNext();
  }

 private:
  void OnEnd() override { current_.Dispose(); }

  std::vector<Observable<T>> sources_;
  size_t next_ = 0;
  Disposable current_;
  bool subscribing_ = false;
  bool again_ = false;
};

}  // namespace detail

template <class T>
Observable<T> Concat(std::vector<Observable<T>> sources) {
  return detail::MakeObservable<T>([sources = std::move(sources)](ObserverPtr<T> down) {
    auto sink = detail::MakeSink<detail::ConcatSink<T>>(std::move(down), sources);
    sink->SubscribeNext();
    return Disposable(sink);
  });
}

template <ObservableLike S, ObservableLike... Rest>
  requires(std::same_as<ValueOf<S>, ValueOf<Rest>> && ...)
Observable<ValueOf<S>> Concat(const S& first, const Rest&... rest) {
  return Concat(std::vector<Observable<ValueOf<S>>>{first.AsObservable(), rest.AsObservable()...});
}

}  // namespace engine::rx
