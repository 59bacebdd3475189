#pragma once
/// For tests of a start-up chain and of what listens to it: a container
/// with the shipped chain, every step answered by a stand-in (the committed
/// services of steps 3, 8, 10 to 13 too, by stand-ins of the test's own), a
/// menu-state stream the test drives, a player-account double and the
/// recording performance SDK; and what the tests of every game's chain share
/// (the chain's inputs on a bed, the requests heard in order, a silenced
/// step and its watchdog line).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shared/startup/plugin_initialization_order.h"
#include "shared/startup/startup_stand_ins.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"

namespace Startup::testkit {

/// The menu states a test pushes; the last one is replayed.
class MenuStates final : public Transitions::ICurrentMenuStateStream {
 public:
  MenuStates();
  ~MenuStates() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Transitions::MenuState> observer) override;
  void Push(Transitions::MenuState state);
  void LoadingDone();

 private:
  engine::rx::ReplaySubject<Transitions::MenuState> states_{1};
};

/// The player's account as plain properties, nothing stored.
class FakeUser final : public User::IUserAccountAndPreferencesController {
 public:
  FakeUser();
  ~FakeUser() override;
  engine::rx::ReactiveProperty<User::UserAccount>& UserAccount() override { return account; }
  engine::rx::ReactiveProperty<User::MusicToggled>& MusicToggled() override { return music; }
  engine::rx::ReactiveProperty<User::SoundEffectsToggled>& SoundEffectsToggled() override { return effects; }
  engine::rx::ReactiveProperty<User::VibrationsToggled>& VibrationsToggled() override { return vibrations; }
  engine::rx::ReactiveProperty<User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override { return endDays; }
  engine::rx::ReactiveProperty<User::GdprConsentType>& GdprConsentType() override { return consent; }
  engine::rx::ReactiveProperty<User::TotalSessionsCompleted>& TotalSessionsCompleted() override { return sessions; }
  engine::rx::ReactiveProperty<User::RateApplicationClicked>& RateApplicationClicked() override { return rateClicked; }
  engine::rx::ReactiveProperty<User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession()
      override {
    return rateSession;
  }
  engine::rx::ReactiveProperty<User::DailyRewardNotificationsToggled>& DailyRewardNotificationsToggled() override {
    return dailyNotifications;
  }
  engine::rx::ReactiveProperty<User::TotalLoadingCompleted>& TotalLoadingCompleted() override { return loadings; }
  engine::rx::ReactiveProperty<User::TotalDaysConnected>& TotalDaysConnected() override { return days; }
  engine::rx::ReactiveProperty<User::ConsecutiveDaysConnected>& ConsecutiveDaysConnected() override {
    return consecutiveDays;
  }

  engine::rx::ReactiveProperty<User::UserAccount> account;
  engine::rx::ReactiveProperty<User::MusicToggled> music;
  engine::rx::ReactiveProperty<User::SoundEffectsToggled> effects;
  engine::rx::ReactiveProperty<User::VibrationsToggled> vibrations;
  engine::rx::ReactiveProperty<User::ConsecutiveEndGameDays> endDays;
  engine::rx::ReactiveProperty<User::GdprConsentType> consent;
  engine::rx::ReactiveProperty<User::TotalSessionsCompleted> sessions;
  engine::rx::ReactiveProperty<User::RateApplicationClicked> rateClicked;
  engine::rx::ReactiveProperty<User::RateApplicationLastSubmittedSession> rateSession;
  engine::rx::ReactiveProperty<User::DailyRewardNotificationsToggled> dailyNotifications;
  engine::rx::ReactiveProperty<User::TotalLoadingCompleted> loadings;
  engine::rx::ReactiveProperty<User::TotalDaysConnected> days;
  engine::rx::ReactiveProperty<User::ConsecutiveDaysConnected> consecutiveDays;
};

