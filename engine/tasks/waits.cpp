/*
 * Implements the timed cancellation of a token source as a self-owning node in the scheduler's
 * Update list. The node ends in one of two ways, through the list's finish step or through its
 * token's cancel hook, and frees itself in both.
 */
#include "engine/tasks/waits.h"

#include <memory>

namespace engine::tasks {

namespace detail {

namespace {

double ClockNow(const core::Clocks& clocks, TimeKind type) noexcept { return core::Now(clocks, type); }

/// A heap timer owned by its list; frees itself when it fires or stops.
class CancelTimer final : public WaitNode {
 public:
  CancelTimer(Scheduler& scheduler, std::shared_ptr<CancelState> state, double seconds, TimeKind type)
      : WaitNode(scheduler.List(Timing::Update), Ops()),
        clocks_(&scheduler.Clocks()),
        state_(std::move(state)),
        type_(type),
        startFrame_(clocks_->FrameCount()),
        end_(ClockNow(*clocks_, type) + (seconds > 0 ? seconds : 0)) {}

  // Arms before listing: on false the timer is in no list and still belongs to the caller.
  bool Start(const CancellationToken& token) {
    if (!hook_.Arm(token, &CancelTimer::OnCanceled, this)) return false;
    list_->Add(*this);
    return true;
  }

 private:
  // Needs a later frame as well as the time: a 0-second timer begun in frame 3 fires in frame 4 at
  // the earliest.
  bool Poll() const noexcept { return clocks_->FrameCount() > startFrame_ && ClockNow(*clocks_, type_) + 1e-9 >= end_; }

  void Finish(WaitEnd end) noexcept {
    // Disarmed first, so that the Cancel below cannot call back into the deleted timer. The state
    // is moved to a local because it must outlive the node.
    hook_.Disarm();
    auto state = std::move(state_);
    delete this;
    if (end == WaitEnd::Completed && !state->IsDisposed()) state->Cancel();
  }

  static const WaitOps& Ops() noexcept {
    static constexpr WaitOps ops{
        .poll = [](WaitNode& node) { return static_cast<CancelTimer&>(node).Poll(); },
        .finish = [](WaitNode& node, WaitEnd end, std::exception_ptr&) noexcept {
          static_cast<CancelTimer&>(node).Finish(end);
        },
    };
    return ops;
  }

 private:
  static void OnCanceled(void* context) noexcept {
    auto* self = static_cast<CancelTimer*>(context);
    WaitList::Remove(*self);
    delete self;
  }

  const core::Clocks* clocks_;
  std::shared_ptr<CancelState> state_;
  TimeKind type_;
  int64_t startFrame_;
  double end_;
  CancelHook hook_;
};

}  // namespace
}  // namespace detail

void CancelAfter(CancellationTokenSource& source, Seconds span, TimeKind type) {
  const double seconds = span.Count();
  const CancellationToken token = source.Token();  // throws after Dispose
  if (token.IsCancellationRequested()) return;
  Scheduler& scheduler = Scheduler::Current();
  if (!scheduler.AcceptsWaits()) return;
  auto timer = std::make_unique<detail::CancelTimer>(scheduler, detail::SourceAccess::State(source), seconds, type);
  // Once started, the timer frees itself, so ownership is let go; otherwise the unique_ptr deletes
  // it.
  if (timer->Start(token)) timer.release();
}

}  // namespace engine::tasks
