#include "engine/tasks/scheduler.h"

#include <stdexcept>

namespace engine::tasks {

namespace {
thread_local Scheduler* tCurrent = nullptr;
}

namespace detail {

void WaitList::Unlink(WaitNode& node) noexcept {
  if (cursor_ == &node) cursor_ = node.next_;
  if (polling_ == &node) polling_ = nullptr;
  if (node.prev_) {
    node.prev_->next_ = node.next_;
  } else {
    head_ = node.next_;
  }
  if (node.next_) {
    node.next_->prev_ = node.prev_;
  } else {
    tail_ = node.prev_;
  }
  node.prev_ = node.next_ = nullptr;
  node.list_ = nullptr;
  --count_;
}

void WaitList::RunPass() noexcept {
  const uint64_t pass = ++pass_;
  // Nodes added during this pass sit at the tail with this pass's number.
  WaitNode* node = head_;
  while (node && node->pass_ != pass) {
    cursor_ = node->next_;  // Unlink moves it on if a resumed coroutine removes it
    bool over = false;
    std::exception_ptr error;
    polling_ = node;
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
    node->Finish(WaitEnd::Canceled, nullptr);
    any = true;
  }
  return any;
}

}  // namespace detail

Scheduler::Scheduler(core::FrameLoop& loop) : loop_(&loop), thread_(std::this_thread::get_id()) {
  callbacks_[static_cast<int>(Timing::Update)] = loop.Add(core::Phase::Update, [this] {
    RunHops();
    lists_[static_cast<int>(Timing::Update)].RunPass();
  });
  callbacks_[static_cast<int>(Timing::LateUpdate)] =
      loop.Add(core::Phase::LateUpdate, [this] { lists_[static_cast<int>(Timing::LateUpdate)].RunPass(); });
  callbacks_[static_cast<int>(Timing::EndOfFrame)] =
      loop.Add(core::Phase::EndOfFrame, [this] { lists_[static_cast<int>(Timing::EndOfFrame)].RunPass(); });
  previous_ = tCurrent;
  tCurrent = this;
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
  if (tCurrent == this) tCurrent = previous_;
}

Scheduler& Scheduler::Current() {
  if (!tCurrent) {
    throw std::logic_error("engine::tasks: no Scheduler on this thread (the loop's owner builds one next to its FrameLoop)");
  }
  return *tCurrent;
}

Scheduler* Scheduler::TryCurrent() noexcept { return tCurrent; }

bool Scheduler::AcceptsWaits() const noexcept {
  // The loop's registry going away makes our callback handle inactive.
  return !ending_ && callbacks_[0].Active();
}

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

CurrentSchedulerScope::CurrentSchedulerScope(Scheduler& scheduler) : previous_(tCurrent) { tCurrent = &scheduler; }

CurrentSchedulerScope::~CurrentSchedulerScope() { tCurrent = previous_; }

}  // namespace engine::tasks
