#pragma once
/// Schedulers on the frame loop. One MainThreadScheduler per FrameLoop drives
/// every timer, delay and per-frame source of the reactive layer from a single
/// Update callback (and one LateUpdate callback), reading the loop's injected
/// clocks, so a test steps them exactly with engine::testing::TestBed.
///
/// How the loop reaches operators: explicitly. Time- and frame-based operators
/// take the scheduler (or a TimeScheduler from it) as an argument; there is no
/// hidden main-thread context. The scheduler is one object of the composition
/// root, injected where it is needed. A MainThreadScheduler passed where a
/// TimeScheduler is expected means scaled game time; `.Unscaled()` is real time.
///
/// When things fire, for a value emitted in frame N (FrameCount() == N):
///
/// | operator                | delivered                                                      |
/// |-------------------------|----------------------------------------------------------------|
/// | ObserveOnMainThread     | frame N+1, dispatch step (work posted in N waits for the next)  |
/// | DelayFrame(0)           | the next rx update pass: frame N's Update if it has not run yet |
/// | DelayFrame(k), k >= 1   | frame N+k, Update                                              |
/// | Delay / Timer / Throttle| Update of the first frame whose clock reached the due time     |
/// | EveryUpdate             | every Update from the next pass on; EveryLateUpdate likewise    |
///
/// Inside one update pass: frame timers, then scaled-time timers, then
/// unscaled-time timers (each kind by due time, then arming order), then the
/// EveryUpdate subscribers. A timer armed during a pass fires in a later pass
/// at the earliest, so nothing can loop within a frame. Several periods that
/// elapse in one long frame (time scale 100) all fire in that frame, in order.
/// At time scale 0 scaled timers wait; unscaled ones go on.
///
/// An exception escaping a timer's or per-frame subscriber's handler is
/// logged as an exception entry and the others still run, as the frame loop
/// does for its callbacks.
///
/// Warning: main thread only, and the scheduler must not outlive its loop.
/// Timers stop firing when the scheduler is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/rx/detail/observer_list.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

enum class ClockKind : uint8_t { Frames = 0, Scaled = 1, Unscaled = 2, Real = 3 };
inline constexpr int kClockKinds = 4;

inline ClockKind ToClock(TimeKind kind) {
  switch (kind) {
    case TimeKind::Scaled: return ClockKind::Scaled;
    case TimeKind::Unscaled: return ClockKind::Unscaled;
    case TimeKind::Real: return ClockKind::Real;
  }
  return ClockKind::Scaled;
}

/// Time comparisons allow for the rounding of summed frame deltas.
inline constexpr double kTimeEpsilon = 1e-9;

class ITimerTarget {
 public:
  virtual void OnTimer(double due) = 0;

 protected:
  ~ITimerTarget() = default;
};

/// The shared state behind a MainThreadScheduler: three timer heaps (frames,
/// scaled and unscaled seconds) over a table of re-armable timers, and the
/// per-frame subscriber lists. Re-arming or cancelling leaves a stale heap
/// entry that is skipped; stale entries are swept when they pile up.
class SchedulerCore {
 public:
  explicit SchedulerCore(core::FrameLoop& loop);

  double Now(ClockKind kind) const;
  int64_t FrameCount() const;
  /// The frame whose rx update pass runs next.
  int64_t NextPassFrame() const;

  uint32_t NewTimer(std::weak_ptr<ITimerTarget> target);
  void Arm(uint32_t id, ClockKind kind, double due);
  void Disarm(uint32_t id);
  void DeleteTimer(uint32_t id);
  size_t PendingEntries() const;

  ObserverList<int64_t>& UpdateObservers() { return update_; }
  ObserverList<int64_t>& LateUpdateObservers() { return lateUpdate_; }

  /// Queues work for the loop's next dispatch; false once the scheduler is gone.
  bool Post(std::function<void()> work);

  void RunUpdate();
  void RunLateUpdate();
  void Detach();

