#pragma once
/// Taking part in the container's validation: the base of scene components
/// that are validated (ValidatableComponent), the validator the composition
/// root binds last (through ValidatableComponentInstaller), and the marker
/// IgnoreValidation.

#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"

namespace Common {

/// The base of the scene components (exposers) that the validation covers. The
/// foundations do not depend on the scene layer, so an exposer derives from
/// this and from its engine component class.
class ValidatableComponent {
 public:
  virtual ~ValidatableComponent() = default;
};

/// The container's validatable contract, answered by doing nothing.
class ValidatableComponentValidator : public engine::di::IValidatable {
 public:
  void Validate() override {}
};

/// Binds ValidatableComponentValidator to itself, one instance created at once.
class ValidatableComponentInstaller : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// Marks a class that validation is to skip (a C++ type has no attributes of
/// this kind: a class names it, e.g. `using Validation = IgnoreValidation;`).
/// Nothing carries it.
struct IgnoreValidation {};

}  // namespace Common
