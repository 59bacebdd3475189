/*
 * Turns button clicks, menu closes, the back key, the end of loading and popup states into typed
 * requests that other code can subscribe to. Each stream class describes its chain once in
 * `Describe`: a trigger is filtered, joined with the latest level data where the trigger carries
 * none, and mapped to the value sent. The classes keep their sources as members, and several
 * chains reach back into them through a plain `this`, so such a chain must not outlive its stream.
 * Each `Inject` list follows the order of the constructor's parameters.
 */
#pragma once
/// The level intents: which level the in-game menu opens with.
///
/// | stream                         | level                                                  |
/// |--------------------------------|--------------------------------------------------------|
/// | WantToPlaySelectedLevelStream  | each playable level click                              |
/// | WantToPlayNextLevelStream      | each end-of-level or quiz close towards the in-game    |
/// |                                | menu with a level                                      |
/// | WantToRetryCurrentLevelStream  | the loaded level, on the pause Retry or the back key   |
/// |                                | on the settled end-of-level menu                       |
/// | WantToRetryLastCompletedLevelStream | the finished level, on the end-of-level Retry     |
/// | WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream | at the first loading ever  |
/// |                                | (switch on): the level after the last completed one, |
/// |                                | else the first                                         |
///
/// WantToQuitApplicationStream: the quit popup closed with Accept.
/// A missing input value (no level loaded or finished yet) means no value.
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "shared/account/user_account_contracts.h"
#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/create.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "engine/scene/selectable.h"
#include "foundations/streams/hot_streams.h"
#include "game/levels/level_menu.h"
#include "meta/quiz/quiz_flow.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "sample/menus/popup_type.h"
#include "sample/root/end_of_level.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Transitions::Streams {

namespace tr = ::Transitions;
// What the level intents send. The pointer can be null, so the click and menu-close streams test
// it before they pass it on.
template <class T>
using LevelPtr = tr::LevelConfigurationPtr<T>;
using SamplePopupController = ::Popups::IPopupController<Popups::Entities::PopupType>;
// The end-of-level menu's close requests; each names the next menu and may hold a next level.
template <class T>
using EndGameHide = Common::IObservable<Game::WantToHideEndGameMenu<T>>;
template <class T>
using QuizHide = Common::IObservable<Lettora::Scripts::Runtime::Quiz::WantToHideQuizMenu<T>>;

/// The first loading ever, with entering the game at first launch switched on.
inline bool IsFirstLaunch(const ::DefaultConfig::Runtime::IConfigValuesService& values,
                          ::User::IUserAccountAndPreferencesController& account) {
  // The count must already include the loading that has just completed: 1 passes, while 0 (not
  // counted yet) and 2 (a later launch) do not. With the switch off the account is not read at
  // all.
  return values.GetBoolValue("enter_in_game_at_first_launch") && account.TotalLoadingCompleted().Value().Count == 1;
}

// Passes on the level held by the click itself, so unlike the retry streams it needs no second
// source to find the level.
template <class TLevelConfigData>
class WantToPlaySelectedLevelStream final : public Common::AbstractHotStream<LevelPtr<TLevelConfigData>>,
                                            public tr::IWantToPlaySelectedLevelStream<TLevelConfigData> {
 public:
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<TLevelConfigData>;
  using Inject = engine::di::Deps<engine::di::Optional<Clicks>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>>;
  // `clicks` may be null, since the dependency is optional; `Describe` then gives a stream that
  // never sends.
  explicit WantToPlaySelectedLevelStream(std::shared_ptr<Clicks> clicks) : clicks(std::move(clicks)) {}

 protected:
  engine::rx::Observable<LevelPtr<TLevelConfigData>> Describe() override {
    using Info = Lettora::Scripts::Runtime::Levels::LevelClickedInfo<TLevelConfigData>;
    // Without the level list no level is ever clicked.
    if (!clicks) return engine::rx::Never<LevelPtr<TLevelConfigData>>();
    // Both tests are needed: the intent drops clicks on levels that cannot be played, and the null
    // test keeps subscribers from receiving an empty pointer for a click that has no
    // configuration.
    return clicks->LastClickedLevel().AsObservable() | engine::rx::Where([](const Info& info) {
             return info.ClickedLevelIntent == Lettora::Scripts::Runtime::Levels::ClickedLevelIntent::LevelIsPlayable &&
                    info.LevelConfiguration != nullptr;
           }) |
           engine::rx::Select([](const Info& info) { return info.LevelConfiguration; });
  }

 private:
  std::shared_ptr<Clicks> clicks;
};

