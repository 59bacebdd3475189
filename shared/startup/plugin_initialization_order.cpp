#include "shared/startup/plugin_initialization_order.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/first.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/where.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/binding_extensions.h"

namespace Startup {

namespace {

std::string StepName(int32_t step) {
  return "step " + std::to_string(step) + " " + std::string(kStartupSteps[step - 1].service);
}

std::string Reason(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

PluginInitializationOrderController::PluginInitializationOrderController(
    Answers answers, std::shared_ptr<Common::IObservable<AdInitializedInfo>> adInitialized,
    std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
    std::shared_ptr<User::IUserAccountAndPreferencesController> user,
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<GamePopupController> popups,
    std::shared_ptr<PluginInitializationRequests> requests)
    : answers_(std::move(answers)),
      adInitialized_(std::move(adInitialized)),
      currentMenuState_(std::move(currentMenuState)),
      user_(std::move(user)),
      performance_(std::move(performance)),
      scheduler_(std::move(scheduler)),
      popups_(std::move(popups)),
      requests_(std::move(requests)),
      watchdog_(scheduler_) {
  MakeEmitters(std::make_index_sequence<kStartupStepCount>{});
}

template <size_t... I>
void PluginInitializationOrderController::MakeEmitters(std::index_sequence<I...>) {
  ((emitters_[I] = [this] { requests_->Emit<typename detail::At<I, StartupRequests>::Type>(); }),
   ...);
}

template <size_t... I>
void PluginInitializationOrderController::ArmAnswers(std::index_sequence<I...>) {
  (Disposable.Add((std::get<I>(answers_)->AsObservable() | engine::rx::First() |
                   engine::rx::ObserveOnMainThread(*scheduler_))
                      .Subscribe([this](const auto&) { OnAnswer(static_cast<int32_t>(I) + 1); })),
   ...);
}

void PluginInitializationOrderController::InitializeController() {
  Disposable.Add((currentMenuState_->AsObservable() | engine::rx::DelayFrame(1, *scheduler_) |
                  engine::rx::Where([](const Transitions::MenuState& state) {
                    return state.Current == Transitions::MenuType::LoadingMenu &&
                           state.TransitionState == Transitions::TransitionState::Done;
                  }) |
                  engine::rx::First())  // DelayFrame already delivers on the main thread's Update
                     .Subscribe([this](const Transitions::MenuState&) { StartStep(1); }));
  ArmAnswers(std::make_index_sequence<kStartupStepCount>{});
  Disposable.Add(engine::rx::Disposable::Create([this] { watchdog_.Stop(); }));
  watchdog_.Watch("loading menu", "the loading menu to reach Done");
}

void PluginInitializationOrderController::OnAnswer(int32_t step) {
  if (answered_[step - 1]) return;
  answered_[step - 1] = true;
  if (current_ == step) FinishStep(step);
}

void PluginInitializationOrderController::StartStep(int32_t step) {
  current_ = step;
  const auto& info = kStartupSteps[step - 1];
  // The GDPR step waits on the player while its popup is open: that time does not count.
  watchdog_.Watch(StepName(step), std::string(info.answer),
                  step == 7 ? std::function<bool()>([this] { return GdprPopupOpen(); }) : std::function<bool()>());
  Guard(StepName(step), [&] {
    if (!info.moment.empty()) performance_->StartMoment(info.moment);
  });
  Guard(StepName(step), emitters_[step - 1]);
  // An answer heard before its request ends the step at once.
  if (answered_[step - 1] && current_ == step) FinishStep(step);
}

void PluginInitializationOrderController::FinishStep(int32_t step) {
  const auto& info = kStartupSteps[step - 1];
  Guard(StepName(step), [&] {
    if (!info.moment.empty()) performance_->EndMoment(info.moment);
  });
  if (step == kAdsAfterStep) {
    Guard("ads", [this] { requests_->Emit<WantToInitializeAdInfo>(); });
  }
  if (step < kStartupStepCount) {
    StartStep(step + 1);
  } else {
    Complete();
  }
}

void PluginInitializationOrderController::Complete() {
  current_ = kStartupStepCount + 1;
  watchdog_.Stop();
  Guard("end", [this] {
    auto& total = user_->TotalLoadingCompleted();
    total.SetValue(User::TotalLoadingCompleted{total.Value().Count + 1});
  });
  Guard("end", [this] { performance_->AddBreadcrumb("Loading Completed"); });
  Guard("end", [this] { requests_->Emit<PluginInitializationComplete>(); });
}

void PluginInitializationOrderController::Guard(std::string_view where, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    engine::core::Log::Error("[Startup] " + std::string(where) + ": handler: " + Reason(std::current_exception()));
  }
}

bool PluginInitializationOrderController::GdprPopupOpen() const {
  if (!popups_) return false;
  const auto& state = popups_->CurrentPopupState().Value();
  return state.CustomInfo == Lettora::Scripts::Runtime::Popups::PopupType::GDPR &&
         state.TransitionState != ::Popups::PopupTransitionState::Closed;
}

void PluginInitializationOrderInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<PluginInitializationRequests>().AsSingle().NonLazy();
  Common::BindingExtensions::BindController<PluginInitializationOrderController>(container);
}

}  // namespace Startup
