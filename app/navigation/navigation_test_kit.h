#pragma once
/// Test kit of the navigation: every signal the navigation streams read as a
/// stream the test pushes, the menu and popup states the test sets, the
/// built-in switches with a record of the ones asked, the player's loading
/// counter, and a bed that installs the nineteen streams into a scene's
/// container with all of it and records what each stream emits. For tests
/// only; header-only.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/config_values/built_in_values.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/stand_ins/stand_ins_installer.h"
#include "game/home/splash_menu_signals_stand_in.h"
#include "monetisation/ads/ad_contracts.h"
#include "engine/testing/test_bed.h"
#include "game/home/splash_menu_signals.h"
#include "game/levels/level_config_data.h"
#include "meta/popups/language_tutorial_stand_in.h"
#include "monetisation/ads/ad_rules_stand_ins.h"
#include "platform/config/game_configuration.h"
#include "platform/config/test_payloads.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Transitions::testkit {

using L = Levels::LevelConfigData;
using Cat = Levels::CategoryConfigurationData;
using Level = tr::LevelConfigurationPtr<L>;
using ::Transitions::testkit::FakeButton;
using ::Transitions::testkit::PushStream;
template <class T>
using Signal = PushStream<Common::IObservable<T>>;

inline Level MakeLevel(int32_t index, std::string id,
                       Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic,
                       engine::core::DateTime date = engine::core::DateTime(2026, 1, 1), bool requireAd = false) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(
      index, std::move(id), type == Common::LevelConfig::LevelType::Classic ? "cat" : "", type, date, 0, false,
      nullptr, requireAd, 0, false);
}

/// The built-in boolean switches; the interstitial switches all on unless a
/// test turns one off. Every interstitial switch read is recorded.
class Switches final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  Switches() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
      if (const bool* value = std::get_if<bool>(&row.value)) {
        values[std::string(row.key)] = IsInterstitialSwitch(row.key) ? true : *value;
      }
    }
  }
  bool GetBoolValue(std::string_view key) const override {
    const auto found = values.find(std::string(key));
    if (found == values.end()) throw std::out_of_range("no boolean value " + std::string(key));
    if (IsInterstitialSwitch(key)) asked.emplace_back(key);
    return found->second;
  }
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not read"); }
  int64_t GetLongValue(std::string_view) const override { throw std::logic_error("not read"); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return false; }
  int32_t GetIntValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not read"); }

  static bool IsInterstitialSwitch(std::string_view key) { return key.starts_with("ad_interstitial_"); }

  std::map<std::string, bool> values;
  mutable std::vector<std::string> asked;
};

/// Only the loading counter is read; the other properties exist for the contract.
class Account final : public User::IUserAccountAndPreferencesController {
 public:
  template <class T>
  using P = engine::rx::ReactiveProperty<T>;
  P<User::UserAccount>& UserAccount() override { return userAccount; }
  P<User::MusicToggled>& MusicToggled() override { return music; }
  P<User::SoundEffectsToggled>& SoundEffectsToggled() override { return sfx; }
  P<User::VibrationsToggled>& VibrationsToggled() override { return vibrations; }
  P<User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override { return endGameDays; }
  P<User::GdprConsentType>& GdprConsentType() override { return consent; }
  P<User::TotalSessionsCompleted>& TotalSessionsCompleted() override { return sessions; }
  P<User::RateApplicationClicked>& RateApplicationClicked() override { return rateClicked; }
  P<User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession() override { return rateSession; }
  P<User::DailyRewardNotificationsToggled>& DailyRewardNotificationsToggled() override { return reminders; }
  P<User::TotalLoadingCompleted>& TotalLoadingCompleted() override { return loadings; }
  P<User::TotalDaysConnected>& TotalDaysConnected() override { return totalDays; }
  P<User::ConsecutiveDaysConnected>& ConsecutiveDaysConnected() override { return consecutiveDays; }

  P<User::TotalLoadingCompleted> loadings{User::TotalLoadingCompleted{1}};

