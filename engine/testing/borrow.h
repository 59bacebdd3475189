#pragma once
/// Borrow: a shared pointer to an object the test keeps alive.

#include <memory>

namespace engine::testing {

/// A shared pointer to an object the caller keeps alive, for a service that
/// takes its collaborators shared. Warning: it does not own; the object must
/// outlive whatever holds the pointer.
template <typename T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace engine::testing
