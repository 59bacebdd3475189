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

/// Where a wait given no token begins: the scheduler it binds to, and whether
/// it may take the short way (begun in a pass of the current scheduler,
/// outside every scope: live, nothing to cancel it). Otherwise it takes the
/// current scope's token, which is then also the scope it resumes in (one
/// token held, not two).
struct InScope {
  Scheduler* scheduler;
  bool quick;
};
/// One thread-local read for the common case, instead of the scheduler's, its
/// liveness's and the scope's.
inline InScope Here() {
  Scheduler* scheduler = tPassScheduler;
  if (scheduler != nullptr && tCurrentScope == nullptr) [[likely]] return {scheduler, true};
  return {&Scheduler::Current(), false};
}

/// The awaiter protocol shared by every scheduler wait.
///
/// Layout: what every wait reads and writes comes first, the plain waits' own
/// data with it. A wait that nothing can cancel, resumed outside every scope
/// (the common case), holds no token: the token, its cancel hook, an error and
/// a scope other than the token live in a cold block at the end, built only
/// when needed and marked in one flag byte, so such a wait tests that byte
/// once where it would otherwise test each of them, and touches as few cache
/// lines of the coroutine frame as it can.
class ScheduledWait : public WaitNode {
 public:
  /// A plain wait (Always, Frame or Delay; the awaiter sets frame_), given a token.
  ScheduledWait(Scheduler& scheduler, WaitList& list, CancellationToken token, WaitKind kind) noexcept
      : WaitNode(list, kind, Flags(scheduler)) {
    Hold(std::move(token));
  }
  /// A plain wait given no token.
  ScheduledWait(Scheduler& scheduler, WaitList& list, InScope here, WaitKind kind) noexcept
      : WaitNode(list, kind, here.quick ? 0 : Flags(scheduler)) {
    if (!here.quick) Hold(here);
  }
  /// A polled wait, its steps in `ops`.
  ScheduledWait(Scheduler& scheduler, WaitList& list, CancellationToken token, const WaitOps& ops) noexcept
      : WaitNode(list, ops, Flags(scheduler)) {
    if (ops.readyAtOnce != nullptr || ops.started != nullptr) flags_ |= kSteps;
    Hold(std::move(token));
  }
  /// Copies (made before awaiting, e.g. into WhenAny) start afresh.
  ScheduledWait(const ScheduledWait& other) noexcept
      : WaitNode(other) {
    flags_ = other.flags_ & (kDead | kSteps);
    if (kind_ == WaitKind::Delay) {
      type_ = other.type_;
      until_ = other.until_;
    }
    if (other.flags_ & kToken) {
      HoldToken(other.token_);
      flags_ |= other.flags_ & (kToken | kScopeIsToken);
    }
    if (other.flags_ & kScope) {
      ::new (static_cast<void*>(&scope_)) CancellationToken(other.scope_);
      flags_ |= kScope;
    }
  }
  ScheduledWait& operator=(const ScheduledWait&) = delete;

  bool await_ready() {
    if (flags_ == 0) return false;  // live, nothing to cancel it, no steps of its own
    // Liveness was read when the wait was made, just before this await.
    if ((flags_ & kDead) || ((flags_ & kToken) && token_.IsCancellationRequested())) {
      end_ = WaitEnd::Canceled;
      return true;
    }
    if ((flags_ & kSteps) && ReadyAtOnce()) {
      end_ = WaitEnd::Completed;
      return true;
    }
    return false;
  }
  /// Throws std::bad_alloc (at the await, nothing registered) when the
  /// scheduler's list cannot grow.
  [[gnu::always_inline]] bool await_suspend(std::coroutine_handle<> awaiting) {
    const uint8_t flags = flags_;  // read before listing, whose stores could alias a byte
    handle_ = awaiting;
    list_->Add(*this);
    if (flags == 0) return true;
    return SuspendCold();
  }
  void await_resume() const {
    if (end_ > WaitEnd::Completed) [[unlikely]] ThrowEnd();
  }
  /// For SuppressCancellationThrow: tells a cancellation without throwing.
  bool Canceled() const noexcept { return end_ == WaitEnd::Canceled; }

