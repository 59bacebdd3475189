#pragma once
/// Test kit of the navigation: every signal the navigation streams read as a
/// stream the test pushes, the menu and popup states the test sets, the
/// built-in switches with a record of the ones asked, the player's loading
/// counter, and a bed that installs the nineteen streams into a scene's
/// container with all of it and records what each stream emits. For tests
/// only; the bodies that build the bed are in navigation_test_kit.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/config_values/built_in_values.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/stand_ins/stand_ins_installer.h"
#include "game/home/splash_menu_signals_stand_in.h"
#include "shared/ads/ad_contracts.h"
#include "engine/testing/test_bed.h"
#include "game/home/splash_menu_signals.h"
#include "shared/levels/level_config_data.h"
#include "meta/popups/language_tutorial_stand_in.h"
#include "foundations/streams/silent_stream.h"
#include "shared/ads/ad_rules_contracts.h"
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

Level MakeLevel(int32_t index, std::string id,
                Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic,
                engine::core::DateTime date = engine::core::DateTime(2026, 1, 1), bool requireAd = false);

/// The built-in boolean switches; the interstitial switches all on unless a
/// test turns one off. Every interstitial switch read is recorded.
class Switches final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  Switches();
  ~Switches() override;
  bool GetBoolValue(std::string_view key) const override;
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

/// The level menu's click holder, set by the test.
/// The pacing as the streams ask it: the switch read as the real rules do, the
/// pacing's own answer `pacingAllows`.
class FakeInterstitialAllowed final : public Ads::IInterstitialAllowedService {
 public:
  explicit FakeInterstitialAllowed(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config)
      : config_(std::move(config)) {}
  bool CanShowInterstitialWithConfigKey(std::string_view key) override {
    return config_->GetBoolValue(key) && CanShowInterstitial();
  }
  bool CanShowInterstitial() override { return pacingAllows; }
  bool pacingAllows = false;

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
};

/// No placement prepares a rewarded ad here.
class NoRewardedRequests final
    : public AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Ads::RewardedAdSourceType>,
      public Common::SilentStream<Ads::RewardedAdSourceType> {};

/// No interstitial is asked for outside a menu change here.
class NoExtraInterstitials final : public tr::IWantToShowExtraInterstitialStream,
                                   public Common::SilentStream<engine::rx::Unit> {};

class LevelClicks final : public Levels::ILevelClickedController<L> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Levels::LevelClickedInfo<L>>& LastClickedLevel() const override {
    return clicked;
  }
  engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() override { return raw; }
  engine::rx::ReactiveProperty<Levels::LevelClickedInfo<L>> clicked;
  engine::rx::ReactiveProperty<LevelPtr> raw;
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

  Account();
  ~Account() override;

  P<User::TotalLoadingCompleted> loadings;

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
  MenuStates();
  ~MenuStates() override;
  const engine::rx::IReadOnlyReactiveProperty<tr::MenuState>& CurrentMenuState() const override;
  void TransitionToMenu(tr::MenuType menu) override { transitions.push_back(menu); }
  void Set(tr::MenuType previous, tr::MenuType current, tr::TransitionState transition = tr::TransitionState::Done);
  engine::rx::ReactiveProperty<tr::MenuState> state;
  std::vector<tr::MenuType> transitions;
};

/// The popup root's state, set by the test; given at once to a new subscriber.
class PopupStates final : public GamePopupController, public Common::IObservable<GamePopupState> {
 public:
  PopupStates();
  ~PopupStates() override;
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override;
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) override;
  void Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition,
           ::Popups::PopupClosingReason reason = ::Popups::PopupClosingReason::NotClosedByUser);
  engine::rx::ReactiveProperty<GamePopupState> state;
};

using GameConfiguration = Common::LevelConfig::GameConfiguration<L, Cat>;
using DailyConfiguration = Common::LevelConfig::DailyGameConfiguration<L>;

