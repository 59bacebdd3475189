/*
 * Ends a sink from either side: the first dispose, error or completion sets ended_, releases
 * upstream and runs OnEnd, and later ones return at once.
 */
#include "engine/rx/detail/sink.h"

namespace engine::rx::detail {

void SinkCore::Dispose() {
  if (ended_) return;
  ended_ = true;
  OnCancel();
  Release();
}

void SinkCore::SetUpstream(Disposable upstream) {
  if (ended_) {
    upstream.Dispose();
    return;
  }
  upstream_ = std::move(upstream);
}

void SinkCore::EmitError(std::exception_ptr error) {
  if (ended_) return;
  ended_ = true;
  // Released before downstream hears the error, so a handler that disposes this sink finds it
  // already ended.
  Release();
  down_->OnError(std::move(error));
}

void SinkCore::EmitCompleted() {
  if (ended_) return;
  ended_ = true;
  Release();
  down_->OnCompleted();
}

void SinkCore::Hold(Disposable& slot, Disposable inner) {
  if (ended_) {
    inner.Dispose();
    return;
  }
  slot = std::move(inner);
}

void SinkCore::Release() {
  Disposable upstream = std::move(upstream_);
  upstream.Dispose();
  OnEnd();
}

// Equal pointers mean the same exception object, not merely the same message.
void SinkCore::EndOwnGuard(std::exception_ptr error, std::exception_ptr& passing) {
  if (error == passing) {
    passing = nullptr;
    std::rethrow_exception(error);
  }
  EmitError(std::move(error));
}

}  // namespace engine::rx::detail