// The committed services of these steps need their assets, files or scene
// objects; the chain's tests answer them with stand-ins of the same shape.
class LocalizationStandIn final : public StartupAnswerStandIn<::Localization::WantToInitializeLocalizationInfo,
                                                              ::Localization::LocalizationInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class ConfigValuesStandIn final : public StartupAnswerStandIn<DefaultConfig::Runtime::WantToInitializeConfigValuesInfo,
                                                              DefaultConfig::Runtime::ConfigValuesInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class GameConfigurationStandIn final
    : public StartupAnswerStandIn<Common::LevelConfig::WantToInitializeGameConfigurationInfo,
                                  Common::LevelConfig::GameConfigurationInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class DailyGameConfigurationStandIn final
    : public StartupAnswerStandIn<Common::LevelConfig::WantToInitializeDailyGameConfigurationInfo,
                                  Common::LevelConfig::DailyGameConfigurationInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class UserSaveDataStandIn final
    : public StartupAnswerStandIn<User::WantToInitializeUserSaveDataInfo, User::UserSaveDataInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class DailyGameSaveDataStandIn final
    : public StartupAnswerStandIn<User::WantToInitializeDailyGameSaveDataInfo, User::DailyGameSaveDataInitialized> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class CrashlyticsStandIn final
    : public StartupAnswerStandIn<WantToInitializeFirebaseCrashlytics, FirebaseCrashlyticsInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class GdprStandIn final : public StartupAnswerStandIn<WantToInitializeGdprInfo, GdprInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
class TrackingStandIn final : public StartupAnswerStandIn<WantToInitializeiOSATTPopupInfo, iOSATTPopupInitializedInfo> {
 public:
  using StartupAnswerStandIn::StartupAnswerStandIn;
};
/// Ads are started and never awaited; its answer never comes here.
class AdsNeverAnswer final : public Common::IObservable<AdInitializedInfo> {
 public:
  AdsNeverAnswer();
  ~AdsNeverAnswer() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdInitializedInfo> observer) override;

 private:
  engine::rx::Subject<AdInitializedInfo> never_;
};

/// Binds what a chain reads besides its answers: the bed's main-thread
/// scheduler, the performance SDK, the menu states and the player's account.
void BindChainInputs(engine::di::Container& c, engine::testing::TestBed& bed,
                     std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                     std::shared_ptr<MenuStates> menuStates, std::shared_ptr<FakeUser> user);

/// Hears every request of a chain and the ads request, and tells `heard` the
/// request's name (the step's, or "ads") in the order they come.
template <class TChain, class... TRequest>
std::vector<engine::rx::Disposable> HearRequests(StartupChainRequests<TChain>& requests,
                                                 std::function<void(const std::string&)> heard, TypeList<TRequest...>) {
  std::vector<engine::rx::Disposable> subscriptions;
  int32_t step = 0;
  (subscriptions.push_back(static_cast<Common::IObservable<TRequest>&>(requests).Subscribe(
       [heard, name = std::string(TChain::Steps::kInfo[step++].request)](const TRequest&) { heard(name); })),
   ...);
  subscriptions.push_back(static_cast<Common::IObservable<WantToInitializeAdInfo>&>(requests).Subscribe(
      [heard](const WantToInitializeAdInfo&) { heard("ads"); }));
  return subscriptions;
}
template <class TChain>
std::vector<engine::rx::Disposable> HearRequests(StartupChainRequests<TChain>& requests,
                                                 std::function<void(const std::string&)> heard) {
  return HearRequests(requests, std::move(heard), typename TChain::Steps::Requests{});
}

/// A step a parameterised test silences: its number and how (`Silence<TStandIn, TBed>()`).
template <class TBed>
struct SilentStep {
  int32_t step;
  std::function<void(TBed&)> silence;
};
template <class TStandIn, class TBed>
std::function<void(TBed&)> Silence() {
  return [](TBed& s) { s.container->template Resolve<TStandIn>()->SetMode(StartupStandInMode::Never); };
}

/// The watchdog's line for step `step` of `steps`, written out.
inline std::string SilentStepLine(std::span<const StartupStepInfo> steps, int32_t step) {
  return "[Startup] step " + std::to_string(step) + " " + std::string(steps[step - 1].service) +
         ": waited more than 10 s of unscaled time for " + std::string(steps[step - 1].answer);
}