 protected:
  // Inlined into the coroutine, which the compiler's size limits would leave calling it.
  [[gnu::always_inline]] ~ScheduledWait() {
    WaitList::Remove(*this);
    if (flags_) [[unlikely]] DestroyCold();
  }
  /// A plain wait that is over at the await (DelayFrame(k), k <= 0).
  void EndAtOnce() noexcept { flags_ |= kSteps; }
  /// Ends the wait from outside the scheduler's passes (a completion callback):
  /// completed, or failed with `error`.
  void EndNow(std::exception_ptr error = nullptr) noexcept {
    WaitList::Remove(*this);
    const WaitEnd end = error ? WaitEnd::Faulted : WaitEnd::Completed;
    Finish(end, error);
  }
  const core::Clocks& Clocks() const noexcept { return list_->Clocks(); }
  /// False when the scheduler no longer accepts waits (its clocks may be gone).
  bool Live() const noexcept { return (flags_ & kDead) == 0; }
  /// Whether a plain wait (Always, Frame or Delay) is over, on the clocks of its loop.
  bool PlainOver(const core::Clocks& clocks) const noexcept {
    if (clocks.FrameCount() < frame_) return false;
    // The tolerance absorbs the rounding of summed frame deltas (sub-nanosecond).
    return kind_ != WaitKind::Delay || ClockNowOf(clocks, type_) + 1e-9 >= until_;
  }
  /// The frame's game and frame time read inline; the monotonic tick through the engine.
  static double ClockNowOf(const core::Clocks& clocks, TimeKind type) noexcept {
    if (type == TimeKind::Scaled) return clocks.Time();
    if (type == TimeKind::Unscaled) return clocks.UnscaledTime();
    return core::Now(clocks, type);
  }

 private:
  // What the cold block holds (bits of flags_).
  static constexpr uint8_t kToken = 1;         // token_ and hook_: a token that can be cancelled
  static constexpr uint8_t kScopeIsToken = 2;  // the scope to resume in is token_
  static constexpr uint8_t kScope = 4;         // scope_: a scope other than the token
  static constexpr uint8_t kError = 8;         // error_: the wait failed
  static constexpr uint8_t kSteps = 16;        // a polled wait's own at-once test and start; a plain one over at once
  static constexpr uint8_t kDead = 32;         // the scheduler took no more waits when this was made

  static uint8_t Flags(const Scheduler& scheduler) noexcept { return scheduler.AcceptsWaits() ? 0 : kDead; }

  /// The rest of a suspension that has a token or steps of its own (kept out
  /// of the coroutine, which the plain waits' short path keeps small).
  [[gnu::noinline]] bool SuspendCold() noexcept {
    if ((flags_ & kToken) && !hook_.ArmUnarmed(token_, &ScheduledWait::OnCanceled, this)) {
      WaitList::Remove(*this);
      end_ = WaitEnd::Canceled;
      return false;
    }
    // A plain wait with steps is over at the await and never gets here.
    if ((flags_ & kSteps) && kind_ == WaitKind::Custom && ops_->started != nullptr) ops_->started(*this);
    return true;
  }

  /// Takes the current scope's token: the wait's token and the scope it resumes in.
  void Hold(InScope) noexcept {
    if (CancellationScope* lender = ScopeLoan::Lender()) {
      // Begun in the scope a resume opened (a coroutine waiting again): borrow its token.
      if (!ScopeLoan::Token(*lender).CanBeCanceled()) return;
      ScopeLoan::Lend(*lender, &token_, lender_);
      ::new (static_cast<void*>(&hook_)) CancelHook();
      flags_ |= kToken | kScopeIsToken;
      return;
    }
    const CancellationToken* scope = CancellationScope::CurrentToken();
    if (scope != nullptr && scope->CanBeCanceled()) [[unlikely]] {
      HoldToken(*scope);
      flags_ |= kToken | kScopeIsToken;
    }
  }
  void Hold(CancellationToken token) noexcept {
    const CancellationToken* scope = CancellationScope::CurrentToken();
    const bool scoped = scope != nullptr && scope->CanBeCanceled();
    if (token.CanBeCanceled()) {
      // The scope is usually the token itself: share it instead of holding a second copy.
      const bool same = scoped && *scope == token;
      HoldToken(std::move(token));
      if (same) {
        flags_ |= kToken | kScopeIsToken;
        return;
      }
      flags_ |= kToken;
    }
    if (scoped) {
      ::new (static_cast<void*>(&scope_)) CancellationToken(*scope);
      flags_ |= kScope;
    }
  }
  /// Builds token_, hook_ and lender_ (the caller sets kToken).
  template <class Token>
  void HoldToken(Token&& token) noexcept {
    ::new (static_cast<void*>(&token_)) CancellationToken(std::forward<Token>(token));
    ::new (static_cast<void*>(&hook_)) CancelHook();
    lender_ = nullptr;
  }
  bool ReadyAtOnce() {
    return kind_ != WaitKind::Custom || (ops_->readyAtOnce != nullptr && ops_->readyAtOnce(*this));
  }
  [[gnu::always_inline]] void DestroyCold() noexcept {
    if (flags_ & kToken) {
      hook_.~CancelHook();  // disarms while the token still holds its state
      if (lender_ != nullptr) [[unlikely]] GiveBack();
      token_.~CancellationToken();
    }
    if (flags_ & (kScope | kError)) [[unlikely]] DestroyRare();
  }
  /// Dropped while the scope that lent the token is open (kept apart: rare).
  [[gnu::noinline]] void GiveBack() noexcept { ScopeLoan::GiveBack(*lender_, token_); }
  void DestroyRare() noexcept {
    if (flags_ & kScope) scope_.~CancellationToken();
    if (flags_ & kError) error_.~exception_ptr();
  }
  [[noreturn]] void ThrowEnd() const {
    if (end_ == WaitEnd::Canceled) {
      throw OperationCanceledException((flags_ & kToken) ? token_ : CancellationToken());
    }
    std::rethrow_exception(error_);
  }
  friend class WaitList;  // ends the plain waits without a call through a table

