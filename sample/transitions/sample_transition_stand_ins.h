// Stand-in: leaves out the sample's menus (home screen buttons, level list, quiz, shop, pause, options, popups,
// burger menu and navigation bar): only the first launch, the end of a level and Next reach the menu flow.
#pragma once
/// What the sample game's menu intents give the menu flow until its menus
/// exist: at the first loading ever (with "enter_in_game_at_first_launch")
/// the level after the last completed one, else the first level, straight
/// into the in-game menu; any later loading the home menu; each ended level
/// the end-of-level menu; Next to the in-game menu with the next level, or
/// to the home menu. Every other menu request, the extra interstitial and
/// the quit signal never come; the burger menu is always Closed.
#include <memory>
#include <tuple>

#include "app/account/user_account_contracts.h"
#include "app/user/user_contracts.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/rx/merge.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/streams/silent_stream.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "sample/root/end_of_level.h"
#include "ui/flow/levelflow/level_flow_models.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Transitions {

namespace tr = ::Transitions;
using Parameters = tr::WantToDisplayMenuParameters;

/// The first loading ever, with entering the game at first launch switched on.
inline bool IsFirstLaunch(const ::DefaultConfig::Runtime::IConfigValuesService& values,
                          ::User::IUserAccountAndPreferencesController& account) {
  return values.GetBoolValue("enter_in_game_at_first_launch") && account.TotalLoadingCompleted().Value().Count == 1;
}

template <class TLevelConfigData, class TCategoryConfigData>
class WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream final
    : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
      public tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData> {
 public:
  using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
  using LastCompleted = Common::Optional<Level>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, ::User::IUserLastCompletedLevelStream<TLevelConfigData>,
                                  Configuration, ::DefaultConfig::Runtime::IConfigValuesService,
                                  ::User::IUserAccountAndPreferencesController>;
  using Interfaces = engine::di::Interfaces<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>>;

  WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream(
      std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
      std::shared_ptr<::User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel,
      std::shared_ptr<Configuration> gameConfiguration, std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
      std::shared_ptr<::User::IUserAccountAndPreferencesController> account)
      : loadingCompleted(std::move(loadingCompleted)),
        lastCompletedLevel(std::move(lastCompletedLevel)),
        gameConfiguration(std::move(gameConfiguration)),
        values(std::move(values)),
        account(std::move(account)) {}

  /// The level after `last` when there is one, else the first level.
  static Level GetLevelConfig(const LastCompleted& last, const Common::LevelConfig::IGameConfiguration<TLevelConfigData, TCategoryConfigData>& game) {
    if (last.HasValue() && last.Value()) {
      const auto next = game.TryGetNextLevel(last.Value()->LevelIndex());
      if (next.HasValue()) return next.Value();
    }
    return game.GetLevelConfiguration(1);
  }

 protected:
  engine::rx::Observable<Level> Describe() override {
    auto self = this;
    return loadingCompleted->AsObservable() |
           engine::rx::Where([self](const engine::rx::Unit&) {
             return self->gameConfiguration->Value() != nullptr && IsFirstLaunch(*self->values, *self->account);
           }) |
           engine::rx::WithLatestFrom(lastCompletedLevel->AsObservable()) |
           engine::rx::Select([self](const std::tuple<engine::rx::Unit, LastCompleted>& loaded) {
             return GetLevelConfig(std::get<1>(loaded), *self->gameConfiguration->Value());
           });
  }

 private:
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<::User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel;
  std::shared_ptr<Configuration> gameConfiguration;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
};

/// The next level of each Next that leads to the in-game menu with a level.
template <class TLevelConfigData>
class WantToPlayNextLevelStream final : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
                                        public tr::IWantToPlayNextLevelStream<TLevelConfigData> {
 public:
  using Hide = Game::WantToHideEndGameMenu<TLevelConfigData>;
  using Inject = engine::di::Deps<Common::IObservable<Hide>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToPlayNextLevelStream<TLevelConfigData>>;
  explicit WantToPlayNextLevelStream(std::shared_ptr<Common::IObservable<Hide>> hides) : hides(std::move(hides)) {}

 protected:
  engine::rx::Observable<tr::LevelConfigurationPtr<TLevelConfigData>> Describe() override {
    return hides->AsObservable() | engine::rx::Where([](const Hide& hide) {
             return hide.NextMenu == tr::MenuType::InGameMenu && hide.NextLevel.HasValue() && hide.NextLevel.Value();
           }) |
           engine::rx::Select([](const Hide& hide) { return hide.NextLevel.Value(); });
  }

 private:
  std::shared_ptr<Common::IObservable<Hide>> hides;
};

/// The in-game menu for the first launch's level and for each next level.
template <class TLevelConfigData>
class WantToDisplayInGameMenuStream final : public Common::AbstractHotStream<Parameters>, public tr::IWantToDisplayInGameMenuStream {
 public:
  using Inject = engine::di::Deps<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>,
                                  tr::IWantToPlayNextLevelStream<TLevelConfigData>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayInGameMenuStream>;
  WantToDisplayInGameMenuStream(std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunch,
                                std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> next)
      : firstLaunch(std::move(firstLaunch)), next(std::move(next)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    auto toParameters = engine::rx::Select([](const tr::LevelConfigurationPtr<TLevelConfigData>&) { return Parameters{}; });
    return engine::rx::Merge(std::vector<engine::rx::Observable<Parameters>>{firstLaunch->AsObservable() | toParameters,
                                                                             next->AsObservable() | toParameters});
  }

 private:
  std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunch;
  std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> next;
};