/// With the game clock stopped (the watchdog counts real time): nothing after
/// 9.5 s, `line` alone after 10.5 s, and nothing more 60 s later.
inline void ExpectLoggedOnceAfterTenSecondsOfRealTime(engine::testing::TestBed& bed, const std::string& line) {
  bed.GetHost().Clocks().SetTimeScale(0);
  bed.Advance(9.5, engine::testing::TimeKind::Real);
  EXPECT_FALSE(bed.Log().Contains(line));
  bed.Advance(1, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error), std::vector<std::string>{line});
  bed.Advance(60, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Error), 1u) << "it never retries or skips";
}

/// A loading menu that never opens: after 10.5 s of real time the watchdog has named it, once.
inline void ExpectTheLoadingMenuNamedAfterTenSeconds(engine::testing::TestBed& bed) {
  bed.Advance(10.5, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error),
            std::vector<std::string>{
                "[Startup] loading menu: waited more than 10 s of unscaled time for the loading menu to reach Done"});
}

/// A game's popup queue as the watchdog reads it: one state the test sets.
template <class TPopupType>
struct PopupStates final : ::Popups::IPopupController<TPopupType> {
  const engine::rx::IReadOnlyReactiveProperty<::Popups::PopupState<TPopupType>>& CurrentPopupState() const override {
    return state;
  }
  Common::Optional<::Popups::WantToShowPopup<TPopupType>> NextPopup() const override { return {}; }
  void Set(TPopupType popup, ::Popups::PopupTransitionState transition) {
    auto now = state.Value();
    now.CustomInfo = popup;
    now.TransitionState = transition;
    state.SetValue(now);
  }
  engine::rx::ReactiveProperty<::Popups::PopupState<TPopupType>> state;
};

/// The consent step waiting on a silent answerer, its popup driven by the
/// test: the player's time over the consent popup never counts, even when
/// the wait goes on just after it; another popup does not pause the wait.
template <class TPopupType>
void ExpectTheConsentPopupNotCounted(engine::testing::TestBed& bed, PopupStates<TPopupType>& popups, const std::string& line) {
  using ::Popups::PopupTransitionState;
  popups.Set(TPopupType::GDPR, PopupTransitionState::Opened);
  bed.Advance(45, engine::testing::TimeKind::Real);
  EXPECT_FALSE(bed.Log().Contains(line)) << "the player is reading the popup";
  popups.Set(TPopupType::PrivacyPolicy, PopupTransitionState::Opened);
  bed.Advance(9, engine::testing::TimeKind::Real);
  EXPECT_FALSE(bed.Log().Contains(line)) << "only 9 s were not the player's";
  bed.Advance(1.5, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error), std::vector<std::string>{line})
      << "another popup does not pause it";
  popups.Set(TPopupType::GDPR, PopupTransitionState::Closed);
  bed.Advance(30, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Error), 1u);
}

/// Binds every step's stand-in of the tests (the ones the game uses and the test's own).
void BindEveryStandIn(engine::di::Container& c, bool withCrashAndTracking = true, bool withGdpr = true,
                      bool withLocalization = true, bool withLevelConfigurations = true, bool withDailySave = true);

/// The chain in a container of its own on a test bed.
struct StartupBed {
  /// `extra` binds more (the services under test); `standIns` false leaves every step to `extra`.
  /// `gdprStandIn` false leaves step 7 to `extra` too, `localizationStandIn` false step 3,
  /// `levelConfigurationStandIns` false steps 10 and 11, `dailySaveStandIn` false step 13.
  explicit StartupBed(std::function<void(engine::di::Container&, engine::testing::TestBed&)> extra = {},
                      bool crashAndTrackingStandIns = true, std::function<void(engine::scene::SceneBuilder&)> build = {},
                      bool gdprStandIn = true, bool localizationStandIn = true, bool levelConfigurationStandIns = true,
                      bool dailySaveStandIn = true);
  ~StartupBed();

  /// The performance moments started so far, in order.
  std::vector<std::string> MomentNames() const;
  bool Complete() const;

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> performance;
  std::shared_ptr<MenuStates> menuStates;
  std::shared_ptr<FakeUser> user;
  std::shared_ptr<PluginInitializationOrderController> chain;
  std::shared_ptr<PluginInitializationRequests> requests;
};

}  // namespace Startup::testkit
