#pragma once
/// The engine's one error policy; every layer and the game follow it.
///
/// | what went wrong | how it is told | examples |
/// |-----------------|----------------|----------|
/// | a programming error: a broken contract the caller could have avoided | throws a `std::logic_error` (or a subclass: `std::invalid_argument`, `std::out_of_range`, `di::ContainerError`, `tasks::ObjectDisposedException`) at the call; never caught to be ignored | a wait with no scheduler, `Result()` of a running task, a second `SetResult`, adding to a started sequence, a missing binding, a bad format pattern (`FormatException`) |
/// | an expected failure: the world said no | returns a result and never throws: `io::IoStatus` / `io::IoResult<T>`, `Result<T, E>` of the foundations, `std::optional` / `bool` of a `Try...` | a missing or unreadable file, a full disk, outside text that does not parse, a network error or time-out, an asset that fails to load |
/// | anything escaping a callback run by the loop | `core::Log::Exception` (an exception entry) and the loop goes on with the next callback | frame callbacks and posted work, rx timers and per-frame subscribers, tween callbacks, setters and eases, scene behaviours' callbacks, cancellation callbacks, a task's failure nobody observed |
///
/// An exception thrown by an rx subscriber propagates to whoever emitted the
/// value (engine/rx's rule 4); when nobody on the way catches it, it reaches
/// the loop and the third row applies. Cancellation
/// (`tasks::OperationCanceledException`) is neither an error nor logged: it
/// ends a wait.

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine::core {

/// Runs a callback the way the loop runs its own: an exception escaping it is
/// logged as an exception entry. True when it returned normally.
template <class F>
bool RunLogged(F&& callback) noexcept {
  try {
    std::forward<F>(callback)();
    return true;
  } catch (...) {
    Log::Exception(std::current_exception());
    return false;
  }
}

}  // namespace engine::core