 private:
  P<User::UserAccount> userAccount;
  P<User::MusicToggled> music;
  P<User::SoundEffectsToggled> sfx;
  P<User::VibrationsToggled> vibrations;
  P<User::ConsecutiveEndGameDays> endGameDays;
  P<User::GdprConsentType> consent;
  P<User::TotalSessionsCompleted> sessions;
  P<User::RateApplicationClicked> rateClicked;
  P<User::RateApplicationLastSubmittedSession> rateSession;
  P<User::DailyRewardNotificationsToggled> reminders;
  P<User::TotalDaysConnected> totalDays;
  P<User::ConsecutiveDaysConnected> consecutiveDays;
};

/// The current menu state, set by the test.
class MenuStates final : public tr::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<tr::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(tr::MenuType menu) override { transitions.push_back(menu); }
  void Set(tr::MenuType previous, tr::MenuType current,
           tr::TransitionState transition = tr::TransitionState::Done) {
    state.SetValue(tr::MenuState{previous, current, transition, false});
  }
  engine::rx::ReactiveProperty<tr::MenuState> state{tr::MenuState{}};
  std::vector<tr::MenuType> transitions;
};

/// The popup root's state, set by the test; given at once to a new subscriber.
class PopupStates final : public GamePopupController, public Common::IObservable<GamePopupState> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override {
    return Common::Optionals::Empty<::Popups::WantToShowPopup<Popups::PopupType>>();
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  void Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition,
           ::Popups::PopupClosingReason reason = ::Popups::PopupClosingReason::NotClosedByUser) {
    state.SetValue(GamePopupState{reason, transition, tr::MenuType::SplashMenu, popup});
  }
  engine::rx::ReactiveProperty<GamePopupState> state{GamePopupState{}};
};

using GameConfiguration = Common::LevelConfig::GameConfiguration<L, Cat>;
using DailyConfiguration = Common::LevelConfig::DailyGameConfiguration<L>;

/// `count` classic levels "L1".."Ln"; past the end, the virtual level `virtualLevels` answers.
inline std::shared_ptr<GameConfiguration> MakeGameConfiguration(
    int32_t count, std::shared_ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels) {
  std::vector<Level> levels;
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i, "L" + std::to_string(i)));
  return std::make_shared<GameConfiguration>("1", std::move(levels), GameConfiguration::CategoryTable{},
                                             std::move(virtualLevels), "en_US");
}

/// A read-only property of a configuration pointer, set by the test.
template <class I, class Ptr>
class ConfigurationProperty final : public I {
 public:
  const Ptr& Value() const override { return value_; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value_);
    return changes_.SubscribeObserver(std::move(observer));
  }
  void Set(Ptr value) {
    value_ = std::move(value);
    changes_.OnNext(value_);
  }

 private:
  Ptr value_;
  engine::rx::Subject<Ptr> changes_;
};
using GameConfigurationProperty =
    ConfigurationProperty<Common::LevelConfig::IGameConfigurationReactiveProperty<L, Cat>,
                          Common::LevelConfig::GameConfigurationPtr<L, Cat>>;
using DailyConfigurationProperty = ConfigurationProperty<Common::LevelConfig::IDailyLevelReactiveProperty<L>,
                                                         Common::LevelConfig::DailyGameConfigurationPtr<L>>;

template <class T>
struct Recorder {
  std::vector<T> values;
  bool completed = false;
  engine::rx::Disposable subscription;
  template <class S>
  explicit Recorder(S& stream)
      : subscription(stream.Subscribe([this](const T& value) { values.push_back(value); },
                                      [](std::exception_ptr error) { std::rethrow_exception(error); },
                                      [this] { completed = true; })) {}
  /// The wishes of the requests recorded since the last call.
  std::vector<bool> TakeWishes()
    requires std::same_as<T, tr::WantToDisplayMenuParameters>
  {
    std::vector<bool> wishes;
    for (const auto& request : values) wishes.push_back(request.WantToDisplayInterstitial);
    values.clear();
    return wishes;
  }
};