  void Finish(WaitEnd end, std::exception_ptr& error) noexcept {
    if (end == WaitEnd::Completed) {
      Complete();
      return;
    }
    if (flags_ & kToken) hook_.Disarm();
    if (end == WaitEnd::Faulted) {
      ::new (static_cast<void*>(&error_)) std::exception_ptr(std::move(error));
      flags_ |= kError;
    }
    end_ = end;
    ResumeKeepingToken();
  }
  /// A pass ends a plain wait: no call through a table, no error to carry.
  [[gnu::always_inline]] void Complete() noexcept {
    if (flags_ == 0) {
      ResumeOutsideScopes(handle_);  // may free this awaiter
      return;
    }
    CompleteCold();
  }
  // Inlined into the pass with the resume's scope: a wait in a scene's scope takes this path.
  [[gnu::always_inline]] void CompleteCold() noexcept {
    if (flags_ & kToken) hook_.Disarm();
    // The await needs the token no more: hand it over as the scope (unless
    // the scope that lent it is still open and reads it here).
    if (flags_ & kScopeIsToken) {
      if (lender_ != nullptr) [[unlikely]] {
        ResumeInScope(handle_, CancellationToken(token_));  // may free this awaiter
        return;
      }
      ScopeLoan::Resume(handle_, std::move(token_));  // may free this awaiter
    } else if (flags_ & kScope) {
      ResumeInScope(handle_, std::move(scope_));  // may free this awaiter
    } else {
      ResumeInScope(handle_, CancellationToken());  // may free this awaiter
    }
  }
  static void OnCanceled(void* context) noexcept {
    auto* self = static_cast<ScheduledWait*>(context);
    WaitList::Remove(*self);
    self->end_ = WaitEnd::Canceled;
    self->ResumeKeepingToken();
  }
  /// The await may throw with the token: resume in a copy of it when it is the scope.
  void ResumeKeepingToken() noexcept {
    if (flags_ & kScopeIsToken) {
      ResumeInScope(handle_, CancellationToken(token_));  // may free this awaiter
    } else if (flags_ & kScope) {
      ResumeInScope(handle_, std::move(scope_));  // may free this awaiter
    } else {
      ResumeInScope(handle_, CancellationToken());  // may free this awaiter
    }
  }

  // The node's flags_ are the cold block's: one byte tested on the common
  // path, zero for a live wait that nothing can cancel, resumed outside every
  // scope, with no steps of its own. The node's end_ is set before a wait
  // ends any other way, so a pass that completes it need not write it.
  union {
    std::coroutine_handle<> handle_;  // set when suspended
  };

 protected:
  // Delay only, next to the rest of the hot part: its clock, and the time it
  // ends at on that clock.
  TimeKind type_;
  double until_;

 private:
  // The cold block: each member built only while its bit of flags_ is set.
  union {
    CancellationToken token_;
  };
  // With token_: the resume's scope that lent it, while that scope is open.
  CancellationScope* lender_;
  union {
    CancelHook hook_;  // armed on token_ while suspended
  };
  union {
    std::exception_ptr error_;  // while end_ is Faulted
  };
  union {
    CancellationToken scope_;  // where the awaiting code runs, when not token_
  };
};

}  // namespace detail

/// Ends at the next pass of `timing` (see the table above).
class [[nodiscard]] YieldAwaiter final : public detail::ScheduledWait {
 public:
  template <class Token = CancellationToken>
  YieldAwaiter(Scheduler& scheduler, Timing timing, Token token) noexcept
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token), detail::WaitKind::Always) {
    frame_ = INT64_MIN;
  }
};

