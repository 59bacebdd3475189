/*
 * Runs the chain as a small state machine around current_ and answered_. StartStep sends a
 * request, OnAnswer records the reply, and FinishStep leads to the next StartStep or to Complete.
 * Answers already recorded make StartStep and FinishStep call each other in a nested run, at most
 * as deep as the number of steps. Calls that can reach outside listeners go through Guard.
 */
#include "shared/startup/startup_chain.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/where.h"
#include "engine/sdk/performance_monitoring.h"

namespace Startup {

namespace {

std::string Reason(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

/// A listener that throws must not stop the chain: every later step would wait for good.
void Guard(std::string_view where, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    engine::core::Log::Error("[Startup] " + std::string(where) + ": handler: " + Reason(std::current_exception()));
  }
}

}  // namespace

StartupChainMachine::StartupChainMachine(Plan plan,
                                         std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
                                         std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                         std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                         std::shared_ptr<IStartupPause> pause)
    : plan_(std::move(plan)),
      currentMenuState_(std::move(currentMenuState)),
      user_(std::move(user)),
      performance_(std::move(performance)),
      scheduler_(std::move(scheduler)),
      pause_(std::move(pause)),
      answered_(plan_.steps.size(), false),
      watchdog_(scheduler_) {}

// Counts finished steps, not early answers: with 23 steps, current_ 0 gives 0, 5 gives 4, and 24,
// the completed state, gives 23.
int32_t StartupChainMachine::StepsAnswered() const {
  if (current_ > StepCount()) return StepCount();
  return current_ > 0 ? current_ - 1 : 0;
}

std::string StartupChainMachine::StepName(int32_t step) const {
  return "step " + std::to_string(step) + " " + std::string(plan_.steps[step - 1].service);
}

void StartupChainMachine::InitializeController() {
  // The one-frame delay lets ArmAnswers below run before step 1 starts, even when the menu is
  // already Done at this point.
  Disposable.Add((currentMenuState_->AsObservable() | engine::rx::DelayFrame(1, *scheduler_) |
                  engine::rx::Where([](const Transitions::MenuState& state) {
                    return state.Current == Transitions::MenuType::LoadingMenu &&
                           state.TransitionState == Transitions::TransitionState::Done;
                  }) |
                  engine::rx::First())  // DelayFrame already delivers on the main thread's Update
                     .Subscribe([this](const Transitions::MenuState&) { StartStep(1); }));
  ArmAnswers();
  Disposable.Add(engine::rx::Disposable::Create([this] { watchdog_.Stop(); }));
  watchdog_.Watch("loading menu", "the loading menu to reach Done");
}

void StartupChainMachine::OnAnswer(int32_t step) {
  if (answered_[step - 1]) return;
  answered_[step - 1] = true;
  // An answer to a later step is only recorded here; StartStep finds it when that step's turn
  // comes.
  if (current_ == step) FinishStep(step);
}

void StartupChainMachine::StartStep(int32_t step) {
  // Set before the request goes out, because OnAnswer finishes a step only if it is the current
  // one.
  current_ = step;
  const StartupStepInfo& info = plan_.steps[step - 1];
  // A step waiting on the player (a popup open) does not count meanwhile.
  std::function<bool()> paused;
  if (pause_) paused = [this, step] { return pause_->Paused(step); };
  watchdog_.Watch(StepName(step), std::string(info.answer), std::move(paused));
  Guard(StepName(step), [&] {
    if (!info.moment.empty()) performance_->StartMoment(info.moment);
  });
  // If the answer arrives during this call, OnAnswer finishes the step and current_ moves on, so
  // the check below does not finish it twice.
  Guard(StepName(step), [&] { plan_.sendRequest(step); });
  // An answer heard before its request ends the step at once.
  if (answered_[step - 1] && current_ == step) FinishStep(step);
}

void StartupChainMachine::FinishStep(int32_t step) {
  const StartupStepInfo& info = plan_.steps[step - 1];
  Guard(StepName(step), [&] {
    if (!info.moment.empty()) performance_->EndMoment(info.moment);
  });
  if (step == plan_.adsAfterStep) Guard("ads", plan_.sendAds);
  if (step < StepCount()) {
    StartStep(step + 1);
  } else {
    Complete();
  }
}

void StartupChainMachine::Complete() {
  // Set first, so that listeners to the counter or the end already see every step as answered.
  current_ = StepCount() + 1;
  watchdog_.Stop();
  // The three actions are guarded one by one, so a throwing counter listener does not hold back
  // the breadcrumb or the end. The counter is raised before the end is sent, so the end's
  // listeners can read the new count.
  Guard("end", [this] {
    auto& total = user_->TotalLoadingCompleted();
    total.SetValue(User::TotalLoadingCompleted{total.Value().Count + 1});
  });
  Guard("end", [this] { performance_->AddBreadcrumb("Loading Completed"); });
  Guard("end", plan_.sendEnd);
}

}  // namespace Startup
