#include "engine/tasks/scheduler.h"

#include <stdexcept>

#include "engine/tasks/waits.h"

namespace engine::tasks {

namespace detail {

WaitList::~WaitList() { delete[] ring_; }

void WaitList::Move(size_t from, size_t to) noexcept {
  WaitNode*& source = At(from);
  WaitNode* node = source;
  source = nullptr;
  if (!node) return;
  const size_t slot = (head_ + to) & mask_;
  ring_[slot] = node;
  node->index_ = static_cast<uint32_t>(slot);
}

size_t WaitList::Count() const noexcept {
  size_t count = 0;
  for (size_t i = 0; i < size_; ++i) count += ring_[(head_ + i) & mask_] != nullptr;
  return count;
}

void WaitList::Grow() {
  if (!running_ && size_ > 0 && Count() <= size_ / 2) {
    // Mostly holes (a parked list, which no pass packs): close them up in place.
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
      if (At(i)) Move(i, kept++);
    }
    size_ = kept;
    return;
  }
  const size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
  auto* ring = new WaitNode*[capacity];
  for (size_t i = 0; i < size_; ++i) {
    WaitNode* node = At(i);
    ring[i] = node;
    if (node) node->index_ = static_cast<uint32_t>(i);
  }
  delete[] ring_;
  ring_ = ring;
  capacity_ = capacity;
  mask_ = capacity - 1;
  head_ = 0;  // a pass running meanwhile counts positions from the head: they stay
}

void WaitList::Finish(WaitNode& node, WaitEnd end, std::exception_ptr& error) noexcept {
  if (node.kind_ == WaitKind::Custom && node.ops_->finish != nullptr) {
    node.ops_->finish(node, end, error);
  } else {
    static_cast<ScheduledWait&>(node).Finish(end, error);
  }
}

void WaitList::RunPass() noexcept {
  if (running_) return;  // a nested loop ticking inside our own pass: its waits wait for ours
  running_ = true;
  // Waits added during the pass land beyond `end`: first looked at by the next
  // pass. Those still waiting are packed to the front, in order.
  const size_t end = size_;
  size_t kept = 0;
  for (size_t i = 0; i < end; ++i) {
    WaitNode*& slot = At(i);
    WaitNode* node = slot;
    if (!node) continue;
    const WaitKind kind = node->kind_;
    if (kind != WaitKind::Custom) {
      // A plain wait: nothing runs between reading the slot and ending it.
      auto* wait = static_cast<ScheduledWait*>(node);
      if (kind <= WaitKind::Frame ? clocks_->FrameCount() >= wait->frame_ : wait->PlainOver(*clocks_)) {
        slot = nullptr;
        node->listed_ = false;
        wait->Complete();  // may add and remove nodes
        continue;
      }
    } else {
      bool over;
      std::exception_ptr error;
      try {
        over = node->ops_->poll(*node);
      } catch (...) {
        over = true;
        error = std::current_exception();
      }
      // A predicate may cancel its own wait (or dispose its owner): the node
      // has then been resumed, and maybe freed, from inside Poll. Holes are
      // only filled by a pack, never during a pass, so the slot tells.
      if (At(i) != node) continue;
      if (over) {
        Unlink(*node);
        Finish(*node, error ? WaitEnd::Faulted : WaitEnd::Completed, error);
        continue;
      }
    }
    if (kept != i) Move(i, kept);
    ++kept;
  }
  // The waiting ones, then the ones begun during the pass: bring them together
  // by moving whichever group is smaller.
  const size_t added = size_ - end;
  if (kept <= added) {
    for (size_t k = kept; k-- > 0;) Move(k, end - kept + k);
    head_ = (head_ + end - kept) & mask_;
  } else {
    for (size_t k = 0; k < added; ++k) Move(end + k, kept + k);
  }
  size_ = kept + added;
  running_ = false;
}

bool WaitList::CancelAll() noexcept {
  bool any = false;
  // Finishing one may end or begin others (begun ones are cancelled at once).
  for (size_t i = 0; i < size_; ++i) {
    WaitNode* node = At(i);
    if (!node) continue;
    Unlink(*node);
    std::exception_ptr none;
    Finish(*node, WaitEnd::Canceled, none);
    any = true;
  }
  if (!running_) size_ = 0;  // a pass running meanwhile packs the holes itself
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
  for (auto& list : lists_) list.Bind(loop.GetClocks());
  parked_.Bind(loop.GetClocks());
  previous_ = detail::tCurrentScheduler;
  detail::tCurrentScheduler = this;
  detail::tPassScheduler = nullptr;  // a pass running meanwhile is no longer the current scheduler's
}

void Scheduler::RunPass(Timing timing) noexcept {
  ++passDepth_;
  inPass_ = !ending_;
  Scheduler* const outer = detail::tPassScheduler;
  detail::tPassScheduler = (inPass_ && detail::tCurrentScheduler == this) ? this : nullptr;
  lists_[static_cast<int>(timing)].RunPass();
  --passDepth_;
  inPass_ = passDepth_ > 0 && !ending_;
  // The pass we ran inside of (when it is still the current one's) goes on.
  detail::tPassScheduler = (outer != nullptr && outer == detail::tCurrentScheduler && outer->inPass_) ? outer : nullptr;
}

Scheduler::~Scheduler() {
  ending_ = true;
  inPass_ = false;
  detail::tPassScheduler = nullptr;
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

CurrentSchedulerScope::CurrentSchedulerScope(Scheduler& scheduler) : previous_(detail::tCurrentScheduler) {
  detail::tCurrentScheduler = &scheduler;
  detail::tPassScheduler = nullptr;  // waits take the long way until the next pass
}

CurrentSchedulerScope::~CurrentSchedulerScope() {
  detail::tCurrentScheduler = previous_;
  detail::tPassScheduler = nullptr;
}

}  // namespace engine::tasks
