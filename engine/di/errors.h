#pragma once
/// The container's errors. All are programming errors of the wiring, raised as
/// exceptions whose text names the types involved:
///
///   No binding for ns::IButton with id "Menu/Play", required by ns::Menu -> ns::Button
///   Cycle in bindings: ns::A -> ns::B -> ns::A
///   Ambiguous binding: 2 bindings for ns::IFoo, required by ns::Bar

#include <stdexcept>

namespace engine::di {

class ContainerError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A required dependency has no binding that matches (conditions included).
class MissingBindingError : public ContainerError {
 public:
  using ContainerError::ContainerError;
};

/// Building an object needs, through its dependencies, the object itself.
class CycleError : public ContainerError {
 public:
  using ContainerError::ContainerError;
};

/// One object was asked for and several bindings match.
class AmbiguousBindingError : public ContainerError {
 public:
  using ContainerError::ContainerError;
};

/// A binding statement that cannot work (no source, two sources, nothing to decorate,
/// a single bound twice, binding after start...), reported when the container takes it in.
class BindingError : public ContainerError {
 public:
  using ContainerError::ContainerError;
};

}  // namespace engine::di
