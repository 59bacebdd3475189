#pragma once
/// The start-up chain machine every game runs over its own table of steps:
/// one request at a time, in a fixed order, each sent only once the previous
/// step has answered; at the end the player's loading counter grows by one,
/// "Loading Completed" is left as a breadcrumb and the chain's end is
/// published.
///
/// | frame | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | N     | the loading menu reaches Done                                      |
/// | N+1   | Update: step 1's moment starts, its request is sent                |
/// | later | each answer (observed on the main thread) ends its step's moment   |
/// |       | and starts the next; after step `kAdsAfterStep` the ads request is |
/// |       | sent and not awaited; after the last the counter, the breadcrumb,  |
/// |       | the end                                                            |
///
/// Every request, the ads request and the end are replayed to late
/// subscribers. An answer that comes before its request is kept: the step then
/// ends as soon as it starts. A handler that throws is logged with its step and
/// the chain goes on. A watchdog only logs: a wait (the loading menu, or a
/// step) longer than 10 s of real time writes one error naming it and what it
/// waits for; a step does not count while a bound IStartupPause says so.
///
/// A game writes its chain once, as a type:
///
///     struct MyStartup {
///       using Steps = Startup::StepList<
///           Startup::Step<WantToInitializeFirebaseCrashlytics, FirebaseCrashlyticsInitializedInfo,
///                         "crash reporting", "Init_Crashlytics", Startup::Bar::Counts>,
///           ...>;
///       static constexpr int32_t kAdsAfterStep = 8;      // the ads request goes out as step 8 ends
///       using End = PluginInitializationComplete;        // what the end sends, replayed
///       using EndContract = Common::IObservable<PluginInitializationComplete>;  // what it is bound as
///       using ConsentPopupType = PopupType;              // optional: the consent step's popup pauses its wait
///     };
///
/// and everything else follows from it: the names in the log and the tests
/// (`Steps::kInfo`, the request's and the answer's names are their types'),
/// the request contracts the chain offers, the answers it subscribes to, the
/// consent step (the one asking WantToInitializeGdprInfo) and the answers the
/// loading menu's bar counts (`CountedAnswers<MyStartup>`).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "shared/account/user_account_contracts.h"
#include "shared/startup/startup_progress.h"
#include "shared/startup/startup_signals.h"
#include "shared/startup/startup_watchdog.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/first.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace Startup {

/// What the log and the tests name a step by.
struct StartupStepInfo {
  std::string_view service;
  std::string_view moment;  ///< empty: the step has no performance moment
  std::string_view request;
  std::string_view answer;
};

template <class... T>
struct TypeList {};

/// Whether the loading menu's bar moves on a step's answer.
enum class Bar { Skips, Counts };