// Joins two kinds of close request into one stream. They are different types with the same
// `NextMenu` and `NextLevel` members, which is all that `Next` relies on.
template <class TLevelConfigData, class TLevelResultData = float>
class WantToPlayNextLevelStream final : public Common::AbstractHotStream<LevelPtr<TLevelConfigData>>,
                                        public tr::IWantToPlayNextLevelStream<TLevelConfigData> {
 public:
  using Inject = engine::di::Deps<EndGameHide<TLevelConfigData>, engine::di::Optional<QuizHide<TLevelConfigData>>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToPlayNextLevelStream<TLevelConfigData>>;
  WantToPlayNextLevelStream(std::shared_ptr<EndGameHide<TLevelConfigData>> endGame, std::shared_ptr<QuizHide<TLevelConfigData>> quiz)
      : endGame(std::move(endGame)), quiz(std::move(quiz)) {}

 protected:
  engine::rx::Observable<LevelPtr<TLevelConfigData>> Describe() override {
    // The end-of-level source is required and dereferenced at once; the quiz source is added only
    // when it is bound, so a game without a quiz still gets its next level from the end-of-level
    // menu.
    std::vector<engine::rx::Observable<LevelPtr<TLevelConfigData>>> sources{Next(endGame->AsObservable())};
    if (quiz) sources.push_back(Next(quiz->AsObservable()));
    return engine::rx::Merge(std::move(sources));
  }

 private:
  // A template over the request type, so that one filter holds for both sources. A new source only
  // has to offer `NextMenu` and an optional `NextLevel`.
  template <class THide>
  static engine::rx::Observable<LevelPtr<TLevelConfigData>> Next(const engine::rx::Observable<THide>& hides) {
    // An optional can be present and still hold a null pointer, hence the two tests on
    // `NextLevel`; they must come before the Select, which takes the value unchecked. A close
    // towards the in-game menu without a level sends nothing, and so does one with a level towards
    // another menu.
    return hides | engine::rx::Where([](const THide& hide) {
             return hide.NextMenu == tr::MenuType::InGameMenu && hide.NextLevel.HasValue() && hide.NextLevel.Value();
           }) |
           engine::rx::Select([](const THide& hide) { return hide.NextLevel.Value(); });
  }
  std::shared_ptr<EndGameHide<TLevelConfigData>> endGame;
  std::shared_ptr<QuizHide<TLevelConfigData>> quiz;
};

