#include "engine/rx/observer.h"

namespace engine::rx::detail {

Handlers::~Handlers() {
  if (drop_ != nullptr) drop_(*this);
}

void Handlers::Error(std::exception_ptr error) {
  if (error_ == nullptr) Rethrow{}(std::move(error));
  error_(*this, error);
}

void Handlers::Completed() {
  if (completed_ != nullptr) completed_(*this);
}

FunctionObserverBlock::~FunctionObserverBlock() {
  // The observer's own destructor, found through its vtable; the block's
  // control block frees the memory.
  if (observer_ != nullptr) observer_->~ObserverBase();
}

std::shared_ptr<FunctionObserverBlock> FunctionObserverBlock::Make() { return std::make_shared<FunctionObserverBlock>(); }

}  // namespace engine::rx::detail
