#pragma once
/// The controller bases: AbstractController, and AbstractControllerOf<T>,
/// which adds a static handle on the running instance of T and a tag text.
///
/// Naming: C++ cannot have a class and a class template of one name, so the
/// generic `AbstractController<T>` is `AbstractControllerOf<T>`.
///
/// Life of one controller (main thread only, no lock):
///   constructor (composite `Disposable`, then the cancellation source)
///   → dependencies injected by the container → Initialize() → InitializeController()
///   → work driven by its subscriptions and its tasks under Token(); a wait
///     begun in InitializeController without a token takes Token() too (the
///     set-up runs in its tasks::CancellationScope, and a coroutine's later
///     waits inherit the scope of the wait that resumed it)
///   → Dispose(): 1. the source is cancelled — every task awaiting with Token()
///                   resumes inside this call, with OperationCanceledException,
///                   while every subscription still lives;
///                2. the source is disposed (Token() then throws);
///                3. `Disposable` is disposed: every subscription ends, and
///                   anything added later ends at once.
/// Initialize has no guard: the container calls it once. A subclass that
/// overrides Dispose calls the base Dispose, before or after its own clean-up.
///
/// Warning: a controller destroyed without Dispose ends its work in the
/// reverse order of its members: a subclass's members go before the base's
/// source is cancelled, so a task still running could touch them. The
/// container always disposes what it created.

#include <string>
#include <typeinfo>

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/cancellation.h"

namespace Common {

class AbstractController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  /// Calls InitializeController inside a cancellation scope of Token().
  void Initialize() override;
  /// Cancels, then disposes the cancellation source, then disposes `Disposable`.
  void Dispose() override;

 protected:
  AbstractController() = default;
  /// The subclass's set-up: subscribe, keep the subscriptions in `Disposable`,
  /// hand Token() to the tasks it starts.
  virtual void InitializeController() = 0;
  /// Cancelled when the controller is disposed; valid until then.
  engine::tasks::CancellationToken Token() const { return cancellationTokenSource.Token(); }

  /// The controller's subscriptions; made by the constructor, never replaced.
  engine::rx::CompositeDisposable Disposable;

 private:
  // Declared last so that, without Dispose, it is destroyed (and cancels) first.
  engine::tasks::CancellationTokenSource cancellationTokenSource;
};

namespace detail {
/// "[" + the class name without its namespace + "]".
std::string ControllerTag(const std::type_info& type);
}  // namespace detail

/// A controller with a handle on its running instance, for the debug panel.
template <class T>
class AbstractControllerOf : public AbstractController {
 public:
  /// The running instance of T, from its Initialize to its Dispose; null
  /// before and after. With two live instances: the one initialised last.
  static T* DebugPanelInstance() { return debugPanelInstance; }

  void Initialize() override {
    AbstractController::Initialize();  // a throwing set-up leaves the handle unset
    debugPanelInstance = dynamic_cast<T*>(this);
  }
  void Dispose() override {
    AbstractController::Dispose();
    debugPanelInstance = nullptr;
  }

 protected:
  AbstractControllerOf() = default;
  /// "[" + the simple class name of T + "]", built anew at each read.
  std::string Tag() const { return detail::ControllerTag(typeid(T)); }

 private:
  static inline T* debugPanelInstance = nullptr;
};

}  // namespace Common
