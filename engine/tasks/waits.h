#pragma once
/// Waits on the frame loop: frames, end of frame, delays, predicates, never.
/// Each is a small awaitable bound to Scheduler::Current() when created; await
/// it once, on the main thread. Every wait takes a token: cancelling it resumes
/// the coroutine at once, inside Cancel(), with OperationCanceledException
/// (wrap the wait in SuppressCancellationThrow for a flag instead). A wait
/// created with an already-cancelled token ends at the await without suspending.
///
/// When the coroutine goes on. Frame N is the frame whose Tick is running
/// (Clocks::FrameCount() == N once its clocks have stepped); "outside" means
/// between two Ticks or in Input, before the clocks step, N being the next frame.
///
/// | wait                  | begun outside   | begun in dispatch of N | begun in Update of N or later     |
/// |-----------------------|-----------------|------------------------|-----------------------------------|
/// | Yield()               | Update of N     | Update of N            | Update of N+1                     |
/// | Yield(t)              | pass t of N     | pass t of N            | pass t of N, or of N+1 when begun in that pass or later |
/// | WaitForEndOfFrame()   | EndOfFrame of N | EndOfFrame of N        | EndOfFrame of N (N+1 from EndOfFrame or Draw) |
/// | NextFrame()           | Update of N     | Update of N+1          | Update of N+1                     |
/// | DelayFrame(k), k >= 1 | Update of N+k-1 | Update of N+k          | Update of N+k                     |
/// | DelayFrame(k), k <= 0 | at once         | at once                | at once (no suspension)           |
/// | Delay(s)              | the first Update (from N, or N+1 when begun inside N) whose clock has reached start + s |
/// | WaitUntil(p)          | at once when p() holds; else the first pass (of its timing) in which p() holds   |
/// | Never()               | only by cancellation, or when the scheduler ends                                 |
///
/// A delay therefore never ends in the frame it was begun in, even for s <= 0;
/// Delay(s) at time scale 0 counts nothing in Scaled time. An exception thrown
/// by a WaitUntil predicate ends the wait with that exception at the await.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"

namespace engine::tasks {

namespace detail {

/// The awaiter protocol shared by every scheduler wait.
class ScheduledWait : public WaitNode {
 public:
  ScheduledWait(Scheduler& scheduler, WaitList& list, CancellationToken token) noexcept
      : scheduler_(&scheduler), list_(&list), token_(std::move(token)), live_(scheduler.AcceptsWaits()) {}
  /// Copies (made before awaiting, e.g. into WhenAny) start afresh.
  ScheduledWait(const ScheduledWait& other) noexcept
      : WaitNode(other),
        ownSteps_(other.ownSteps_),
        scheduler_(other.scheduler_),
        list_(other.list_),
        token_(other.token_),
        scope_(other.scope_),
        live_(other.live_) {}
  ScheduledWait& operator=(const ScheduledWait&) = delete;

  bool await_ready() {
    // `live_` was read when the wait was made, just before this await.
    if (!live_ || token_.IsCancellationRequested()) {
      end_ = WaitEnd::Canceled;
      return true;
    }
    if (ownSteps_ && ReadyAtOnce()) {
      end_ = WaitEnd::Completed;
      return true;
    }
    return false;
  }
  bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_ = awaiting;
    if (token_.CanBeCanceled() && !hook_.Arm(token_, &ScheduledWait::OnCanceled, this)) {
      end_ = WaitEnd::Canceled;
      return false;
    }
    list_->Add(*this);
    if (ownSteps_) Started();
    return true;
  }
  void await_resume() const {
    if (end_ == WaitEnd::Canceled) throw OperationCanceledException(token_);
    if (end_ == WaitEnd::Faulted) std::rethrow_exception(error_);
  }
  /// For SuppressCancellationThrow: tells a cancellation without throwing.
  bool Canceled() const noexcept { return end_ == WaitEnd::Canceled; }

 protected:
  ~ScheduledWait() { WaitList::Remove(*this); }
  /// ReadyAtOnce and Started are called only while `ownSteps_` holds: the
  /// plain frame and time waits clear it and spare two virtual calls a frame.
  virtual bool ReadyAtOnce() { return false; }
  /// Runs once the coroutine is suspended and the wait listed.
  virtual void Started() noexcept {}
  /// Ends the wait from outside the scheduler's passes (a completion callback):
  /// completed, or failed with `error`.
  void EndNow(std::exception_ptr error = nullptr) noexcept {
    WaitList::Remove(*this);
    const WaitEnd end = error ? WaitEnd::Faulted : WaitEnd::Completed;
    Finish(end, error);
  }
  const core::Clocks& Clocks() const noexcept { return scheduler_->Clocks(); }
  /// False when the scheduler no longer accepts waits (its clocks may be gone).
  bool Live() const noexcept { return live_; }
  bool ownSteps_ = true;

 private:
  void Finish(WaitEnd end, std::exception_ptr& error) noexcept final {
    hook_.Disarm();
    end_ = end;
    if (end == WaitEnd::Faulted) error_ = std::move(error);
    ResumeInScope(handle_, std::move(scope_));  // may free this awaiter
  }
  static void OnCanceled(void* context) noexcept {
    auto* self = static_cast<ScheduledWait*>(context);
    WaitList::Remove(*self);
    self->end_ = WaitEnd::Canceled;
    ResumeInScope(self->handle_, std::move(self->scope_));  // may free this awaiter
  }

