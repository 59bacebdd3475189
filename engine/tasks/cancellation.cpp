/*
 * Implements cancellation over one shared state per source, which keeps a list of callback nodes
 * owned elsewhere: by registrations, by wait hooks or by the links of child states. Cancelling
 * sets the flag once, then unlinks and invokes nodes from the head; a child's link is such a node,
 * so cancellation flows from parent to child. Tokens and registrations share the state and can
 * outlive the source. An owner must take its node off the list before freeing it.
 */
#include "engine/tasks/cancellation.h"

#include <cstddef>
#include <utility>

#include "engine/core/log.h"

namespace engine::tasks {

namespace detail {

CancelState::~CancelState() { Dispose(); }

void CancelState::Cancel() noexcept {
  // Only the first call gets past this; a repeated or nested one returns while the outer loop goes
  // on. The flag is up before callbacks run, so a Register made from inside one runs its callback
  // at once.
  if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
  // A callback may drop the last owner of this state (the source's owner ends).
  auto keep = shared_from_this();
  // The head is read afresh on each pass because a callback may unregister other nodes, and a
  // saved next pointer could dangle. Unlinking before the call lets a callback free its own node.
  while (head_) {
    CancelNode* node = head_;
    Remove(*node);
    node->invoke(*node);
  }
}

void CancelState::Dispose() noexcept {
  disposed_ = true;
  // The parents' lists point at these links, so they come off before clear() frees them. A link
  // that a cancelled parent has already unlinked is passed to Remove again here.
  for (auto& link : parents_) link->parent->Remove(*link);
  parents_.clear();
}

void CancelState::LinkTo(const std::shared_ptr<CancelState>& parent) {
  if (!parent || parent->IsDisposed()) return;
  if (parent->IsCancellationRequested()) {
    Cancel();
    return;
  }
  auto link = std::make_unique<ParentLink>();
  link->invoke = &CancelState::OnParentCanceled;
  link->parent = parent;
  link->child = this;
  // The parent's list refers to the link by address, which stays the same when the unique_ptr
  // moves into parents_.
  parent->TryAdd(*link);
  parents_.push_back(std::move(link));
}

void CancelState::OnParentCanceled(CancelNode& node) noexcept {
  static_cast<ParentLink&>(node).child->Cancel();
}

void ResumeInOwnScope(std::coroutine_handle<> handle, CancellationToken&& scope) noexcept {
  ScopeLoan::Resume(handle, std::move(scope));
}

void CancelHook::OnCanceled(CancelNode& node) noexcept {
  auto& armed = static_cast<Armed&>(node);
  const Callback callback = armed.callback;
  void* context = armed.context;
  // Already unlinked by Cancel(), which keeps the state alive while it runs.
  // The node sits in the hook's storage: step back to the hook to mark it disarmed.
  auto* hook = reinterpret_cast<CancelHook*>(reinterpret_cast<unsigned char*>(&armed) - offsetof(CancelHook, node_));
  // Cleared before the callback, so a hook armed again from inside it keeps its new state.
  hook->state_ = nullptr;
  callback(context);  // may destroy the hook's owner; touch nothing after
}

}  // namespace detail

// ---------------------------------------------------------------- registration

struct CancellationRegistration::CallbackNode : detail::CancelNode {
  std::function<void()> callback;
  // Keeps the list alive for Dispose() even when the source is gone.
  std::shared_ptr<detail::CancelState> state;

  static void Invoke(detail::CancelNode& node) noexcept {
    // Move the callback out: it may destroy its own registration (and so this node).
    auto callback = std::move(static_cast<CallbackNode&>(node).callback);
    try {
      callback();
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
  }
};

CancellationRegistration::CancellationRegistration(std::unique_ptr<CallbackNode> node) noexcept
    : node_(std::move(node)) {}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : node_(std::move(other.node_)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    node_ = std::move(other.node_);
  }
  return *this;
}

bool CancellationRegistration::Dispose() noexcept {
  if (!node_) return false;
  // Read before Remove() unlinks the node. Cancel() unlinks before invoking, so this is false once
  // the callback has started.
  const bool pending = node_->linked;
  node_->state->Remove(*node_);
  node_.reset();
  return pending;
}

bool CancellationRegistration::Active() const noexcept { return node_ && node_->linked; }

// ---------------------------------------------------------------------- token

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  if (state_->IsCancellationRequested()) {
    try {
      callback();
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
    return {};
  }
  auto node = std::make_unique<CancellationRegistration::CallbackNode>();
  node->invoke = &CancellationRegistration::CallbackNode::Invoke;
  node->callback = std::move(callback);
  node->state = state_;
  state_->TryAdd(*node);
  return CancellationRegistration(std::move(node));
}

OperationCanceledException::OperationCanceledException()
    : std::runtime_error("The operation was canceled.") {}

OperationCanceledException::OperationCanceledException(CancellationToken token)
    : std::runtime_error("The operation was canceled."), token_(std::move(token)) {}

// --------------------------------------------------------------------- source

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource::~CancellationTokenSource() {
  // A moved-from source has no state, and a disposed one is left uncancelled.
  if (state_ && !state_->IsDisposed()) {
    state_->Cancel();
    state_->Dispose();
  }
}

CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&& other) noexcept
    : state_(std::move(other.state_)) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
  if (this != &other) {
    CancellationTokenSource old(std::move(*this));  // the old source ends as if destroyed
    // The old source is destroyed at the closing brace, after this move, so callbacks run by its
    // cancellation already find the new state here.
    state_ = std::move(other.state_);
  }
  return *this;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> parents) {
  CancellationTokenSource source;
  for (const auto& parent : parents) {
    source.state_->LinkTo(parent.state_);
    // Once a parent has cancelled the source, further links could change nothing, since Cancel()
    // acts once.
    if (source.state_->IsCancellationRequested()) break;
  }
  return source;
}

CancellationToken CancellationTokenSource::Token() const {
  if (!state_ || state_->IsDisposed()) throw ObjectDisposedException("CancellationTokenSource.Token after Dispose");
  return CancellationToken(state_);
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  return state_ && state_->IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
  if (!state_ || state_->IsDisposed()) throw ObjectDisposedException("CancellationTokenSource.Cancel after Dispose");
  // A callback may destroy this source, so no member is read after this call.
  state_->Cancel();
}

void CancellationTokenSource::Dispose() noexcept {
  if (state_) state_->Dispose();
}

bool CancellationTokenSource::IsDisposed() const noexcept { return !state_ || state_->IsDisposed(); }

// With scope A open and B opened after it, closing A finds B.previous_ == A and sets it to A's own
// previous_. Without that, closing B would make the dead A current again.
void CancellationScope::CloseOutOfOrder() noexcept {
  // Closed out of order (a scene's scope outlived one opened after it): unlink.
  for (CancellationScope* s = detail::tCurrentScope; s != nullptr; s = s->previous_) {
    if (s->previous_ == this) {
      s->previous_ = previous_;
      return;
    }
  }
}

}  // namespace engine::tasks
