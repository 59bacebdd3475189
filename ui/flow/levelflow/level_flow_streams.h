/*
 * Builds the level flow as event pipelines: each class takes its sources in the constructor and
 * composes them in Describe, and its stream base class publishes the result. LoadGameLevelStream
 * sits in the middle. It merges seven kinds of intent and feeds CurrentLevelStream,
 * WantToResumeInGameStream and NewLevelCompletedStream, which also listens to GameCompletedStream.
 * Where an event is paired through WithLatestFrom, it is dropped, not queued, until the other side
 * has emitted, so the order in which sources first publish matters. The lambdas capture shared
 * pointers or values, not this.
 */
#pragma once
/// The level-flow streams: the home screen's Play level, the level to load
/// when the in-game menu opens, the level being played, the level to resume,
/// every finished level's result and every first win.
///
/// | stream                                | kind        | emits                                         |
/// |---------------------------------------|-------------|-----------------------------------------------|
/// | WantToGoToInGameFromSplashMenuStream  | hot         | the level after the highest completed, else 1 |
/// | LoadGameLevelStream                   | hot         | LoadedLevelData as the in-game menu opens     |
/// | CurrentLevelStream                    | replay-last | each loaded level's configuration             |
/// | WantToResumeInGameStream              | hot         | the latest LoadedLevelData per Resume click   |
/// | GameCompletedStream                   | hot         | ComputeGameResult of every ended level        |
/// | NewLevelCompletedStream               | hot         | results that are a level's first win          |
///
/// LoadGameLevelStream, frame by frame: an intent in frame N while the
/// menu state is not (InGameMenu, Opening) waits; the first state that is
/// (the held one counts, the state stream gives it at once) emits, with the
/// level's record in the latest save. A newer intent drops the older wait,
/// so the last intent before the menu opens wins. Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/merge.h"
#include "engine/rx/observable.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/rx/take.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Transitions {

/// The level that the home screen's Play button starts.
template <class TLevelConfigData, class TCategoryConfigData>
class WantToGoToInGameFromSplashMenuStream final
    : public Common::AbstractHotStream<LevelConfigurationPtr<TLevelConfigData>>,
      public IWantToGoToInGameFromSplashMenuStream<TLevelConfigData> {
 public:
  using Level = LevelConfigurationPtr<TLevelConfigData>;
  using LastCompleted = Common::Optional<Level>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/PlayButton", Common::Component::Runtime::IButton>,
                                  User::IUserLastCompletedLevelStream<TLevelConfigData>, Configuration>;
  using Interfaces = engine::di::Interfaces<IWantToGoToInGameFromSplashMenuStream<TLevelConfigData>>;

  WantToGoToInGameFromSplashMenuStream(std::shared_ptr<Common::Component::Runtime::IButton> playButton,
                                       std::shared_ptr<User::IUserLastCompletedLevelStream<TLevelConfigData>> lastLevel,
                                       std::shared_ptr<Configuration> gameConfiguration)
      : playButton(std::move(playButton)),
        lastLevel(std::move(lastLevel)),
        gameConfiguration(std::move(gameConfiguration)) {}

 protected:
  // Filters clicks, pairs the survivors with the last completed level and maps the pair to a
  // level. An empty optional from the last-level stream counts as an emission and leads to level
  // 1; no emission at all drops the click.
  engine::rx::Observable<Level> Describe() override {
    auto configuration = gameConfiguration;
    // A click before the configuration is loaded has no level to start.
    return playButton->OnClickAsObservable() |
           engine::rx::Where([configuration](const engine::rx::Unit&) { return configuration->Value() != nullptr; }) |
           engine::rx::WithLatestFrom(lastLevel->AsObservable()) |
           engine::rx::Select([configuration](const std::tuple<engine::rx::Unit, LastCompleted>& clicked) {
             // Read again at click time, so a configuration replaced since the subscription is the
             // one used. The Where above has tested it for null within the same click.
             const auto& game = configuration->Value();
             const LastCompleted& last = std::get<1>(clicked);
             // An optional without a value and one that holds a null pointer both lead to level 1.
             if (last.HasValue() && last.Value()) {
               // With three levels and level 2 completed, index 2 gives L3. With level 3 completed
               // the configuration may answer with a virtual level; if it has none, the optional
               // is empty and control falls through to level 1.
               const auto next = game->TryGetNextLevel(last.Value()->LevelIndex());
               if (next.HasValue()) return next.Value();
             }
             return game->GetLevelConfiguration(1);
           });
  }

 private:
  std::shared_ptr<Common::Component::Runtime::IButton> playButton;
  std::shared_ptr<User::IUserLastCompletedLevelStream<TLevelConfigData>> lastLevel;
  std::shared_ptr<Configuration> gameConfiguration;
};

