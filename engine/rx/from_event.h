#pragma once
/// FromEvent<T>(add, remove): a stream over a callback-style event. On each
/// subscription `add(handler)` registers a handler; disposing calls `remove`
/// with what `add` returned (a connection, an id). When `add` returns nothing,
/// `remove` receives the very handler object `add` received (same address), so
/// an event that keeps handler pointers can find it. The handler takes
/// `const T&`, or nothing for Unit.
///
///   event fires a, b  ->  --a--b--     (until disposed; never completes)

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/types.h"

namespace engine::rx {

template <class T>
using EventHandler = std::conditional_t<std::is_same_v<T, Unit>, std::function<void()>, std::function<void(const T&)>>;

namespace detail {

template <class T, class Remove, class Key>
class EventRegistration final : public IDisposable {
 public:
  EventRegistration(std::shared_ptr<PassSink<T>> sink, Remove remove) : sink_(sink), remove_(std::move(remove)) {
    if constexpr (std::is_same_v<T, Unit>) {
      handler_ = [sink] { sink->OnNext(Unit{}); };
    } else {
      handler_ = [sink](const T& value) { sink->OnNext(value); };
    }
  }
  const EventHandler<T>& Handler() const { return handler_; }
  void SetKey(Key key) { key_.emplace(std::move(key)); }

  void Dispose() override {
    if (removed_) return;
    removed_ = true;
    sink_->Dispose();
    if constexpr (std::is_same_v<Key, void*>) {
      remove_(handler_);
    } else {
      if (key_) remove_(*key_);
    }
  }

 private:
  std::shared_ptr<PassSink<T>> sink_;
  Remove remove_;
  EventHandler<T> handler_;
  std::optional<Key> key_;
  bool removed_ = false;
};

}  // namespace detail

template <class T, class Add, class Remove>
Observable<T> FromEvent(Add add, Remove remove) {
  using AddResult = std::invoke_result_t<const Add&, const EventHandler<T>&>;
  using Key = std::conditional_t<std::is_void_v<AddResult>, void*, AddResult>;
  return detail::MakeObservable<T>([add = std::move(add), remove = std::move(remove)](ObserverPtr<T> down) {
    auto sink = detail::MakeSink<detail::PassSink<T>>(std::move(down));
    auto registration = std::make_shared<detail::EventRegistration<T, Remove, Key>>(sink, remove);
    if constexpr (std::is_void_v<AddResult>) {
      add(registration->Handler());
    } else {
      registration->SetKey(add(registration->Handler()));
    }
    return Disposable(std::move(registration));
  });
}

}  // namespace engine::rx
