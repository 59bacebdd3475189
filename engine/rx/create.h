#pragma once
/// Create<T>(subscribe): a source written as a function. `subscribe` gets the
/// observer of one subscription and returns what ends it (a Disposable), or
/// nothing. The observer keeps the grammar: nothing after a terminal
/// notification or after disposal. An exception thrown by `subscribe` becomes
/// the subscription's OnError; one thrown by a downstream handler while
/// `subscribe` emits goes on to the code that subscribed.
///
///   Create([](auto o) { o->OnNext(1); o->OnNext(2); o->OnCompleted(); })  ->  12|

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class CreateSink final : public Sink<T> {
 public:
  using Sink<T>::Sink;
  void OnNext(const T& value) override {
    if (!this->Done()) Pass([&] { this->EmitNext(value); });
  }
  void OnError(std::exception_ptr error) override { Pass([&] { this->EmitError(std::move(error)); }); }
  void OnCompleted() override { Pass([&] { this->EmitCompleted(); }); }

  template <class Fn>
  void Run(const Fn& subscribe, const ObserverPtr<T>& self) {
    if constexpr (std::is_void_v<std::invoke_result_t<const Fn&, ObserverPtr<T>>>) {
      this->GuardOwn([&] { subscribe(self); }, passing_);
    } else {
      Disposable upstream;
      if (this->GuardOwn([&] { upstream = subscribe(self); }, passing_)) this->SetUpstream(std::move(upstream));
    }
  }

 private:
  // Marks an exception thrown downstream, so Run lets it through to the emitter.
  template <class Fn>
  void Pass(Fn&& fn) {
    try {
      fn();
    } catch (...) {
      passing_ = std::current_exception();
      throw;
    }
  }
  std::exception_ptr passing_;
};

}  // namespace detail

template <class T, class Fn>
Observable<T> Create(Fn subscribe) {
  return detail::MakeObservable<T>([subscribe = std::move(subscribe)](ObserverPtr<T> down) {
    auto sink = detail::MakeSink<detail::CreateSink<T>>(std::move(down));
    sink->Run(subscribe, sink);
    return Disposable(sink);
  });
}

}  // namespace engine::rx