/// The level to play, as the in-game menu starts opening (after any interstitial).
template <class TLevelConfigData, class TLevelSaveData>
class LoadGameLevelStream final : public Common::AbstractHotStream<LoadedLevelData<TLevelConfigData, TLevelSaveData>>,
                                  public ILoadGameLevelStream<TLevelConfigData, TLevelSaveData> {
 public:
  using Level = LevelConfigurationPtr<TLevelConfigData>;
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Save = std::shared_ptr<User::IUserSaveData<TLevelSaveData>>;
  using Inject = engine::di::Deps<
      IWantToGoToInGameFromSplashMenuStream<TLevelConfigData>, IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>,
      IWantToRetryLastCompletedLevelStream<TLevelConfigData>, IWantToRetryCurrentLevelStream<TLevelConfigData>,
      IWantToPlayNextLevelStream<TLevelConfigData>, IWantToPlaySelectedLevelStream<TLevelConfigData>,
      IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>, ICurrentMenuStateStream,
      User::ILastUserSaveDataStream<TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>>;

  // The seven intent pointers are copied, not moved, because the initializer list uses each of
  // them twice: for its observable and for keep.
  LoadGameLevelStream(std::shared_ptr<IWantToGoToInGameFromSplashMenuStream<TLevelConfigData>> fromSplash,
                      std::shared_ptr<IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>> fromLeaderboard,
                      std::shared_ptr<IWantToRetryLastCompletedLevelStream<TLevelConfigData>> retryLastCompleted,
                      std::shared_ptr<IWantToRetryCurrentLevelStream<TLevelConfigData>> retryCurrent,
                      std::shared_ptr<IWantToPlayNextLevelStream<TLevelConfigData>> playNext,
                      std::shared_ptr<IWantToPlaySelectedLevelStream<TLevelConfigData>> playSelected,
                      std::shared_ptr<IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunch,
                      std::shared_ptr<ICurrentMenuStateStream> currentMenuState,
                      std::shared_ptr<User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData)
      : intents{fromSplash->AsObservable(),         fromLeaderboard->AsObservable(), retryLastCompleted->AsObservable(),
                retryCurrent->AsObservable(),       playNext->AsObservable(),        playSelected->AsObservable(),
                firstLaunch->AsObservable()},
        keep{fromSplash, fromLeaderboard, retryLastCompleted, retryCurrent, playNext, playSelected, firstLaunch},
        currentMenuState(std::move(currentMenuState)),
        lastUserSaveData(std::move(lastUserSaveData)) {}

 protected:
  // Maps each intent to an inner observable that waits for the in-game menu, while Switch stays
  // subscribed to the newest one. If L1 and then L2 are asked for on the home screen, the second
  // intent cancels the wait for L1 and the opening emits L2 alone. Merging the inner observables
  // instead would load both.
  engine::rx::Observable<Loaded> Describe() override {
    auto menuState = currentMenuState->AsObservable();
    auto lastSave = lastUserSaveData->AsObservable();
    return engine::rx::Merge(intents) | engine::rx::Select([menuState, lastSave](const Level& level) {
             // HasState tests a flag, since Opening can come combined with Closing. The in-game
             // menu is already Current while an interstitial is being tried, so the menu type
             // alone would match too early. Take(1) ends the wait after one match; without it a
             // later opening would load the same intent again. The save is paired after Take, so
             // an opening with no save published uses up the wait and emits nothing.
             return menuState | engine::rx::Where([](const MenuState& state) {
                      return state.Current == MenuType::InGameMenu && state.HasState(TransitionState::Opening);
                    }) |
                    engine::rx::Take(1) | engine::rx::WithLatestFrom(lastSave) |
                    engine::rx::Select([level](const std::tuple<MenuState, Save>& opened) {
                      // The save is sampled at the opening, not at the intent, so a save published
                      // in between is the one searched. An id without a record gives an empty
                      // optional and the level still loads. Level and save are dereferenced here,
                      // so their sources must emit non-null pointers.
                      const Save& save = std::get<1>(opened);
                      return Loaded{level, save->TryGetLevelSave(level->Id())};
                    });
           }) |
           engine::rx::Switch();
  }

 private:
  // Merge treats the seven alike: no source has priority, and the latest intent wins wherever it
  // came from.
  std::vector<engine::rx::Observable<Level>> intents;
  // Owns the source streams for the lifetime of this object; shared_ptr<void> holds their
  // different types in one list and still destroys each through its original type.
  std::vector<std::shared_ptr<void>> keep;
  std::shared_ptr<ICurrentMenuStateStream> currentMenuState;
  std::shared_ptr<User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData;
};