/// Every source of the nineteen streams, installed through LettoraTransitionInstaller.
struct NavigationBed {
  using DailyButton = Menus::Splash::WantToPlayDailyPuzzleFromSplashMenu;
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  static Ptr<T> Make() {
    return std::make_shared<T>();
  }

  engine::testing::TestBed bed;
  Ptr<Switches> switches = Make<Switches>();
  Ptr<Ads::InterstitialAllowedStandIn> pacing = std::make_shared<Ads::InterstitialAllowedStandIn>(switches);
  Ptr<Account> account = Make<Account>();
  Ptr<Popups::NoLanguageTutorialDue> languageTutorial = Make<Popups::NoLanguageTutorialDue>();
  Ptr<MenuStates> menu = Make<MenuStates>();
  Ptr<PopupStates> popups = Make<PopupStates>();
  Ptr<FakeButton> themeBack = Make<FakeButton>();
  Ptr<FakeButton> pauseButton = Make<FakeButton>();
  Ptr<FakeButton> levelMenuButton = Make<FakeButton>();
  Ptr<PushStream<Loading::ILoadingCompletedStream>> loadingCompleted = Make<PushStream<Loading::ILoadingCompletedStream>>();
  Ptr<PushStream<tr::IWantToBackStream>> backKey = Make<PushStream<tr::IWantToBackStream>>();
  Ptr<PushStream<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>> rewarded =
      Make<PushStream<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>>();
  Ptr<Signal<InGame::WantToBackFromShopMenu>> backFromShop = Make<Signal<InGame::WantToBackFromShopMenu>>();
  Ptr<Signal<InGame::WantToBackFromOptionsMenu>> backFromOptions = Make<Signal<InGame::WantToBackFromOptionsMenu>>();
  Ptr<Signal<InGame::WantToBackFromInGameMenu<L>>> levelLeft = Make<Signal<InGame::WantToBackFromInGameMenu<L>>>();
  Ptr<Signal<InGame::ForegroundShopIconClickedInfo>> shopIcon = Make<Signal<InGame::ForegroundShopIconClickedInfo>>();
  Ptr<Signal<EndGame::WantToHideEndGameMenu<L>>> endGameClosing = Make<Signal<EndGame::WantToHideEndGameMenu<L>>>();
  Ptr<Signal<Collection::WantToBackFromCollectionMenu>> backFromCollection =
      Make<Signal<Collection::WantToBackFromCollectionMenu>>();
  Ptr<Signal<Quiz::WantToHideQuizMenu<L>>> quizClosing = Make<Signal<Quiz::WantToHideQuizMenu<L>>>();
  Ptr<Signal<DailyPuzzle::WantToHideDailyPuzzlePopup<L>>> dailyPopupClosing =
      Make<Signal<DailyPuzzle::WantToHideDailyPuzzlePopup<L>>>();
  Ptr<Signal<DailyPuzzle::WantToShowDailyPuzzlePopup<L>>> dailyPopupShow =
      Make<Signal<DailyPuzzle::WantToShowDailyPuzzlePopup<L>>>();
  Ptr<Signal<GameServices::Leaderboard::WantToQuitLeaderboardMenu>> leaderboardLeft =
      Make<Signal<GameServices::Leaderboard::WantToQuitLeaderboardMenu>>();
  Ptr<Signal<Profile::WantToQuitProfileMenu>> profileLeft = Make<Signal<Profile::WantToQuitProfileMenu>>();
  Ptr<Signal<Menus::Splash::WantToPlayClassicFromSplashMenu>> playFromSplash =
      Make<Signal<Menus::Splash::WantToPlayClassicFromSplashMenu>>();
  Ptr<Signal<DailyButton>> dailyButton = Make<Signal<DailyButton>>();
  Ptr<Signal<Menus::Splash::WantToDisplayOptionsMenuFromSplashMenu>> optionsButton =
      Make<Signal<Menus::Splash::WantToDisplayOptionsMenuFromSplashMenu>>();
  Ptr<Signal<Menus::Splash::WantToDisplayThemeMenuFromSplashMenu>> themeButton =
      Make<Signal<Menus::Splash::WantToDisplayThemeMenuFromSplashMenu>>();
  Ptr<Signal<::Shop::IAPInitializedInfo>> store = Make<Signal<::Shop::IAPInitializedInfo>>();
  Ptr<Signal<Shop::WantToOpenShopFromPostShopWithDiscountPopupSignal>> postShopDiscount =
      Make<Signal<Shop::WantToOpenShopFromPostShopWithDiscountPopupSignal>>();
  Ptr<PushStream<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>> bankruptcies =
      Make<PushStream<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>>();
  Ptr<PushStream<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>> playFromLeaderboard =
      Make<PushStream<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>>();
  Ptr<PushStream<tr::IEndGameTriggerStream<L>>> endGameTrigger = Make<PushStream<tr::IEndGameTriggerStream<L>>>();
  Ptr<PushStream<tr::IWantToResumeInGameStream<L, float>>> resume = Make<PushStream<tr::IWantToResumeInGameStream<L, float>>>();
  Ptr<PushStream<User::IUserLastCompletedLevelStream<L>>> lastCompleted =
      std::make_shared<PushStream<User::IUserLastCompletedLevelStream<L>>>(true);
  Ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels =
      Make<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  Ptr<GameConfigurationProperty> gameConfiguration = Make<GameConfigurationProperty>();
  Ptr<DailyConfigurationProperty> dailyConfiguration = Make<DailyConfigurationProperty>();
  Ptr<Quiz::QuizFlowController> quizFlow = Make<Quiz::QuizFlowController>();
  engine::di::Container* container = nullptr;