namespace detail {

/// The unqualified name of a class, as the compiler writes it (GCC and clang).
template <class T>
constexpr std::string_view TypeName() {
  const std::string_view function = __PRETTY_FUNCTION__;
  const size_t from = function.find("T = ") + 4;
  const std::string_view full = function.substr(from, function.find_first_of(";]", from) - from);
  const size_t colon = full.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <class... L>
struct Concat {
  using Type = TypeList<>;
};
template <class... A>
struct Concat<TypeList<A...>> {
  using Type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
  using Type = typename Concat<TypeList<A..., B...>, Rest...>::Type;
};

}  // namespace detail

/// One step of a chain, declared once: the request it sends, the answer that
/// ends it, its service's name in the log, its performance moment (empty: none)
/// and whether the loading menu's bar counts its answer.
template <class TRequest, class TAnswer, engine::di::FixedString Service, engine::di::FixedString Moment,
          Bar TBar = Bar::Skips>
struct Step {
  using Request = TRequest;
  using Answer = TAnswer;
  static constexpr Bar kBar = TBar;
  static constexpr StartupStepInfo kInfo{Service.View(), Moment.View(), detail::TypeName<TRequest>(),
                                         detail::TypeName<TAnswer>()};
};

/// A chain's steps in their order (index 0 is step 1).
template <class... TSteps>
struct StepList {
  static constexpr int32_t kCount = static_cast<int32_t>(sizeof...(TSteps));
  static constexpr std::array<StartupStepInfo, sizeof...(TSteps)> kInfo{{TSteps::kInfo...}};
  using Requests = TypeList<typename TSteps::Request...>;
  using Answers = TypeList<typename TSteps::Answer...>;
  /// The answers the loading menu's bar counts, in step order.
  using Counted = typename detail::Concat<
      std::conditional_t<TSteps::kBar == Bar::Counts, TypeList<typename TSteps::Answer>, TypeList<>>...>::Type;
  /// The number of the step that sends `TRequest` (0: none does).
  template <class TRequest>
  static constexpr int32_t StepOf() {
    int32_t step = 0, found = 0;
    ((++step, found = (found == 0 && std::is_same_v<typename TSteps::Request, TRequest>) ? step : found), ...);
    return found;
  }
};

/// The answers of `TChain` that the loading menu's bar counts.
template <class TChain>
using CountedAnswers = typename TChain::Steps::Counted;

/// Stops a step's wait from counting for the watchdog (a player reading a popup).
class IStartupPause {
 public:
  virtual ~IStartupPause() = default;
  virtual bool Paused(int32_t step) const = 0;
};

/// The consent step does not count while the game's consent popup is open
/// (opening, open or closing); another popup does not pause it.
template <class TPopupType, int32_t ConsentStep>
class ConsentPopupPause final : public IStartupPause {
 public:
  using Popups = ::Popups::IPopupController<TPopupType>;
  using Inject = engine::di::Deps<engine::di::Optional<Popups>>;
  using Interfaces = engine::di::Interfaces<IStartupPause>;
  explicit ConsentPopupPause(std::shared_ptr<Popups> popups) : popups_(std::move(popups)) {}
  bool Paused(int32_t step) const override {
    if (step != ConsentStep || !popups_) return false;
    const auto& state = popups_->CurrentPopupState().Value();
    return state.CustomInfo == TPopupType::GDPR && state.TransitionState != ::Popups::PopupTransitionState::Closed;
  }

 private:
  std::shared_ptr<Popups> popups_;
};

namespace detail {

/// One replayed signal offered as an observable of its own.
template <class T>
class ReplayedSource : public virtual Common::IObservable<T> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return subject_.SubscribeObserver(std::move(observer));
  }

 protected:
  void Emit() { subject_.OnNext(T{}); }

 private:
  engine::rx::ReplaySubject<T> subject_;
};

/// The end's source: the replayed signal, and the contract it is bound as when that is a stream interface of its own.
template <class TEnd, class TContract>
struct EndSource : ReplayedSource<TEnd>, TContract {};
template <class TEnd>
struct EndSource<TEnd, Common::IObservable<TEnd>> : ReplayedSource<TEnd> {};

}  // namespace detail

/// A chain's requests, the ads request and its end, each replayed to late
/// subscribers. They are an object of their own because every service injects
/// its request and the chain injects every answer: the container cannot build
/// that circle through constructors. Only the chain sends on them.
template <class TChain, class TRequests = typename TChain::Steps::Requests>
class StartupChainRequests;
template <class TChain, class... TRequest>
class StartupChainRequests<TChain, TypeList<TRequest...>> final
    : public detail::ReplayedSource<TRequest>...,
      public detail::ReplayedSource<WantToInitializeAdInfo>,
      public detail::EndSource<typename TChain::End, typename TChain::EndContract> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<TRequest>...,
                                            Common::IObservable<WantToInitializeAdInfo>, typename TChain::EndContract>;
  template <class T>
  void Emit() {
    this->detail::ReplayedSource<T>::Emit();
  }
};

/// The machine without the chain's types: the order, the early answers, the
/// moments, the ads request, the end, the guard and the watchdog.
class StartupChainMachine : public Common::AbstractController, public IStartupProgress {
 public:
  /// 0 before the chain starts, k while step k waits, the step count + 1 once complete.
  int32_t CurrentStep() const { return current_; }
  int32_t StepCount() const { return static_cast<int32_t>(plan_.steps.size()); }
  int32_t StepsAnswered() const override;