/// The configuration of the level being played.
template <class TLevelConfigData, class TLevelSaveData>
class CurrentLevelStream final : public Common::AbstractReplayLastStream<LevelConfigurationPtr<TLevelConfigData>>,
                                 public ICurrentLevelStream<TLevelConfigData> {
 public:
  using Inject = engine::di::Deps<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<ICurrentLevelStream<TLevelConfigData>>;

  explicit CurrentLevelStream(std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel)
      : loadGameLevel(std::move(loadGameLevel)) {}

 protected:
  // Follows loads, not intents, so the current level changes when the in-game menu opens and not
  // at the click that asked for it. After loads of L1 and L2 a late subscriber receives L2; before
  // the first load there is nothing to replay.
  engine::rx::Observable<LevelConfigurationPtr<TLevelConfigData>> Describe() override {
    return loadGameLevel->AsObservable() |
           engine::rx::Select([](const LoadedLevelData<TLevelConfigData, TLevelSaveData>& loaded) {
             return loaded.LevelConfiguration;
           });
  }

 private:
  std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel;
};

/// The latest loaded level, at each click of the pause menu's Resume button.
template <class TLevelConfigData, class TLevelSaveData>
class WantToResumeInGameStream final
    : public Common::AbstractHotStream<LoadedLevelData<TLevelConfigData, TLevelSaveData>>,
      public IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData> {
 public:
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Inject = engine::di::Deps<engine::di::Id<"PauseMenu/ResumeButton", Common::Component::Runtime::IButton>,
                                  ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData>>;

  WantToResumeInGameStream(std::shared_ptr<Common::Component::Runtime::IButton> resumeButton,
                           std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel)
      : resumeButton(std::move(resumeButton)), loadGameLevel(std::move(loadGameLevel)) {}

 protected:
  // The click triggers and the load is merely sampled: a load by itself emits nothing, a click
  // before any load is dropped, and two clicks after one load emit the same data twice. The record
  // inside is the one looked up at that load; resuming does not search the save again.
  engine::rx::Observable<Loaded> Describe() override {
    return resumeButton->OnClickAsObservable() | engine::rx::WithLatestFrom(loadGameLevel->AsObservable()) |
           engine::rx::Select([](const std::tuple<engine::rx::Unit, Loaded>& clicked) { return std::get<1>(clicked); });
  }

 private:
  std::shared_ptr<Common::Component::Runtime::IButton> resumeButton;
  std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel;
};