/// The end-of-level menu after each ended level.
template <class TLevelConfigData, class TLevelResultData>
class WantToDisplayEndGameMenuStream final : public Common::AbstractHotStream<Parameters>, public tr::IWantToDisplayEndGameMenuStream {
 public:
  using Completed = tr::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using Inject = engine::di::Deps<Completed>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayEndGameMenuStream>;
  explicit WantToDisplayEndGameMenuStream(std::shared_ptr<Completed> completed) : completed(std::move(completed)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    return completed->AsObservable() |
           engine::rx::Select([](const tr::EndGameResult<TLevelConfigData, TLevelResultData>&) { return Parameters{}; });
  }

 private:
  std::shared_ptr<Completed> completed;
};

/// The home menu at the end of any loading but the first launch's, and after Next leads home.
template <class TLevelConfigData>
class WantToDisplaySplashMenuStream final : public Common::AbstractHotStream<Parameters>, public tr::IWantToDisplaySplashMenuStream {
 public:
  using Hide = Game::WantToHideEndGameMenu<TLevelConfigData>;
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, Common::IObservable<Hide>,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::User::IUserAccountAndPreferencesController>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplaySplashMenuStream>;
  WantToDisplaySplashMenuStream(std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                std::shared_ptr<Common::IObservable<Hide>> hides,
                                std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
                                std::shared_ptr<::User::IUserAccountAndPreferencesController> account)
      : loadingCompleted(std::move(loadingCompleted)), hides(std::move(hides)), values(std::move(values)), account(std::move(account)) {}

 protected:
  engine::rx::Observable<Parameters> Describe() override {
    auto self = this;
    auto loaded = loadingCompleted->AsObservable() |
                  engine::rx::Where([self](const engine::rx::Unit&) { return !IsFirstLaunch(*self->values, *self->account); }) |
                  engine::rx::Select([](const engine::rx::Unit&) { return Parameters{}; });
    auto home = hides->AsObservable() | engine::rx::Where([](const Hide& hide) { return hide.NextMenu == tr::MenuType::SplashMenu; }) |
                engine::rx::Select([](const Hide&) { return Parameters{}; });
    return engine::rx::Merge(std::vector<engine::rx::Observable<Parameters>>{loaded, home});
  }

 private:
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<Common::IObservable<Hide>> hides;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
};

template <class TRequest>
class SilentMenuRequest final : public TRequest, public Common::SilentStream<Parameters> {
 public:
  using Interfaces = engine::di::Interfaces<TRequest>;
};
template <class TIntent, class TValue>
class SilentIntent final : public TIntent, public Common::SilentStream<TValue> {
 public:
  using Interfaces = engine::di::Interfaces<TIntent>;
};

class NoQuitSignal final : public Common::SilentStream<tr::WantToQuitApplicationSignal> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<tr::WantToQuitApplicationSignal>>;
};

class ClosedBurgerMenu final : public Common::IObservable<tr::BurgerMenuInfos> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<tr::BurgerMenuInfos>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<tr::BurgerMenuInfos> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::ReactiveProperty<tr::BurgerMenuInfos> state{tr::BurgerMenuInfos{tr::BurgerMenuState::Closed}};
};

template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class SampleGameTransitionInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
    B::BindStream<WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData, TCategoryConfigData>>(container);
    B::BindStream<WantToPlayNextLevelStream<TLevelConfigData>>(container);
    B::BindStream<WantToDisplayInGameMenuStream<TLevelConfigData>>(container);
    B::BindStream<WantToDisplayEndGameMenuStream<TLevelConfigData, TLevelResultData>>(container);
    B::BindStream<WantToDisplaySplashMenuStream<TLevelConfigData>>(container);
    container.BindInterfacesTo<SilentIntent<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>, Level>>().AsSingle();
    container.BindInterfacesTo<SilentIntent<tr::IWantToRetryCurrentLevelStream<TLevelConfigData>, Level>>().AsSingle();
    container.BindInterfacesTo<SilentIntent<tr::IWantToRetryLastCompletedLevelStream<TLevelConfigData>, Level>>().AsSingle();
    container.BindInterfacesTo<SilentIntent<tr::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>, Level>>().AsSingle();
    container.BindInterfacesTo<SilentIntent<tr::IWantToShowExtraInterstitialStream, engine::rx::Unit>>().AsSingle();
    container.BindInterfacesTo<NoQuitSignal>().AsSingle();
    container.BindInterfacesTo<ClosedBurgerMenu>().AsSingle();
    BindSilent<tr::IWantToDisplayOptionMenuStream>(container);
    BindSilent<tr::IWantToDisplayLevelMenuStream>(container);
    BindSilent<tr::IWantToDisplayPauseMenuStream>(container);
    BindSilent<tr::IWantToDisplayAdvertisementMenuStream>(container);
    BindSilent<tr::IWantToDisplayShopMenuStream>(container);
    BindSilent<tr::IWantToDisplayThemeMenuStream>(container);
    BindSilent<tr::IWantToDisplayQuizMenuStream>(container);
    BindSilent<tr::IWantToDisplayDailyPuzzleMenuStream>(container);
    BindSilent<tr::IWantToDisplayLeaderboardMenuStream>(container);
    BindSilent<tr::IWantToDisplayProfileMenuStream>(container);
    BindSilent<tr::IWantToDisplayCollectionMenuStream>(container);
  }

 private:
  template <class TRequest>
  static void BindSilent(engine::di::Container& container) {
    container.BindInterfacesTo<SilentMenuRequest<TRequest>>().AsSingle();
  }
};

}  // namespace SampleGame::Scripts::Transitions
