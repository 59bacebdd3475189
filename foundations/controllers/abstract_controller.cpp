#include "foundations/controllers/abstract_controller.h"

#include "engine/di/type_name.h"

namespace Common {

void AbstractController::Initialize() {
  // Waits begun by the set-up without a token, and those their coroutines
  // begin after, end with the controller.
  const engine::tasks::CancellationScope scope(Token());
  InitializeController();
}

void AbstractController::Dispose() {
  cancellationTokenSource.Cancel();
  cancellationTokenSource.Dispose();
  Disposable.Dispose();
}

namespace detail {

std::string ControllerTag(const std::type_info& type) {
  const std::string full = engine::di::TypeName(type);
  // The simple name starts after the last "::" outside template brackets.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return "[" + full.substr(start) + "]";
}

}  // namespace detail
}  // namespace Common