/// The result of every level that has ended.
template <class TLevelConfigData, class TLevelResultData>
class GameCompletedStream final : public Common::AbstractHotStream<EndGameResult<TLevelConfigData, TLevelResultData>>,
                                  public IGameCompletedStream<TLevelConfigData, TLevelResultData> {
 public:
  using Result = EndGameResult<TLevelConfigData, TLevelResultData>;
  using Inject = engine::di::Deps<IEndGameTriggerStream<TLevelConfigData>, IGameService<TLevelConfigData, TLevelResultData>>;
  using Interfaces = engine::di::Interfaces<IGameCompletedStream<TLevelConfigData, TLevelResultData>>;

  GameCompletedStream(std::shared_ptr<IEndGameTriggerStream<TLevelConfigData>> endGameTrigger,
                      std::shared_ptr<IGameService<TLevelConfigData, TLevelResultData>> gameService)
      : endGameTrigger(std::move(endGameTrigger)), gameService(std::move(gameService)) {}

 protected:
  // Computes the result within the trigger's own emission. Wins and losses both pass;
  // NewLevelCompletedStream does the filtering.
  engine::rx::Observable<Result> Describe() override {
    auto service = gameService;
    return endGameTrigger->AsObservable() | engine::rx::Select([service](const LevelConfigurationPtr<TLevelConfigData>& level) {
             return service->ComputeGameResult(level);
           });
  }

 private:
  std::shared_ptr<IEndGameTriggerStream<TLevelConfigData>> endGameTrigger;
  std::shared_ptr<IGameService<TLevelConfigData, TLevelResultData>> gameService;
};

/// The results that win a level not won before. The record compared is the
/// one of the latest loaded level, whichever level the result is for.
template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData>
class NewLevelCompletedStream final
    : public Common::AbstractHotStream<EndGameResult<TLevelConfigData, TLevelResultData>>,
      public INewLevelCompletedStream<TLevelConfigData, TLevelResultData> {
 public:
  using Result = EndGameResult<TLevelConfigData, TLevelResultData>;
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Inject = engine::di::Deps<IGameCompletedStream<TLevelConfigData, TLevelResultData>,
                                  ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<INewLevelCompletedStream<TLevelConfigData, TLevelResultData>>;

  NewLevelCompletedStream(std::shared_ptr<IGameCompletedStream<TLevelConfigData, TLevelResultData>> gameCompleted,
                          std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel)
      : gameCompleted(std::move(gameCompleted)), loadGameLevel(std::move(loadGameLevel)) {}

 protected:
  // Drops results that are not wins, pairs the rest with the latest load, then drops wins whose
  // loaded record already holds one. A win before any load has no partner and is lost. A saved
  // Lose with a new WinPerfect goes through; a saved Win2Stars with WinPerfect does not, because a
  // better win is not a first one.
  engine::rx::Observable<Result> Describe() override {
    return gameCompleted->AsObservable() |
           engine::rx::Where([](const Result& result) { return EndGameStatusHelper::IsWinningStatus(result.UserLevelStatus); }) |
           engine::rx::WithLatestFrom(loadGameLevel->AsObservable()) |
           engine::rx::Where([](const std::tuple<Result, Loaded>& paired) {
             // This record was looked up when the level was loaded, so the check needs no lookup
             // made after the level has ended.
             const auto& save = std::get<1>(paired).LevelSaveData;
             // A missing record and a null one both count as not won. The short-circuit order
             // keeps Value from being read on an empty optional and a null record from being
             // dereferenced.
             return !(save.HasValue() && save.Value() &&
                      EndGameStatusHelper::IsWinningStatus(save.Value()->LevelStatus()));
           }) |
           engine::rx::Select([](const std::tuple<Result, Loaded>& paired) { return std::get<0>(paired); });
  }

 private:
  std::shared_ptr<IGameCompletedStream<TLevelConfigData, TLevelResultData>> gameCompleted;
  std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevel;
};

}  // namespace Transitions