// Neither trigger carries a level, so the level comes from the loader's latest data. The loader in
// turn depends on this stream, which is why it is reached lazily and only at subscription.
template <class TLevelConfigData, class TLevelSaveData = float>
class WantToRetryCurrentLevelStream final : public Common::AbstractHotStream<LevelPtr<TLevelConfigData>>,
                                            public tr::IWantToRetryCurrentLevelStream<TLevelConfigData> {
 public:
  using Loader = tr::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>;
  using Loaded = tr::LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Inject = engine::di::Deps<engine::di::Id<"PauseMenu/RetryButton", engine::scene::Button>, tr::IWantToBackStream,
                                  tr::ICurrentMenuStateController, engine::di::Lazy<Loader>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToRetryCurrentLevelStream<TLevelConfigData>>;
  WantToRetryCurrentLevelStream(std::shared_ptr<engine::scene::Button> retry, std::shared_ptr<tr::IWantToBackStream> back,
                                std::shared_ptr<tr::ICurrentMenuStateController> menus, engine::di::LazyRef<Loader> loader)
      : retry(std::move(retry)), back(std::move(back)), menus(std::move(menus)), loader(std::move(loader)) {}

 protected:
  engine::rx::Observable<LevelPtr<TLevelConfigData>> Describe() override {
    // A shared copy of the menu controller, so that the back-key filter owns what it reads and
    // does not go through `this`.
    auto machine = menus;
    // The menu state is read at the moment of the key press. A press while the end-of-level menu
    // is still moving in or out is dropped, as its transition is not Done; a press on another menu
    // is dropped too.
    auto onSettledEndMenu = back->AsObservable() | engine::rx::Where([machine](engine::rx::Unit) {
                              const tr::MenuState& state = machine->CurrentMenuState().Value();
                              return state.Current == tr::MenuType::EndGameMenu && state.TransitionState == tr::TransitionState::Done;
                            });
    // The described chain lives as long as this stream, so it reaches the loader through the lazy edge at each
    // subscription: an observable of the loader itself would own it, and the loader owns this stream.
    auto self = this;
    // The body runs at each subscription, not while the chain is described, so `loader.Get()` is
    // not called from `Describe` itself.
    auto loaded = engine::rx::Create<Loaded>([self](engine::rx::ObserverPtr<Loaded> observer) {
      return self->loader.Get()->SubscribeObserver(std::move(observer));
    });
    // Only a trigger sends; a newly loaded level just replaces the remembered one. With level 4
    // loaded, Retry sends 4; loading 5 sends nothing until the next trigger, which sends 5. A
    // trigger before the first load is dropped, not kept for later.
    return engine::rx::Merge(retry->OnClick(), onSettledEndMenu) | engine::rx::WithLatestFrom(loaded) |
           engine::rx::Select([](const std::tuple<engine::rx::Unit, Loaded>& loaded) { return std::get<1>(loaded).LevelConfiguration; });
  }

 private:
  std::shared_ptr<engine::scene::Button> retry;
  std::shared_ptr<tr::IWantToBackStream> back;
  std::shared_ptr<tr::ICurrentMenuStateController> menus;
  // Lazy: the loader reads this stream too.
  engine::di::LazyRef<Loader> loader;
};

// Differs from the current-level retry in its source: the level comes from the result of the last
// finished game, whatever has been loaded since.
template <class TLevelConfigData, class TLevelResultData = float>
class WantToRetryLastCompletedLevelStream final : public Common::AbstractHotStream<LevelPtr<TLevelConfigData>>,
                                                  public tr::IWantToRetryLastCompletedLevelStream<TLevelConfigData> {
 public:
  using Completed = tr::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using Result = tr::EndGameResult<TLevelConfigData, TLevelResultData>;
  using Inject = engine::di::Deps<engine::di::Id<"EndGameMenu/RetryButton", engine::scene::Button>, Completed>;
  using Interfaces = engine::di::Interfaces<tr::IWantToRetryLastCompletedLevelStream<TLevelConfigData>>;
  WantToRetryLastCompletedLevelStream(std::shared_ptr<engine::scene::Button> retry, std::shared_ptr<Completed> completed)
      : retry(std::move(retry)), completed(std::move(completed)) {}

 protected:
  engine::rx::Observable<LevelPtr<TLevelConfigData>> Describe() override {
    // The click is the trigger and the result only supplies the level: finishing a game sends
    // nothing by itself, and two clicks after one result send the same level twice. A result has
    // to arrive after the subscription, or be replayed by its source, to be seen here.
    return retry->OnClick() | engine::rx::WithLatestFrom(completed->AsObservable()) |
           engine::rx::Select([](const std::tuple<engine::rx::Unit, Result>& done) { return std::get<1>(done).CompletedLevel; });
  }

 private:
  std::shared_ptr<engine::scene::Button> retry;
  std::shared_ptr<Completed> completed;
};

