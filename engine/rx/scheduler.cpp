/*
 * Keeps timer entries in one heap per clock and fires the due ones from a single update pass, then
 * notifies the per-frame observers. Arming pushes an entry stamped with the timer's generation;
 * re-arming, disarming or deleting bumps that generation, and the outdated entry is dropped when
 * it surfaces or in a sweep. Timer slots share the core, so it can outlive the scheduler; once
 * detached it reads its clocks as 0 and refuses posted work.
 */
#include "engine/rx/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine::rx {
namespace detail {
namespace {

// Orders a min-heap by due time, then by arming order.
struct Later {
  template <class E>
  bool operator()(const E& a, const E& b) const {
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest there. At equal due times, seq 4 fires before seq 7.
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
};

constexpr size_t kSweepThreshold = 32;

}  // namespace

SchedulerCore::SchedulerCore(core::FrameLoop& loop) : loop_(&loop) {}

double SchedulerCore::Now(ClockKind kind) const {
  if (loop_ == nullptr) return 0;
  const core::Clocks& clocks = loop_->GetClocks();
  switch (kind) {
    case ClockKind::Frames: return static_cast<double>(clocks.FrameCount());
    case ClockKind::Scaled: return clocks.Time();
    case ClockKind::Unscaled: return clocks.UnscaledTime();
    case ClockKind::Real: return static_cast<double>(clocks.MonotonicMs()) / 1000.0;
  }
  return 0;
}

int64_t SchedulerCore::FrameCount() const { return loop_ == nullptr ? 0 : loop_->GetClocks().FrameCount(); }

int64_t SchedulerCore::NextPassFrame() const {
  const int64_t frame = FrameCount();
  // Once the pass of frame 10 has begun, the answer during frame 10 is 11; before that it is 10.
  return lastPassFrame_ >= frame ? frame + 1 : frame;
}

uint32_t SchedulerCore::NewTimer(std::weak_ptr<ITimerTarget> target) {
  uint32_t id;
  if (!freeTimers_.empty()) {
    // The generation is not reset, so entries left by the slot's previous owner cannot match the
    // new one.
    id = freeTimers_.back();
    freeTimers_.pop_back();
  } else {
    id = static_cast<uint32_t>(timers_.size());
    timers_.emplace_back();
  }
  Timer& timer = timers_[id];
  timer.target = std::move(target);
  timer.armed = false;
  return id;
}

void SchedulerCore::MakeStale(Timer& timer) {
  if (!timer.armed) return;
  timer.armed = false;
  ++heaps_[static_cast<int>(timer.heap)].stale;
}

void SchedulerCore::Arm(uint32_t id, ClockKind kind, double due) {
  Timer& timer = timers_[id];
  MakeStale(timer);
  ++timer.generation;
  timer.armed = true;
  timer.heap = kind;
  Heap& heap = heaps_[static_cast<int>(kind)];
  heap.entries.push_back(Entry{due, seq_++, id, timer.generation});
  std::push_heap(heap.entries.begin(), heap.entries.end(), Later{});
  // Sweeps only when stale entries exceed both the threshold and half the heap: 40 of 70 sweeps,
  // 40 of 100 does not.
  if (heap.stale > kSweepThreshold && heap.stale * 2 > heap.entries.size()) Sweep(heap);
}

void SchedulerCore::Disarm(uint32_t id) {
  Timer& timer = timers_[id];
  MakeStale(timer);
  ++timer.generation;
}

void SchedulerCore::DeleteTimer(uint32_t id) {
  Disarm(id);
  timers_[id].target.reset();
  freeTimers_.push_back(id);
}

bool SchedulerCore::IsLive(const Entry& entry) const {
  const Timer& timer = timers_[entry.id];
  return timer.armed && timer.generation == entry.generation;
}

void SchedulerCore::Sweep(Heap& heap) {
  std::erase_if(heap.entries, [this](const Entry& e) { return !IsLive(e); });
  std::make_heap(heap.entries.begin(), heap.entries.end(), Later{});
  heap.stale = 0;
}

size_t SchedulerCore::PendingEntries() const {
  size_t n = deferred_.size();
  for (const auto& heap : heaps_) n += heap.entries.size();
  return n;
}

bool SchedulerCore::Post(std::function<void()> work) {
  if (loop_ == nullptr) return false;
  loop_->Post(std::move(work));
  return true;
}

void SchedulerCore::Fire(ClockKind kind) {
  Heap& heap = heaps_[static_cast<int>(kind)];
  // Summed deltas can fall just short: ten steps of 0.1 give 0.9999999999999999, which must still
  // fire a timer due at 1.0. Frame counts are exact.
  const double now = Now(kind) + (kind == ClockKind::Frames ? 0.0 : kTimeEpsilon);
  while (!heap.entries.empty() && heap.entries.front().due <= now) {
    std::pop_heap(heap.entries.begin(), heap.entries.end(), Later{});
    const Entry entry = heap.entries.back();
    heap.entries.pop_back();
    if (!IsLive(entry)) {
      // A sweep during this pass zeroes the count while deferred entries sit outside the heap, so
      // a stale one can come back uncounted; the check keeps the unsigned count from wrapping.
      if (heap.stale > 0) --heap.stale;
      continue;
    }
    if (entry.seq >= passSeq_) {
      deferred_.push_back(entry);  // armed during this pass: a later pass
      continue;
    }
    Timer& timer = timers_[entry.id];
    // Cleared before the call, so a handler that re-arms does not count the popped entry as stale.
    // The handler may also grow the timer table, so this reference must not be used afterwards.
    timer.armed = false;
    std::shared_ptr<ITimerTarget> target = timer.target.lock();
    if (!target) continue;
    try {
      target->OnTimer(entry.due);
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
  }
  // Put back only after the loop: a due entry returned inside it would be popped again without
  // end.
  for (const Entry& entry : deferred_) {
    heap.entries.push_back(entry);
    std::push_heap(heap.entries.begin(), heap.entries.end(), Later{});
  }
  deferred_.clear();
}

void SchedulerCore::RunUpdate() {
  lastPassFrame_ = FrameCount();
  // If seq_ is 5 here, timers armed by this pass's handlers get 5 and up and are deferred, while 0
  // to 4 may fire.
  passSeq_ = seq_;
  Fire(ClockKind::Frames);
  Fire(ClockKind::Scaled);
  Fire(ClockKind::Unscaled);
  Fire(ClockKind::Real);
  const int64_t frame = FrameCount();
  update_.ForEach([frame](Observer<int64_t>& observer) {
    try {
      observer.OnNext(frame);
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
    return true;
  });
}

void SchedulerCore::RunLateUpdate() {
  const int64_t frame = FrameCount();
  lateUpdate_.ForEach([frame](Observer<int64_t>& observer) {
    try {
      observer.OnNext(frame);
    } catch (...) {
      core::Log::Exception(std::current_exception());
    }
    return true;
  });
}

void SchedulerCore::Detach() { loop_ = nullptr; }

}  // namespace detail

MainThreadScheduler::MainThreadScheduler(core::FrameLoop& loop)
    : loop_(&loop), core_(std::make_shared<detail::SchedulerCore>(loop)) {
  // The callbacks hold the core: the loop keeps it alive while they run.
  update_ = loop.Add(core::Phase::Update, [core = core_] { core->RunUpdate(); });
  lateUpdate_ = loop.Add(core::Phase::LateUpdate, [core = core_] { core->RunLateUpdate(); });
}

MainThreadScheduler::~MainThreadScheduler() {
  update_.Reset();
  lateUpdate_.Reset();
  core_->Detach();
}

}  // namespace engine::rx
