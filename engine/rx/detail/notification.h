/*
 * Packs one observer call into a value that can wait in a queue and be replayed later by
 * DeliverTo.
 */
#pragma once
/// A notification kept for later delivery (the queues of ObserveOn*).

#include <exception>
#include <optional>
#include <utility>

#include "engine/rx/observer.h"

namespace engine::rx::detail {

template <class T>
struct Notification {
  enum class Kind { Next, Error, Completed };
  Kind kind = Kind::Completed;
  // Filled for Next and empty for the other kinds. DeliverTo dereferences it without a check, so
  // build notifications through the factories below.
  std::optional<T> value;
  std::exception_ptr error;

  static Notification Next(const T& v) { return {Kind::Next, v, nullptr}; }
  static Notification Error(std::exception_ptr e) { return {Kind::Error, std::nullopt, std::move(e)}; }
  static Notification Completed() { return {Kind::Completed, std::nullopt, nullptr}; }

  bool Terminal() const { return kind != Kind::Next; }
  void DeliverTo(Observer<T>& observer) const {
    switch (kind) {
      case Kind::Next: observer.OnNext(*value); break;
      case Kind::Error: observer.OnError(error); break;
      case Kind::Completed: observer.OnCompleted(); break;
    }
  }
};

}  // namespace engine::rx::detail
