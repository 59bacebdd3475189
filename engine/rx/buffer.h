#pragma once
/// Buffer(closing): the source's values gathered into lists, one list each
/// time `closing` gives a value (an empty list when nothing came since the
/// last). When the source completes, the list so far (even empty) and the
/// completion follow at once; when `closing` completes, so does the result,
/// after the list so far. An error of either is the result's error and the
/// gathered values are dropped.
///
///   source:           --1-2-----3--------4-|
///   closing:          -------c-----c--c-----
///   Buffer(closing)   -------a-----b--e----f|   a = {1,2}, b = {3}, e = {}, f = {4}

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/detail/sink.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T, class U>
class BufferSink final : public SinkBase<std::vector<T>> {
 public:
  using SinkBase<std::vector<T>>::SinkBase;

  void Start(const Observable<T>& source, const Observable<U>& closing) {
    auto self = this->template SelfPtr<BufferSink>();
    this->Hold(source_, source.SubscribeObserver(MakeShared<IndexedObserver<BufferSink, T, 0>>(self)));
    if (this->Done()) return;
    this->Hold(closing_, closing.SubscribeObserver(MakeShared<IndexedObserver<BufferSink, U, 1>>(self)));
  }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    if constexpr (I == 0) {
      buffer_.push_back(value);
    } else {
      Flush();
    }
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    buffer_.clear();
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    if (this->Done()) return;
    Flush();
    if (!this->Done()) this->EmitCompleted();
  }

 private:
  void Flush() {
    // A handler may push into the source while the list is out: it starts the next one.
    std::vector<T> full;
    full.swap(buffer_);
    this->EmitNext(full);
  }
  void OnEnd() override {
    source_.Dispose();
    closing_.Dispose();
  }

  std::vector<T> buffer_;
  Disposable source_;
  Disposable closing_;
};

}  // namespace detail

template <class U>
struct BufferOp : detail::OperatorTag {
  Observable<U> closing;

  template <class T>
  Observable<std::vector<T>> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<std::vector<T>>([source, closing = closing](ObserverPtr<std::vector<T>> down) {
      auto sink = detail::MakeSink<detail::BufferSink<T, U>>(std::move(down));
      sink->Start(source, closing);
      return Disposable(sink);
    });
  }
};

template <ObservableLike S>
BufferOp<ValueOf<S>> Buffer(const S& closing) {
  return {{}, closing.AsObservable()};
}

}  // namespace engine::rx
