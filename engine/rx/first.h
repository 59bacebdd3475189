#pragma once
/// First() / First(p): the first value (that `p` accepts), then completion.
/// A source that completes before one fails with EmptySequenceError.
///
///   source:     --1--2--3--|        --|
///   First()     --1|                --#  (EmptySequenceError)

#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

struct AcceptAll {
  template <class T>
  bool operator()(const T&) const {
    return true;
  }
};

template <class T, class P>
class FirstSink final : public Sink<T> {
 public:
  FirstSink(ObserverPtr<T> down, P p) : Sink<T>(std::move(down)), p_(std::move(p)) {}
  void OnNext(const T& value) override {
    if (this->Done() || taken_) return;
    bool accepted = false;
    if (!this->Guard([&] { accepted = static_cast<bool>(p_(value)); })) return;
    if (!accepted) return;
    taken_ = true;  // before emitting: a re-entrant value must not pass too
    this->EmitNext(value);
    this->EmitCompleted();
  }
  void OnCompleted() override {
    if (taken_) return;
    this->EmitError(std::make_exception_ptr(EmptySequenceError("rx: First() on a sequence without a matching value")));
  }

 private:
  P p_;
  bool taken_ = false;
};

}  // namespace detail

template <class P>
struct FirstOp : detail::OperatorTag {
  P predicate;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [p = predicate](ObserverPtr<T> down) {
      return detail::MakeSink<detail::FirstSink<T, P>>(std::move(down), p);
    });
  }
};

inline FirstOp<detail::AcceptAll> First() { return {}; }

template <class P>
FirstOp<std::decay_t<P>> First(P&& predicate) {
  return {{}, std::forward<P>(predicate)};
}

}  // namespace engine::rx
