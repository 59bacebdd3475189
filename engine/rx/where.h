#pragma once
/// Where(p): the values that `p` accepts.
///
///   source:       --1--2--3--4--|
///   Where(even)   -----2-----4--|
///
/// An exception thrown by `p` ends the stream with that error.

#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class P>
class WhereSink final : public Sink<T> {
 public:
  WhereSink(ObserverPtr<T> down, P p) : Sink<T>(std::move(down)), p_(std::move(p)) {}
  void OnNext(const T& value) override {
    if (this->Done()) return;
    bool pass = false;
    if (!this->Guard([&] { pass = static_cast<bool>(p_(value)); })) return;
    if (pass) this->EmitNext(value);
  }

 private:
  P p_;
};

}  // namespace detail

template <class P>
struct WhereOp : detail::OperatorTag {
  P predicate;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [p = predicate](ObserverPtr<T> down) {
      return detail::MakeSink<detail::WhereSink<T, P>>(std::move(down), p);
    });
  }
};

template <class P>
WhereOp<std::decay_t<P>> Where(P&& predicate) {
  return {{}, std::forward<P>(predicate)};
}

}  // namespace engine::rx