  /// Loads an empty scene whose container holds the sources and the nineteen streams.
  void Load() {
    gameConfiguration->Set(MakeGameConfiguration(3, virtualLevels));
    bed.Load([](engine::scene::SceneBuilder&) {}, [this](engine::di::Container& c) {
      container = &c;
      using Button = Common::Component::Runtime::IButton;
      c.Bind<Button>().WithId("Menu/Themes/BackButton").FromInstance(themeBack);
      c.Bind<Button>().WithId("InGameMenu/PauseButton").FromInstance(pauseButton);
      c.Bind<Button>().WithId("SplashMenu/LevelMenuButton").FromInstance(levelMenuButton);
      c.Bind<engine::core::Clocks>().FromInstance(Ptr<engine::core::Clocks>(Ptr<void>(), &bed.Clocks()));
      c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(switches);
      c.Bind<Ads::IInterstitialAllowedService>().FromInstance(pacing);
      c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(account);
      c.Bind<Popups::IGameLanguageTutorialController>().FromInstance(languageTutorial);
      c.Bind<tr::ICurrentMenuStateController>().FromInstance(menu);
      c.Bind<GamePopupController>().FromInstance(popups);
      c.Bind<Common::IObservable<GamePopupState>>().FromInstance(popups);
      c.Bind<Loading::ILoadingCompletedStream>().FromInstance(loadingCompleted);
      c.Bind<tr::IWantToBackStream>().FromInstance(backKey);
      c.Bind<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>().FromInstance(rewarded);
      BindSignal(c, backFromShop);
      BindSignal(c, backFromOptions);
      BindSignal(c, levelLeft);
      BindSignal(c, shopIcon);
      BindSignal(c, endGameClosing);
      BindSignal(c, backFromCollection);
      BindSignal(c, quizClosing);
      BindSignal(c, dailyPopupClosing);
      BindSignal(c, dailyPopupShow);
      BindSignal(c, leaderboardLeft);
      BindSignal(c, profileLeft);
      BindSignal(c, playFromSplash);
      BindSignal(c, dailyButton);
      BindSignal(c, optionsButton);
      BindSignal(c, themeButton);
      BindSignal(c, store);
      BindSignal(c, postShopDiscount);
      c.Bind<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>().FromInstance(bankruptcies);
      c.Bind<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>().FromInstance(playFromLeaderboard);
      c.Bind<tr::IEndGameTriggerStream<L>>().FromInstance(endGameTrigger);
      c.Bind<tr::IWantToResumeInGameStream<L, float>>().FromInstance(resume);
      c.Bind<User::IUserLastCompletedLevelStream<L>>().FromInstance(lastCompleted);
      c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<L, Cat>>().FromInstance(gameConfiguration);
      c.Bind<Common::LevelConfig::IDailyLevelReactiveProperty<L>>().FromInstance(dailyConfiguration);
      c.Bind<Quiz::QuizFlowController>().FromInstance(quizFlow);
      c.Bind<AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Ads::RewardedAdSourceType>>()
          .FromInstance(Make<Ads::NoRewardedAds>());
      c.Install<LettoraTransitionInstaller<L, Cat, float, float>>();
    });
  }

