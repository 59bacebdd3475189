/*
 * Keeps one process-wide handler for task failures nobody observed, guarded by a mutex, and tells
 * cancellations from real failures for the promises in task.h.
 */
#include "engine/tasks/task.h"

#include <mutex>

#include "engine/core/log.h"

namespace engine::tasks {

namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

UnobservedExceptionHandler& Handler() {
  static UnobservedExceptionHandler handler;
  return handler;
}

}  // namespace

UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
  std::lock_guard lock(HandlerMutex());
  return std::exchange(Handler(), std::move(handler));
}

namespace detail {

void ReportUnobserved(std::exception_ptr exception) noexcept {
  UnobservedExceptionHandler handler;
  {
    std::lock_guard lock(HandlerMutex());
    // Copied so that the call below runs outside the lock: a handler that itself calls
    // SetUnobservedExceptionHandler would otherwise block on this non-recursive mutex.
    handler = Handler();
  }
  try {
    if (handler) {
      handler(exception);
    } else {
      core::Log::Exception(exception);
    }
  } catch (...) {
    // A handler that throws must not take the frame loop down with it.
    core::Log::Exception(std::current_exception());
  }
}

bool IsCancellation(const std::exception_ptr& exception) noexcept {
  if (!exception) return false;
  try {
    // An exception_ptr does not expose its type, so it is rethrown and caught here; null was ruled
    // out first because rethrowing it is undefined.
    std::rethrow_exception(exception);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace detail

}  // namespace engine::tasks
