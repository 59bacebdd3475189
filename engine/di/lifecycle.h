#pragma once
/// The contracts through which the container starts, ends and checks the objects it holds.
///
/// Only bindings of these contracts count: `BindInterfacesTo` adds them by itself
/// when the class derives from them, a plain `Bind<IFoo>().To<Foo>()` does not.

namespace engine::di {

/// Called once by the container after every binding exists and the non-lazy singles are made.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

/// Called once by the container at teardown, in the reverse of the initialisation order.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

/// Called by `Container::Validate`; throws (any std::exception) to report a fault.
/// Warning: the validation pass creates these objects, so they must be free of side effects.
class IValidatable {
 public:
  virtual ~IValidatable() = default;
  virtual void Validate() = 0;
};

}  // namespace engine::di
