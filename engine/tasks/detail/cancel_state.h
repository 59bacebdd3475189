#pragma once
/// Inner state of a cancellation source, and the allocation-free hook the
/// library's own awaiters register with (included by cancellation.h).

#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace engine::tasks {
class CancellationToken;
}

namespace engine::tasks::detail {

/// An intrusive entry in a state's callback list. `invoke` runs after the
/// node has been unlinked, so it may free the node.
struct CancelNode {
  CancelNode* prev = nullptr;
  CancelNode* next = nullptr;
  void (*invoke)(CancelNode& self) noexcept = nullptr;
  bool linked = false;
};

class CancelState : public std::enable_shared_from_this<CancelState> {
 public:
  CancelState() = default;
  ~CancelState();
  CancelState(const CancelState&) = delete;
  CancelState& operator=(const CancelState&) = delete;

  bool IsCancellationRequested() const noexcept { return cancelled_.load(std::memory_order_acquire); }
  bool IsDisposed() const noexcept { return disposed_; }
  /// Adds a node; false (nothing added) when already cancelled.
  bool TryAdd(CancelNode& node) noexcept {
    if (IsCancellationRequested()) return false;
    Append(node);
    return true;
  }
  /// Adds a node to a state not yet cancelled (the caller just asked).
  void Append(CancelNode& node) noexcept {
    node.prev = tail_;
    node.next = nullptr;
    if (tail_) {
      tail_->next = &node;
    } else {
      head_ = &node;
    }
    tail_ = &node;
    node.linked = true;
  }
  void Remove(CancelNode& node) noexcept {
    if (node.linked) Unlink(node);
  }
  /// Takes out a linked node that its owner will not look at again (a hook,
  /// whose own pointer to the state tells whether it is armed).
  void Drop(CancelNode& node) noexcept {
    if (node.prev) {
      node.prev->next = node.next;
    } else {
      head_ = node.next;
    }
    if (node.next) {
      node.next->prev = node.prev;
    } else {
      tail_ = node.prev;
    }
  }
  /// Takes out a node that is linked.
  void Unlink(CancelNode& node) noexcept {
    Drop(node);
    node.prev = node.next = nullptr;
    node.linked = false;
  }
  /// Sets the flag and runs every node, head first; a node added meanwhile
  /// cannot appear (TryAdd refuses once the flag is set).
  void Cancel() noexcept;
  /// Marks disposed and unlinks from the parents.
  void Dispose() noexcept;
  /// Cancels this state when `parent` is cancelled (at once when it already is).
  void LinkTo(const std::shared_ptr<CancelState>& parent);

 private:
  struct ParentLink : CancelNode {
    std::shared_ptr<CancelState> parent;
    CancelState* child = nullptr;
  };
  static void OnParentCanceled(CancelNode& node) noexcept;

  std::atomic<bool> cancelled_{false};
  bool disposed_ = false;
  CancelNode* head_ = nullptr;
  CancelNode* tail_ = nullptr;
  std::vector<std::unique_ptr<ParentLink>> parents_;
};

/// Registration used by the library's awaiters: lives inside the awaiter (so
/// inside the coroutine frame) and allocates nothing. Copies start disarmed.
/// The token it is armed on must outlive it while armed (the awaiters keep
/// theirs as a member declared before the hook), so it holds no reference.
/// Only its first word is set until it is armed: a wait that cannot be
/// cancelled leaves the rest of its memory untouched.
class CancelHook {
 public:
  using Callback = void (*)(void* context) noexcept;

  CancelHook() noexcept {}
  CancelHook(const CancelHook&) noexcept {}
  CancelHook& operator=(const CancelHook&) noexcept { return *this; }
  ~CancelHook() { Disarm(); }

  /// Registers `callback(context)` on `token`. True when armed (or when the
  /// token can never be cancelled); false when it already is cancelled.
  /// Inline (defined in cancellation.h): every wait with a token arms once.
  inline bool Arm(const CancellationToken& token, Callback callback, void* context) noexcept;
  /// Arm() for a hook that is not armed, on a token that can be cancelled.
  inline bool ArmUnarmed(const CancellationToken& token, Callback callback, void* context) noexcept;
  void Disarm() noexcept {
    // Armed means linked: Cancel() unlinks a node and disarms it before its callback.
    if (state_) {
      state_->Drop(Node());
      state_ = nullptr;
    }
  }

 private:
  struct Armed : CancelNode {
    Callback callback;
    void* context;
  };
  static void OnCanceled(CancelNode& node) noexcept;
  Armed& Node() noexcept { return *std::launder(reinterpret_cast<Armed*>(node_)); }

  CancelState* state_ = nullptr;  // set while armed
  alignas(Armed) unsigned char node_[sizeof(Armed)];  // an Armed while armed
};

}  // namespace engine::tasks::detail