/// Ends at the Update pass of a given frame count.
class [[nodiscard]] FrameAwaiter final : public detail::ScheduledWait {
 public:
  template <class Token = CancellationToken>
  FrameAwaiter(Scheduler& scheduler, int frames, Token token) noexcept
      : ScheduledWait(scheduler, scheduler.List(Timing::Update), std::move(token), detail::WaitKind::Frame) {
    frame_ = Live() ? scheduler.Clocks().FrameCount() + frames : 0;
    if (frames <= 0) EndAtOnce();
  }
};

/// Ends once `seconds` have passed on the chosen clock, in a later frame.
class [[nodiscard]] DelayAwaiter final : public detail::ScheduledWait {
 public:
  template <class Token = CancellationToken>
  DelayAwaiter(Scheduler& scheduler, double seconds, TimeKind type, Timing timing, Token token) noexcept
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token), detail::WaitKind::Delay) {
    type_ = type;
    if (Live()) {
      frame_ = scheduler.Clocks().FrameCount() + 1;
      until_ = ClockNowOf(scheduler.Clocks(), type) + (seconds > 0 ? seconds : 0);
    } else {
      frame_ = 0;
      until_ = 0;  // cancelled at the await
    }
  }
};

/// Ends when `predicate()` holds: tested at the await, then once per pass.
template <class Predicate>
class [[nodiscard]] WaitUntilAwaiter final : public detail::ScheduledWait {
 public:
  WaitUntilAwaiter(Scheduler& scheduler, Predicate predicate, Timing timing, CancellationToken token)
      : ScheduledWait(scheduler, scheduler.List(timing), std::move(token), Ops()), predicate_(std::move(predicate)) {}

 private:
  static const detail::WaitOps& Ops() noexcept {
    static constexpr detail::WaitOps ops{
        .poll = [](detail::WaitNode& node) { return static_cast<WaitUntilAwaiter&>(node).Holds(); },
        .readyAtOnce = [](detail::WaitNode& node) { return static_cast<WaitUntilAwaiter&>(node).Holds(); },
    };
    return ops;
  }
  bool Holds() { return static_cast<bool>(predicate_()); }
  Predicate predicate_;
};

/// Never ends by itself.
class [[nodiscard]] NeverAwaiter final : public detail::ScheduledWait {
 public:
  NeverAwaiter(Scheduler& scheduler, CancellationToken token) noexcept
      : ScheduledWait(scheduler, scheduler.Parked(), std::move(token), Ops()) {}

 private:
  static const detail::WaitOps& Ops() noexcept {
    static constexpr detail::WaitOps ops{.poll = [](detail::WaitNode&) { return false; }};
    return ops;
  }
};

// Each wait comes with and without a token. Given none, it takes the current
// scope's token (CancellationScope::Current()) straight into the awaiter.

/// The next pass of `timing` (Update by default).
inline YieldAwaiter Yield() {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, Timing::Update, here};
}
inline YieldAwaiter Yield(CancellationToken token) { return {Scheduler::Current(), Timing::Update, std::move(token)}; }
inline YieldAwaiter Yield(Timing timing) {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, timing, here};
}
inline YieldAwaiter Yield(Timing timing, CancellationToken token) { return {Scheduler::Current(), timing, std::move(token)}; }
/// The Update pass of the next frame, whenever it is begun.
inline FrameAwaiter NextFrame() {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, 1, here};
}
inline FrameAwaiter NextFrame(CancellationToken token) { return {Scheduler::Current(), 1, std::move(token)}; }
/// The Update pass `frames` frames later; at once for frames <= 0.
inline FrameAwaiter DelayFrame(int frames) {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, frames, here};
}
inline FrameAwaiter DelayFrame(int frames, CancellationToken token) { return {Scheduler::Current(), frames, std::move(token)}; }
/// The EndOfFrame pass of this frame (of the next one when begun there or later).
inline YieldAwaiter WaitForEndOfFrame() {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, Timing::EndOfFrame, here};
}
inline YieldAwaiter WaitForEndOfFrame(CancellationToken token) {
  return {Scheduler::Current(), Timing::EndOfFrame, std::move(token)};
}
/// `seconds` of scaled game time, resumed at Update.
inline DelayAwaiter Delay(Seconds seconds) {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, seconds.Count(), TimeKind::Scaled, Timing::Update, here};
}
inline DelayAwaiter Delay(Seconds seconds, CancellationToken token) {
  return {Scheduler::Current(), seconds.Count(), TimeKind::Scaled, Timing::Update, std::move(token)};
}
/// `seconds` on the chosen clock, resumed at `timing`.
inline DelayAwaiter Delay(Seconds seconds, TimeKind type) {
  const detail::InScope here = detail::Here();
  return {*here.scheduler, seconds.Count(), type, Timing::Update, here};
}
inline DelayAwaiter Delay(Seconds seconds, TimeKind type, CancellationToken token, Timing timing = Timing::Update) {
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