 private:
  struct Timer {
    std::weak_ptr<ITimerTarget> target;
    uint32_t generation = 0;
    ClockKind heap = ClockKind::Frames;  // where the live entry is, when armed
    bool armed = false;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t id;
    uint32_t generation;
  };
  struct Heap {
    std::vector<Entry> entries;
    size_t stale = 0;
  };

  void Fire(ClockKind kind);
  void MakeStale(Timer& timer);
  void Sweep(Heap& heap);
  bool IsLive(const Entry& entry) const;

  core::FrameLoop* loop_;
  std::vector<Timer> timers_;
  std::vector<uint32_t> freeTimers_;
  Heap heaps_[kClockKinds];
  std::vector<Entry> deferred_;
  uint64_t seq_ = 0;
  uint64_t passSeq_ = 0;
  int64_t lastPassFrame_ = -1;
  ObserverList<int64_t> update_;
  ObserverList<int64_t> lateUpdate_;
};

/// One re-armable timer of an operator. Bind once to the operator's sink.
class TimerSlot {
 public:
  explicit TimerSlot(std::shared_ptr<SchedulerCore> core) : core_(std::move(core)) {}
  TimerSlot(const TimerSlot&) = delete;
  TimerSlot& operator=(const TimerSlot&) = delete;
  ~TimerSlot() { Reset(); }

  void Bind(std::weak_ptr<ITimerTarget> target) { id_ = core_->NewTimer(std::move(target)); }
  /// (Re)arms for `due` on `kind`'s clock; a pending arming is replaced.
  void Arm(ClockKind kind, double due) { core_->Arm(id_, kind, due); }
  void Disarm() {
    if (id_ != kNone) core_->Disarm(id_);
  }
  void Reset() {
    if (id_ != kNone) core_->DeleteTimer(id_);
    id_ = kNone;
  }
  SchedulerCore& Core() const { return *core_; }

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  std::shared_ptr<SchedulerCore> core_;
  uint32_t id_ = kNone;
};

}  // namespace detail

/// A clock for time-based operators: the scheduler plus scaled or unscaled time.
class TimeScheduler {
 public:
  TimeScheduler(std::shared_ptr<detail::SchedulerCore> core, TimeKind kind) : core_(std::move(core)), kind_(kind) {}
  TimeKind Kind() const { return kind_; }
  /// Seconds on this scheduler's clock, as of the current frame.
  double Now() const { return core_->Now(detail::ToClock(kind_)); }
  const std::shared_ptr<detail::SchedulerCore>& Core() const { return core_; }

 private:
  std::shared_ptr<detail::SchedulerCore> core_;
  TimeKind kind_;
};

class MainThreadScheduler {
 public:
  explicit MainThreadScheduler(core::FrameLoop& loop);
  ~MainThreadScheduler();
  MainThreadScheduler(const MainThreadScheduler&) = delete;
  MainThreadScheduler& operator=(const MainThreadScheduler&) = delete;

  /// Scaled game time (stands still at time scale 0).
  TimeScheduler Scaled() const { return TimeScheduler(core_, TimeKind::Scaled); }
  /// Unscaled time: the game's time scale does not stretch it.
  TimeScheduler Unscaled() const { return TimeScheduler(core_, TimeKind::Unscaled); }
  /// Real time: the device's monotonic tick, which runs on while the app is paused.
  TimeScheduler Real() const { return TimeScheduler(core_, TimeKind::Real); }
  TimeScheduler On(TimeKind kind) const { return TimeScheduler(core_, kind); }
  operator TimeScheduler() const { return Scaled(); }

  core::FrameLoop& Loop() const { return *loop_; }
  const std::shared_ptr<detail::SchedulerCore>& Core() const { return core_; }

 private:
  core::FrameLoop* loop_;
  std::shared_ptr<detail::SchedulerCore> core_;
  core::FrameCallbackHandle update_;
  core::FrameCallbackHandle lateUpdate_;
};

}  // namespace engine::rx
