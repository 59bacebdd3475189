#pragma once
/// Select(f): each value mapped by `f`.
///
///   source:     --1--2--3--|
///   Select(x*2) --2--4--6--|
///
/// An exception thrown by `f` ends the stream with that error.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class U, class F>
class SelectSink final : public Sink<T, U> {
 public:
  SelectSink(ObserverPtr<U> down, F f) : Sink<T, U>(std::move(down)), f_(std::move(f)) {}
  void OnNext(const T& value) override {
    if (this->Done()) return;
    if (auto out = this->Try([&] { return f_(value); })) this->EmitNext(*out);
  }

 private:
  F f_;
};

}  // namespace detail

template <class F>
struct SelectOp : detail::OperatorTag {
  F selector;

  template <class T>
  auto operator()(const Observable<T>& source) const {
    using U = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    return detail::Lift<U>(source, [f = selector](ObserverPtr<U> down) {
      return detail::MakeSink<detail::SelectSink<T, U, F>>(std::move(down), f);
    });
  }
};

template <class F>
SelectOp<std::decay_t<F>> Select(F&& selector) {
  return {{}, std::forward<F>(selector)};
}

}  // namespace engine::rx