  Scheduler* scheduler_;
  WaitList* list_;
  CancellationToken token_;
  CancellationToken scope_ = CancellationScope::Current();  // where the awaiting code runs
  CancelHook hook_;
  std::coroutine_handle<> handle_;
  std::exception_ptr error_;
  bool live_;
  WaitEnd end_ = WaitEnd::Pending;
};

double ClockNow(const core::Clocks& clocks, TimeKind type) noexcept;

}  // namespace detail

/// Ends at the next pass of `timing` (see the table above).
class [[nodiscard]] YieldAwaiter final : public detail::ScheduledWait {
 public:
  YieldAwaiter(Scheduler& scheduler, Timing timing, CancellationToken token) noexcept
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token)) {
    ownSteps_ = false;
  }
  bool Poll() override { return true; }
};

/// Ends at the Update pass of a given frame count.
class [[nodiscard]] FrameAwaiter final : public detail::ScheduledWait {
 public:
  FrameAwaiter(Scheduler& scheduler, int frames, CancellationToken token) noexcept
      : ScheduledWait(scheduler, scheduler.List(Timing::Update), std::move(token)),
        frames_(frames),
        target_(Live() ? scheduler.Clocks().FrameCount() + frames : 0) {
    ownSteps_ = frames <= 0;
  }
  bool Poll() override { return Clocks().FrameCount() >= target_; }

 private:
  bool ReadyAtOnce() override { return frames_ <= 0; }
  int frames_;
  int64_t target_;
};

/// Ends once `seconds` have passed on the chosen clock, in a later frame.
class [[nodiscard]] DelayAwaiter final : public detail::ScheduledWait {
 public:
  DelayAwaiter(Scheduler& scheduler, double seconds, TimeKind type, Timing timing, CancellationToken token) noexcept
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token)), type_(type) {
    ownSteps_ = false;
    if (Live()) {
      startFrame_ = scheduler.Clocks().FrameCount();
      end_ = detail::ClockNow(scheduler.Clocks(), type) + (seconds > 0 ? seconds : 0);
    }
  }
  bool Poll() override {
    // The tolerance absorbs the rounding of summed frame deltas (sub-nanosecond).
    return Clocks().FrameCount() > startFrame_ && detail::ClockNow(Clocks(), type_) + 1e-9 >= end_;
  }

 private:
  TimeKind type_;
  int64_t startFrame_ = 0;
  double end_ = 0;
};

/// Ends when `predicate()` holds: tested at the await, then once per pass.
template <class Predicate>
class [[nodiscard]] WaitUntilAwaiter final : public detail::ScheduledWait {
 public:
  WaitUntilAwaiter(Scheduler& scheduler, Predicate predicate, Timing timing, CancellationToken token)
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token)), predicate_(std::move(predicate)) {}
  bool Poll() override { return static_cast<bool>(predicate_()); }

 private:
  bool ReadyAtOnce() override { return static_cast<bool>(predicate_()); }
  Predicate predicate_;
};

/// Never ends by itself.
class [[nodiscard]] NeverAwaiter final : public detail::ScheduledWait {
 public:
  NeverAwaiter(Scheduler& scheduler, CancellationToken token) noexcept
      : ScheduledWait(scheduler, scheduler.Parked(), std::move(token)) {
    ownSteps_ = false;
  }
  bool Poll() override { return false; }
};

/// The next pass of `timing` (Update by default).
inline YieldAwaiter Yield(CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), Timing::Update, std::move(token)};
}
inline YieldAwaiter Yield(Timing timing, CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), timing, std::move(token)};
}
/// The Update pass of the next frame, whenever it is begun.
inline FrameAwaiter NextFrame(CancellationToken token = CancellationScope::Current()) { return {Scheduler::Current(), 1, std::move(token)}; }
/// The Update pass `frames` frames later; at once for frames <= 0.
inline FrameAwaiter DelayFrame(int frames, CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), frames, std::move(token)};
}
/// The EndOfFrame pass of this frame (of the next one when begun there or later).
inline YieldAwaiter WaitForEndOfFrame(CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), Timing::EndOfFrame, std::move(token)};
}
/// `seconds` of scaled game time, resumed at Update.
inline DelayAwaiter Delay(Seconds seconds, CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), seconds.Count(), TimeKind::Scaled, Timing::Update, std::move(token)};
}
/// `seconds` on the chosen clock, resumed at `timing`.
inline DelayAwaiter Delay(Seconds seconds, TimeKind type, CancellationToken token = CancellationScope::Current(),
                          Timing timing = Timing::Update) {
  return {Scheduler::Current(), seconds.Count(), type, timing, std::move(token)};
}
/// Until `predicate()` holds (checked at the await, then once per pass).
template <class Predicate>
WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate, CancellationToken token = CancellationScope::Current(),
                                                    Timing timing = Timing::Update) {
  return {Scheduler::Current(), std::forward<Predicate>(predicate), timing, std::move(token)};
}
/// While `predicate()` holds.
template <class Predicate>
auto WaitWhile(Predicate&& predicate, CancellationToken token = CancellationScope::Current(), Timing timing = Timing::Update) {
  return WaitUntil([p = std::forward<Predicate>(predicate)]() mutable { return !p(); }, std::move(token), timing);
}
/// Until the token is cancelled (then OperationCanceledException), or forever.
inline NeverAwaiter Never(CancellationToken token = CancellationScope::Current()) { return {Scheduler::Current(), std::move(token)}; }

/// Cancels `source` once `seconds` have passed on the chosen clock, noticed at
/// the Update pass (so at time scale 0 a Scaled timer stands still). The timer
/// stops when the source is cancelled or destroyed first, or the scheduler ends.
void CancelAfter(CancellationTokenSource& source, Seconds seconds, TimeKind type = TimeKind::Scaled);

}  // namespace engine::tasks
