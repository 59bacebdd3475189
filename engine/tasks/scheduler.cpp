#include "engine/tasks/scheduler.h"

#include <stdexcept>

namespace engine::tasks {

namespace detail {

void WaitList::RunPass() noexcept {
  const uint64_t pass = ++pass_;
  // Nodes added during this pass sit at the tail with this pass's number.
  WaitNode* node = head_;
  while (node && node->pass_ != pass) {
    cursor_ = node->next_;  // Unlink moves it on if a resumed coroutine removes it
    polling_ = node;
    bool over;
    std::exception_ptr error;
    try {
      over = node->Poll();
    } catch (...) {
      over = true;
      error = std::current_exception();
    }
    // A predicate may cancel its own wait (or dispose its owner): the node has
    // then been resumed, and maybe freed, from inside Poll.
    const bool stillListed = polling_ == node;
    polling_ = nullptr;
    if (stillListed && over) {
      Unlink(*node);
      node->Finish(error ? WaitEnd::Faulted : WaitEnd::Completed, error);
    }
    node = cursor_;
  }
  cursor_ = nullptr;
}

bool WaitList::CancelAll() noexcept {
  bool any = false;
  while (head_) {
    WaitNode* node = head_;
    Unlink(*node);
    std::exception_ptr none;
    node->Finish(WaitEnd::Canceled, none);
    any = true;
  }
  return any;
}

}  // namespace detail

Scheduler::Scheduler(core::FrameLoop& loop) : loop_(&loop), thread_(std::this_thread::get_id()) {
  callbacks_[static_cast<int>(Timing::Update)] = loop.Add(core::Phase::Update, [this] {
    RunHops();
    RunPass(Timing::Update);
  });
  callbacks_[static_cast<int>(Timing::LateUpdate)] =
      loop.Add(core::Phase::LateUpdate, [this] { RunPass(Timing::LateUpdate); });
  callbacks_[static_cast<int>(Timing::EndOfFrame)] =
      loop.Add(core::Phase::EndOfFrame, [this] { RunPass(Timing::EndOfFrame); });
  previous_ = detail::tCurrentScheduler;
  detail::tCurrentScheduler = this;
}

void Scheduler::RunPass(Timing timing) noexcept {
  ++passDepth_;
  lists_[static_cast<int>(timing)].RunPass();
  --passDepth_;
}

Scheduler::~Scheduler() {
  ending_ = true;
  for (auto& callback : callbacks_) callback.Reset();
  // A coroutine unwinding from one list may still be waiting in another (or
  // hop back); go round until everything has ended.
  bool any = true;
  while (any) {
    CancelHops();
    any = false;
    for (auto& list : lists_) any = list.CancelAll() || any;
    any = parked_.CancelAll() || any;
  }
  if (detail::tCurrentScheduler == this) detail::tCurrentScheduler = previous_;
}

void Scheduler::NoScheduler() {
  throw std::logic_error("engine::tasks: no Scheduler on this thread (the loop's owner builds one next to its FrameLoop)");
}

bool Scheduler::LoopAlive() const noexcept { return callbacks_[0].Active(); }

size_t Scheduler::PendingCount() const noexcept {
  size_t count = parked_.Count();
  for (const auto& list : lists_) count += list.Count();
  return count;
}

void Scheduler::PostFromAnyThread(detail::HopNode& node) noexcept {
  {
    std::lock_guard lock(hopMutex_);
    if (!hopsClosed_) {
      node.next = hops_;
      hops_ = &node;
      hopsQueued_.store(true, std::memory_order_release);
      return;
    }
  }
  node.canceled = true;
  node.handle.resume();
}

void Scheduler::RunHops() noexcept {
  if (!hopsQueued_.load(std::memory_order_acquire)) return;
  detail::HopNode* taken;
  {
    std::lock_guard lock(hopMutex_);
    taken = hops_;
    hops_ = nullptr;
    hopsQueued_.store(false, std::memory_order_relaxed);
  }
  // Reverse to the order in which they arrived.
  detail::HopNode* ordered = nullptr;
  while (taken) {
    detail::HopNode* next = taken->next;
    taken->next = ordered;
    ordered = taken;
    taken = next;
  }
  while (ordered) {
    detail::HopNode* node = ordered;
    ordered = node->next;  // read before resuming: the node lives in the frame
    node->handle.resume();
  }
}

void Scheduler::CancelHops() noexcept {
  detail::HopNode* taken;
  {
    std::lock_guard lock(hopMutex_);
    hopsClosed_ = true;
    taken = hops_;
    hops_ = nullptr;
  }
  while (taken) {
    detail::HopNode* node = taken;
    taken = node->next;
    node->canceled = true;
    node->handle.resume();
  }
}

CurrentSchedulerScope::CurrentSchedulerScope(Scheduler& scheduler) : previous_(detail::tCurrentScheduler) { detail::tCurrentScheduler = &scheduler; }

CurrentSchedulerScope::~CurrentSchedulerScope() { detail::tCurrentScheduler = previous_; }

}  // namespace engine::tasks