// Sends a level when a loading completes and the first-launch test passes; on other launches the
// completed loading goes by without a value.
template <class TLevelConfigData, class TCategoryConfigData>
class WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream final
    : public Common::AbstractHotStream<LevelPtr<TLevelConfigData>>,
      public tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData> {
 public:
  using Level = LevelPtr<TLevelConfigData>;
  using LastCompleted = Common::Optional<Level>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, Configuration, ::User::IUserLastCompletedLevelStream<TLevelConfigData>,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::User::IUserAccountAndPreferencesController>;
  using Interfaces = engine::di::Interfaces<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>>;

  WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream(
      std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted, std::shared_ptr<Configuration> gameConfiguration,
      std::shared_ptr<::User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel,
      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
      std::shared_ptr<::User::IUserAccountAndPreferencesController> account)
      : loadingCompleted(std::move(loadingCompleted)),
        gameConfiguration(std::move(gameConfiguration)),
        lastCompletedLevel(std::move(lastCompletedLevel)),
        values(std::move(values)),
        account(std::move(account)) {}

  /// The level after `last` when there is one, else the first level.
  static Level GetLevelConfig(const LastCompleted& last,
                              const Common::LevelConfig::IGameConfiguration<TLevelConfigData, TCategoryConfigData>& game) {
    // An empty optional and a null level both mean that nothing has been completed. If the last
    // completed level has index 7, the level after 7 is asked for; when there is none, the choice
    // falls through to the first level.
    if (last.HasValue() && last.Value()) {
      const auto next = game.TryGetNextLevel(last.Value()->LevelIndex());
      if (next.HasValue()) return next.Value();
    }
    // Levels are asked for by a number that starts at 1, not 0.
    return game.GetLevelConfiguration(1);
  }

 protected:
  engine::rx::Observable<Level> Describe() override {
    auto self = this;
    // The configuration is tested here because the Select dereferences it. The last completed
    // level must have sent something before loading ends, if only an empty optional for a new
    // player; otherwise the join has nothing to pair with and no level is sent.
    return loadingCompleted->AsObservable() | engine::rx::Where([self](const engine::rx::Unit&) {
             return self->gameConfiguration->Value() != nullptr && IsFirstLaunch(*self->values, *self->account);
           }) |
           engine::rx::WithLatestFrom(lastCompletedLevel->AsObservable()) |
           engine::rx::Select([self](const std::tuple<engine::rx::Unit, LastCompleted>& loaded) {
             // The configuration is read again at this moment, so the level comes from its current
             // value and not from one captured when the chain was described.
             return GetLevelConfig(std::get<1>(loaded), *self->gameConfiguration->Value());
           });
  }

 private:
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<Configuration> gameConfiguration;
  std::shared_ptr<::User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
};

// Only announces the wish to quit; ending the application is left to whoever subscribes to the
// signal.
class WantToQuitApplicationStream final : public Common::AbstractHotStream<tr::WantToQuitApplicationSignal> {
 public:
  using Inject = engine::di::Deps<SamplePopupController>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<tr::WantToQuitApplicationSignal>>;
  explicit WantToQuitApplicationStream(std::shared_ptr<SamplePopupController> popups) : popups(std::move(popups)) {}

 protected:
  engine::rx::Observable<tr::WantToQuitApplicationSignal> Describe() override {
    using State = ::Popups::PopupState<Popups::Entities::PopupType>;
    // The three tests have to hold in the same state. Accept alone is not enough: while the popup
    // is still closing nothing is sent, so the signal comes after the popup has gone. Closing it
    // for another reason, or accepting another kind of popup, sends nothing.
    return popups->CurrentPopupState().AsObservable() | engine::rx::Where([](const State& state) {
             return state.CustomInfo == Popups::Entities::PopupType::ApplicationQuit &&
                    state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
                    state.TransitionState == ::Popups::PopupTransitionState::Closed;
           }) |
           engine::rx::Select([](const State&) { return tr::WantToQuitApplicationSignal{}; });
  }

 private:
  std::shared_ptr<SamplePopupController> popups;
};

}  // namespace SampleGame::Scripts::Transitions::Streams