  /// As Load, the features not built yet being the game's stand-ins: only
  /// what exists already (the menu flow, popups, configuration, account,
  /// board, save streams, loading screen, scene buttons) comes from the bed.
  void LoadWithStandIns() {
    gameConfiguration->Set(MakeGameConfiguration(3, virtualLevels));
    bed.Load([](engine::scene::SceneBuilder&) {}, [this](engine::di::Container& c) {
      container = &c;
      using Button = Common::Component::Runtime::IButton;
      c.Bind<Button>().WithId("Menu/Themes/BackButton").FromInstance(themeBack);
      c.Bind<Button>().WithId("InGameMenu/PauseButton").FromInstance(pauseButton);
      c.Bind<Button>().WithId("SplashMenu/LevelMenuButton").FromInstance(levelMenuButton);
      c.Bind<engine::core::Clocks>().FromInstance(Ptr<engine::core::Clocks>(Ptr<void>(), &bed.Clocks()));
      c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Ptr<engine::rx::MainThreadScheduler>(Ptr<void>(), &bed.Rx()));
      c.Bind<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>().FromInstance(
          Make<PushStream<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>>());
      c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(switches);
      c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(account);
      c.Bind<tr::ICurrentMenuStateController>().FromInstance(menu);
      c.Bind<GamePopupController>().FromInstance(popups);
      c.Bind<Common::IObservable<GamePopupState>>().FromInstance(popups);
      c.Bind<Loading::ILoadingCompletedStream>().FromInstance(loadingCompleted);
      c.Bind<tr::IWantToBackStream>().FromInstance(backKey);
      c.Bind<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>().FromInstance(bankruptcies);
      c.Bind<tr::IEndGameTriggerStream<L>>().FromInstance(endGameTrigger);
      c.Bind<tr::IWantToResumeInGameStream<L, float>>().FromInstance(resume);
      c.Bind<User::IUserLastCompletedLevelStream<L>>().FromInstance(lastCompleted);
      c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<L, Cat>>().FromInstance(gameConfiguration);
      c.Bind<Common::LevelConfig::IDailyLevelReactiveProperty<L>>().FromInstance(dailyConfiguration);
      // The end-of-level menu is not installed here either: its closing comes from the test.
      BindSignal(c, endGameClosing);
      c.Install<StandIns::StandInsInstaller>();
      // The options menu is not installed here either: its way back comes from the test.
      BindSignal(c, backFromOptions);
      // The language tutorial is the main scene's own: here it is never due.
      c.BindInterfacesTo<Popups::NoLanguageTutorialDue>().AsSingle();
      // The home screen is not installed here: its four signals stay silent.
      c.BindInterfacesTo<Menus::Splash::NoSplashMenuSignals>().AsSingle();
      c.Install<LettoraTransitionInstaller<L, Cat, float, float>>();
    });
  }

  template <class I>
  Ptr<I> Resolve() {
    return container->Resolve<I>();
  }

  /// The interstitial switches asked since the last call.
  std::vector<std::string> TakeAsked() {
    auto asked = std::move(switches->asked);
    switches->asked.clear();
    return asked;
  }

 private:
  template <class T>
  static void BindSignal(engine::di::Container& c, const Ptr<Signal<T>>& signal) {
    c.Bind<Common::IObservable<T>>().FromInstance(signal);
  }
};

}  // namespace Lettora::Scripts::Runtime::Transitions::testkit