 protected:
  /// What the chain's type gives the machine.
  struct Plan {
    std::span<const StartupStepInfo> steps;
    int32_t adsAfterStep = 0;
    std::function<void(int32_t step)> sendRequest;
    std::function<void()> sendAds;
    std::function<void()> sendEnd;
  };
  StartupChainMachine(Plan plan, std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
                      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<IStartupPause> pause);

  void InitializeController() final;
  /// Subscribes to every answer; each calls OnAnswer with its step.
  virtual void ArmAnswers() = 0;
  void OnAnswer(int32_t step);
  engine::rx::MainThreadScheduler& Scheduler() const { return *scheduler_; }

 private:
  void StartStep(int32_t step);
  void FinishStep(int32_t step);
  void Complete();
  std::string StepName(int32_t step) const;

  Plan plan_;
  std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<IStartupPause> pause_;
  std::vector<bool> answered_;
  int32_t current_ = 0;
  StartupWatchdog watchdog_;
};

/// The chain of `TChain` as a controller.
template <class TChain, class TSteps = typename TChain::Steps>
class StartupChainController;
template <class TChain, class... TStep>
class StartupChainController<TChain, StepList<TStep...>> final : public StartupChainMachine {
 public:
  using Requests = StartupChainRequests<TChain>;
  /// The chain's inputs, the performance SDK, the main-thread
  /// scheduler and what pauses a wait, when anything does; then every answer.
  using Inject = engine::di::Deps<Transitions::ICurrentMenuStateStream, User::IUserAccountAndPreferencesController,
                                  engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler,
                                  engine::di::Optional<IStartupPause>, Requests,
                                  Common::IObservable<typename TStep::Answer>...>;
  using Interfaces = engine::di::Interfaces<IStartupProgress>;

  StartupChainController(std::shared_ptr<Transitions::ICurrentMenuStateStream> currentMenuState,
                         std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                         std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                         std::shared_ptr<IStartupPause> pause, std::shared_ptr<Requests> requests,
                         std::shared_ptr<Common::IObservable<typename TStep::Answer>>... answers)
      : StartupChainMachine(PlanOf(*requests), std::move(currentMenuState), std::move(user), std::move(performance),
                            std::move(scheduler), std::move(pause)),
        requests_(std::move(requests)),
        answers_(std::move(answers)...) {}

 private:
  static Plan PlanOf(Requests& requests) {
    return {TChain::Steps::kInfo, TChain::kAdsAfterStep,
            [&requests](int32_t step) { Send(requests, step, std::index_sequence_for<TStep...>{}); },
            [&requests] { requests.template Emit<WantToInitializeAdInfo>(); },
            [&requests] { requests.template Emit<typename TChain::End>(); }};
  }
  template <size_t... I>
  static void Send(Requests& requests, int32_t step, std::index_sequence<I...>) {
    ((step == static_cast<int32_t>(I) + 1 ? requests.template Emit<typename TStep::Request>() : void()), ...);
  }
  void ArmAnswers() override { Arm(std::index_sequence_for<TStep...>{}); }
  template <size_t... I>
  void Arm(std::index_sequence<I...>) {
    (Disposable.Add((std::get<I>(answers_)->AsObservable() | engine::rx::First() |
                     engine::rx::ObserveOnMainThread(Scheduler()))
                        .Subscribe([this](const auto&) { OnAnswer(static_cast<int32_t>(I) + 1); })),
     ...);
  }

  std::shared_ptr<Requests> requests_;
  std::tuple<std::shared_ptr<Common::IObservable<typename TStep::Answer>>...> answers_;
};

/// Binds the chain's requests (every request contract, the ads request and the
/// end), the consent popup's pause when the chain names one, and the chain as a
/// controller, created at once. Defined in startup_chain_installer.h, which a
/// game's chain file instantiates once.
template <class TChain>
class StartupChainInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Startup
