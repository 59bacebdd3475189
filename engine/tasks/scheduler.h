#pragma once
/// The frame-loop side of tasks: one Scheduler per frame loop holds every
/// waiting coroutine and resumes it in the phase its wait names.
///
/// How waits find the loop: the loop's owner (the app, a test) builds one
/// Scheduler next to its FrameLoop, on the main thread; from construction to
/// destruction it is that thread's current scheduler, and every wait
/// (Delay, NextFrame, WaitUntil, ...) binds to Scheduler::Current() when it is
/// created. Game code therefore awaits without carrying the loop around, and a
/// wait created on a thread without a scheduler throws std::logic_error.
/// A second scheduler built on the same thread is current until it ends, then
/// the first one is again (build and destroy them in stack order).
///
/// Passes: the scheduler registers one callback in each of Update, LateUpdate
/// and EndOfFrame when it is built (so it runs before callbacks added later in
/// those phases). Each pass resumes, in the order they began, the waits of that
/// phase that are over; a wait begun during a pass is first looked at in the
/// next pass of its phase. Steady-state passes allocate nothing: waits live in
/// the coroutine frames, listed in per-phase rings that keep their size.
///
/// Ending:
/// - Scheduler destroyed: every wait still pending is resumed as cancelled
///   (OperationCanceledException at its await), so forgotten coroutines unwind
///   and free themselves; waits begun while it ends are cancelled at once.
/// - FrameLoop destroyed first: nothing is resumed any more; pending waits stay
///   parked until the scheduler is destroyed (then cancelled as above), and
///   waits begun after the loop has gone are cancelled at once.
/// Warning: coroutines unwinding at that point must not touch objects already
/// destroyed. The composition root disposes its controllers (cancelling their
/// tokens) before it destroys the scheduler and the loop.

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/core/time_kind.h"

namespace engine::tasks {

/// The phase of the frame in which a wait is looked at and its coroutine resumed.
enum class Timing : uint8_t { Update, LateUpdate, EndOfFrame };
inline constexpr int kTimingCount = 3;

/// Which clock a delay counts: the engine's one vocabulary (engine/core/time_kind.h):
/// scaled game time (stands still at time scale 0), unscaled frame time, or the
/// monotonic real-time tick (runs on while the loop is paused; the wait then
/// ends at the first frame after).
using core::TimeKind;
using core::Seconds;

class Scheduler;

namespace detail {

class WaitList;

enum class WaitEnd : uint8_t { Pending, Completed, Canceled, Faulted };

/// How a pass tells whether a wait is over: the plain frame and time waits are
/// told apart by kind and ended without a virtual call; any other wait polls.
enum class WaitKind : uint8_t { Always, Frame, Delay, Custom };  // the frame-only kinds first: one compare

class WaitNode;

/// The steps of a wait that the pass polls, one table per class (the plain
/// waits, which the pass ends by kind, have none and store no table pointer).
struct WaitOps {
  /// True when the wait is over. An exception fails the wait with it.
  bool (*poll)(WaitNode& node);
  /// Called once the node has left its list: record the end and resume.
  /// `error` is set for Faulted only (the node may take it). Null for the
  /// library's awaiters, which all end the same way.
  void (*finish)(WaitNode& node, WaitEnd end, std::exception_ptr& error) noexcept = nullptr;
  /// An awaiter's own at-once test and start (asked only when it has them).
  bool (*readyAtOnce)(WaitNode& node) = nullptr;
  void (*started)(WaitNode& node) noexcept = nullptr;
};

/// One waiting coroutine in a scheduler list.
class WaitNode {
 public:
  WaitNode(const WaitNode& other) noexcept : list_(other.list_), kind_(other.kind_) {
    if (kind_ == WaitKind::Custom) {
      ops_ = other.ops_;
    } else {
      frame_ = other.frame_;
    }
  }
  WaitNode& operator=(const WaitNode&) = delete;

  bool Listed() const noexcept { return listed_; }

 protected:
  /// A plain wait (its frame_ set by the awaiter).
  WaitNode(WaitList& list, WaitKind kind, uint8_t flags) noexcept : list_(&list), kind_(kind), flags_(flags) {}
  /// A polled wait.
  WaitNode(WaitList& list, const WaitOps& ops, uint8_t flags = 0) noexcept
      : list_(&list), kind_(WaitKind::Custom), flags_(flags), ops_(&ops) {}
  ~WaitNode() = default;

  WaitList* list_;  // the list it waits in
  /// Set by the waits of this library that the pass ends itself (see WaitList).
  WaitKind kind_;

 private:
  friend class WaitList;
  bool listed_ = false;

 protected:
  // The awaiter's own state, next to the list's, so that one store begins a wait.
  uint8_t flags_;
  WaitEnd end_ = WaitEnd::Completed;

 private:
  uint32_t index_;  // in the list's entries while listed (set by Add)

 protected:
  union {
    // A plain wait: the first frame count at which it may end (Always: any;
    // Frame: the one it ends at; Delay: the one after it began), so one
    // compare tells an Always or Frame wait.
    int64_t frame_;
    const WaitOps* ops_;  // a polled wait
  };
};

/// The waits of one phase, in the order they began: a ring of node pointers
/// that a pass walks once from its head. A wait that ends leaves a hole, so
/// any removal is safe while a pass runs, including a predicate that cancels
/// its own wait; waits begun during a pass join the far end and the head moves
/// past the ones that ended, so a pass in which every wait ends and begins
/// again moves nothing.
class WaitList {
 public:
  WaitList() = default;
  ~WaitList();
  WaitList(const WaitList&) = delete;
  WaitList& operator=(const WaitList&) = delete;