/// `count` classic levels "L1".."Ln"; past the end, the virtual level `virtualLevels` answers.
std::shared_ptr<GameConfiguration> MakeGameConfiguration(
    int32_t count, std::shared_ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels);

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
  Ptr<Switches> switches;
  Ptr<FakeInterstitialAllowed> pacing;
  Ptr<Account> account;
  Ptr<Popups::NoLanguageTutorialDue> languageTutorial;
  Ptr<MenuStates> menu;
  Ptr<PopupStates> popups;
  Ptr<FakeButton> themeBack;
  Ptr<FakeButton> pauseButton;
  Ptr<FakeButton> levelMenuButton;
  Ptr<FakeButton> levelMenuBack;
  Ptr<LevelClicks> levelClicks;
  Ptr<PushStream<Loading::ILoadingCompletedStream>> loadingCompleted;
  Ptr<PushStream<tr::IWantToBackStream>> backKey;
  Ptr<PushStream<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>> rewarded;
  Ptr<Signal<InGame::WantToBackFromShopMenu>> backFromShop;
  Ptr<Signal<InGame::WantToBackFromOptionsMenu>> backFromOptions;
  Ptr<Signal<InGame::WantToBackFromInGameMenu<L>>> levelLeft;
  Ptr<Signal<InGame::ForegroundShopIconClickedInfo>> shopIcon;
  Ptr<Signal<EndGame::WantToHideEndGameMenu<L>>> endGameClosing;
  Ptr<Signal<Collection::WantToBackFromCollectionMenu>> backFromCollection;
  Ptr<Signal<Quiz::WantToHideQuizMenu<L>>> quizClosing;
  Ptr<Signal<DailyPuzzle::WantToHideDailyPuzzlePopup<L>>> dailyPopupClosing;
  Ptr<Signal<DailyPuzzle::WantToShowDailyPuzzlePopup<L>>> dailyPopupShow;
  Ptr<Signal<GameServices::Leaderboard::WantToQuitLeaderboardMenu>> leaderboardLeft;
  Ptr<Signal<Profile::WantToQuitProfileMenu>> profileLeft;
  Ptr<Signal<Menus::Splash::WantToPlayClassicFromSplashMenu>> playFromSplash;
  Ptr<Signal<DailyButton>> dailyButton;
  Ptr<Signal<Menus::Splash::WantToDisplayOptionsMenuFromSplashMenu>> optionsButton;
  Ptr<Signal<Menus::Splash::WantToDisplayThemeMenuFromSplashMenu>> themeButton;
  Ptr<Signal<::Shop::IAPInitializedInfo>> store;
  Ptr<Signal<Shop::WantToOpenShopFromPostShopWithDiscountPopupSignal>> postShopDiscount;
  Ptr<PushStream<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>> bankruptcies;
  Ptr<PushStream<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>> playFromLeaderboard;
  Ptr<PushStream<tr::IEndGameTriggerStream<L>>> endGameTrigger;
  Ptr<PushStream<tr::IWantToResumeInGameStream<L, float>>> resume;
  Ptr<PushStream<User::IUserLastCompletedLevelStream<L>>> lastCompleted;
  Ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels;
  Ptr<GameConfigurationProperty> gameConfiguration;
  Ptr<DailyConfigurationProperty> dailyConfiguration;
  Ptr<Quiz::QuizFlowController> quizFlow;
  engine::di::Container* container = nullptr;

  NavigationBed();
  ~NavigationBed();

  /// Loads an empty scene whose container holds the sources and the nineteen streams.
  void Load();

  /// As Load, the features not built yet being the game's stand-ins: only
  /// what exists already (the menu flow, popups, configuration, account,
  /// board, save streams, loading screen, scene buttons) comes from the bed.
  void LoadWithStandIns();

  template <class I>
  Ptr<I> Resolve() {
    return container->Resolve<I>();
  }

  /// The interstitial switches asked since the last call.
  std::vector<std::string> TakeAsked();

 private:
  template <class T>
  static void BindSignal(engine::di::Container& c, const Ptr<Signal<T>>& signal);
  /// The bed's objects that both loads bind: scene buttons, clocks, switches,
  /// account, menu, popups and the streams they share.
  void BindSharedSources(engine::di::Container& c);
};

}  // namespace Lettora::Scripts::Runtime::Transitions::testkit