  /// The clocks the plain waits of this list count (the scheduler's loop's).
  void Bind(const core::Clocks& clocks) noexcept { clocks_ = &clocks; }
  const core::Clocks& Clocks() const noexcept { return *clocks_; }

  /// Lists a node made for this list (its list_ is this list). Throws
  /// std::bad_alloc only when the ring must grow and cannot.
  void Add(WaitNode& node) {
    if (size_ == capacity_) Grow();
    const size_t slot = (head_ + size_) & mask_;  // beyond the end a running pass stops at
    ring_[slot] = &node;
    ++size_;
    node.index_ = static_cast<uint32_t>(slot);
    node.listed_ = true;
  }
  static void Remove(WaitNode& node) noexcept {
    if (node.listed_) node.list_->Unlink(node);
  }
  /// Ends, in order, the waits that are over among those listed when it began.
  void RunPass() noexcept;
  /// Removes and finishes every node as cancelled; true when there were any.
  bool CancelAll() noexcept;
  /// Nodes listed (counted: diagnostics and tests).
  size_t Count() const noexcept;

 private:
  void Unlink(WaitNode& node) noexcept {
    ring_[node.index_] = nullptr;
    node.listed_ = false;
  }
  WaitNode*& At(size_t position) noexcept { return ring_[(head_ + position) & mask_]; }
  /// Ends a node that has left its list.
  static void Finish(WaitNode& node, WaitEnd end, std::exception_ptr& error) noexcept;
  /// Moves the node at `from` to `to` (positions from the head).
  void Move(size_t from, size_t to) noexcept;
  /// Packs out the holes (outside a pass, when they are half the ring), else
  /// doubles the ring.
  void Grow();

  WaitNode** ring_ = nullptr;  // null entries: holes left by nodes that went
  size_t capacity_ = 0;        // a power of two
  size_t mask_ = 0;
  size_t head_ = 0;   // slot of the first position
  size_t size_ = 0;  // positions in use from the head, holes included
  bool running_ = false;
  const core::Clocks* clocks_ = nullptr;
};

/// A coroutine handed back to the main thread from another thread.
struct HopNode {
  std::coroutine_handle<> handle;
  HopNode* next = nullptr;
  bool canceled = false;
};

}  // namespace detail

namespace detail {
inline thread_local Scheduler* tCurrentScheduler = nullptr;
/// The current scheduler while one of its passes runs and it is not ending,
/// else null: a wait begun there, outside every scope, binds to it without
/// asking anything more (see waits.h). Null is always safe.
inline thread_local Scheduler* tPassScheduler = nullptr;
}  // namespace detail

class Scheduler {
 public:
  explicit Scheduler(core::FrameLoop& loop);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// The current scheduler of this thread; throws std::logic_error when none.
  static Scheduler& Current() {
    Scheduler* current = detail::tCurrentScheduler;
    if (!current) NoScheduler();
    return *current;
  }
  static Scheduler* TryCurrent() noexcept { return detail::tCurrentScheduler; }

  /// Warning: valid only while the loop lives (see AcceptsWaits).
  core::FrameLoop& Loop() const noexcept { return *loop_; }
  const core::Clocks& Clocks() const noexcept { return loop_->GetClocks(); }
  /// False once the scheduler is ending or its loop has been destroyed.
  bool AcceptsWaits() const noexcept {
    // Inside one of our passes the loop is running, so it is there (one flag,
    // read by every wait begun in a pass); elsewhere ask whether its registry
    // has gone (which makes our callback inactive).
    return inPass_ || (!ending_ && LoopAlive());
  }
  /// The thread the scheduler was built on (the main thread).
  std::thread::id ThreadId() const noexcept { return thread_; }

  /// Waits pending in all phases (diagnostics and tests).
  size_t PendingCount() const noexcept;

  // Used by the waits of this library.
  detail::WaitList& List(Timing timing) noexcept { return lists_[static_cast<int>(timing)]; }
  /// Waits no pass looks at; they end by cancellation or when the scheduler ends.
  detail::WaitList& Parked() noexcept { return parked_; }
  /// Any thread: resumes the node's coroutine at the next Update pass (or at
  /// once, as cancelled, when the scheduler is ending).
  void PostFromAnyThread(detail::HopNode& node) noexcept;

 private:
  [[noreturn]] static void NoScheduler();
  bool LoopAlive() const noexcept;
  void RunPass(Timing timing) noexcept;
  void RunHops() noexcept;
  void CancelHops() noexcept;

  core::FrameLoop* loop_;
  detail::WaitList lists_[kTimingCount];
  detail::WaitList parked_;
  core::FrameCallbackHandle callbacks_[kTimingCount];
  std::thread::id thread_;
  Scheduler* previous_ = nullptr;
  bool ending_ = false;
  bool inPass_ = false;  // a pass of ours runs now and the scheduler is not ending
  int passDepth_ = 0;    // passes of this scheduler running now (nested loops in tests)

  std::mutex hopMutex_;
  detail::HopNode* hops_ = nullptr;  // newest first
  bool hopsClosed_ = false;
  std::atomic<bool> hopsQueued_{false};  // lets the per-frame pass skip the lock
};

/// Makes `scheduler` the thread's current one for the life of the scope.
class CurrentSchedulerScope {
 public:
  explicit CurrentSchedulerScope(Scheduler& scheduler);
  ~CurrentSchedulerScope();
  CurrentSchedulerScope(const CurrentSchedulerScope&) = delete;
  CurrentSchedulerScope& operator=(const CurrentSchedulerScope&) = delete;

 private:
  Scheduler* previous_;
};

}  // namespace engine::tasks
