/*
 * Fills the end-of-level menu's text, turns a Next click into requests to leave the menu, and sets
 * whether Next can be pressed. GameCompletedController writes the text as soon as a result
 * arrives, then pairs each click with the latest result and emits WantToHideEndGameMenu values
 * from its own subject. EndGameNextLevelButtonController listens to the menu state instead and
 * asks the game service for the result of the loaded level. The two controllers share the button
 * but never call each other.
 */
#pragma once
/// The end-of-level menu of a sample level: its text ("Win3Stars - (3%)"),
/// where its Next button leads (the quiz, the next level or the home menu),
/// and a Next button that can be pressed only after a win.
#include <string_view>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/result/argument_errors.h"
#include "meta/quiz/quiz_progression.h"
#include "platform/config/game_configuration_streams.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Game {

// A request to leave the end-of-level menu. One Next click emits one of these after a daily level
// or before a quiz, and three after any other classic level.
template <class TLevelConfigData>
struct WantToHideEndGameMenu {
  ::Transitions::MenuType NextMenu = ::Transitions::MenuType::SplashMenu;
  // Empty when no level follows, for instance after the last level of a game that does not loop;
  // NextMenu still applies then.
  Common::Optional<::Transitions::LevelConfigurationPtr<TLevelConfigData>> NextLevel;
  bool operator==(const WantToHideEndGameMenu&) const = default;
};

// These names become part of the text that the player reads, so renaming one here changes the
// menu.
inline const char* StatusName(User::UserLevelStatus status) {
  switch (status) {
    case User::UserLevelStatus::Win1Star: return "Win1Star";
    case User::UserLevelStatus::Win2Stars: return "Win2Stars";
    case User::UserLevelStatus::Win3Stars: return "Win3Stars";
    case User::UserLevelStatus::WinPerfect: return "WinPerfect";
    case User::UserLevelStatus::Lose: return "Lose";
    case User::UserLevelStatus::Locked: return "Locked";
    case User::UserLevelStatus::Started: return "Started";
  }
  // Reached by a value outside the cases above, such as one cast from a number. Having no default
  // label lets a compiler that checks enum switches point out a newly added status.
  return "Unknown";
}

// Acts both as controller and as the stream of its own requests: Interfaces exposes the
// observable, so listeners need not know this class.
template <class TLevelConfigData, class TLevelResultData = float>
class GameCompletedController final : public Common::AbstractController,
                                      public virtual Common::IObservable<WantToHideEndGameMenu<TLevelConfigData>> {
 public:
  using Level = ::Transitions::LevelConfigurationPtr<TLevelConfigData>;
  using Result = ::Transitions::EndGameResult<TLevelConfigData, TLevelResultData>;
  using Hide = WantToHideEndGameMenu<TLevelConfigData>;
  using Completed = ::Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using Daily = Common::LevelConfig::IDailyLevelReactiveProperty<TLevelConfigData>;
  using Quiz = Lettora::Scripts::Runtime::Quiz::IQuizProgressionService;
  using GameConfiguration =
      Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, Levels::CategoryConfigurationData>;
  using Inject = engine::di::Deps<Completed, engine::di::Id<"EndGameMenu/EndGameText", engine::scene::Text>, Daily,
                                  engine::di::Id<"EndGameMenu/NextLevelButton", engine::scene::Button>, Quiz, GameConfiguration>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Hide>>;

  GameCompletedController(std::shared_ptr<Completed> gameCompletedStream, std::shared_ptr<engine::scene::Text> endGameText,
                          std::shared_ptr<Daily> dailyGameConfiguration,
                          std::shared_ptr<engine::scene::Button> endGameMenuNextLevelButton,
                          std::shared_ptr<Quiz> quizProgressionService, std::shared_ptr<GameConfiguration> gameConfiguration)
      : gameCompletedStream(std::move(gameCompletedStream)),
        endGameText(std::move(endGameText)),
        dailyGameConfiguration(std::move(dailyGameConfiguration)),
        endGameMenuNextLevelButton(std::move(endGameMenuNextLevelButton)),
        quizProgressionService(std::move(quizProgressionService)),
        gameConfiguration(std::move(gameConfiguration)) {}

  // A subject does not replay, so an observer hears the requests made after it subscribes and none
  // from before.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> observer) override {
    return hideSubject.SubscribeObserver(std::move(observer));
  }

  // The result data must convert to float and is printed without scaling: 3 gives "3%", not
  // "300%", and 2.5 with Win2Stars gives "Win2Stars - (2.5%)".
  void SetText(const Result& result) {
    endGameText->SetText(engine::core::Format("{0} - ({1}%)", std::string_view(StatusName(result.UserLevelStatus)),
                                              static_cast<float>(result.ResultData)));
  }

  /// What a Next click after `result` emits, in order.
  void OnNext(const Result& result) {
    using Common::LevelConfig::LevelType;
    using ::Transitions::MenuType;
    // The result must carry a level, since its type is read at once to choose the branch.
    const Level& completed = result.CompletedLevel;
    // Daily levels are settled before the quiz is considered, so the quiz service is not asked
    // about them even if a quiz is due.
    if (completed->LevelType() == LevelType::DailyPuzzle) {
      Level next;
      try {
        // The day is counted from the completed level's own date, not from today: finishing 31
        // December 2024 asks for 1 January 2025, whenever it is played.
        next = dailyGameConfiguration->Value()->GetDailyPuzzleForDate(completed->Date().AddDays(1), 0);
      } catch (const std::exception& e) {
        // A day the daily configuration cannot serve: this click leads nowhere, the next one may.
        engine::core::Log::Error(std::string("[EndGame] no daily level after ") + completed->Id() + ": " + e.what());
        return;
      }
      // A null level becomes an empty optional, and the request for the home menu still goes out.
      hideSubject.OnNext({MenuType::SplashMenu, Common::Optional<Level>(next, next != nullptr)});
      return;
    }
    // From here on the level must be classic, because the index steps below are meant for that
    // type. Any other type throws before anything is emitted.
    if (completed->LevelType() != LevelType::Classic)
      throw Brovik::Common::ArgumentOutOfRangeException("LevelType", "Unknown level type for next level");
    const int32_t index = completed->LevelIndex();
    // The service is given the index of the completed level, not of the next one. Under a rule
    // that offers quizzes after even levels, finishing level 6 can lead to the quiz, which then
    // receives level 7 to continue with.
    const bool quiz = quizProgressionService->ShouldShowQuizMenuAfterLevelIndex(index);
    if (quiz) {
      hideSubject.OnNext({MenuType::QuizMenu, NextLevelAfter(index)});
      return;
    }
    // Listeners receive these three requests in this order within the same click, so the in-game
    // menu is heard before the home menu. After level 7 of 10 each carries level 8; after level 10
    // without a loop each carries no level.
    hideSubject.OnNext({MenuType::InGameMenu, NextLevelAfter(index)});
    hideSubject.OnNext({MenuType::SplashMenu, NextLevelAfter(index)});
    hideSubject.OnNext({MenuType::SplashMenu, NextLevelAfter(index)});
  }

 protected:
  void InitializeController() override {
    // The text follows the completed stream and does not wait for the menu to open, so it already
    // shows the new result by the time of a click.
    Disposable.Add(gameCompletedStream->Subscribe([this](const Result& result) { SetText(result); }));
    // WithLatestFrom lets a click through only once a result exists: a click before the first
    // completed level is dropped, and a later one uses the newest result. Results alone emit
    // nothing here.
    Disposable.Add((endGameMenuNextLevelButton->OnClick() | engine::rx::WithLatestFrom(gameCompletedStream->AsObservable()))
                       .Subscribe([this](const std::tuple<engine::rx::Unit, Result>& clicked) { OnNext(std::get<1>(clicked)); }));
  }

 private:
  // Takes the completed level's index. A configuration that has not arrived is treated like the
  // end of the game, as an empty optional.
  Common::Optional<Level> NextLevelAfter(int32_t index) const {
    const auto& game = gameConfiguration->Value();
    if (!game) return Common::Optionals::Empty<Level>();
    return game->TryGetNextLevel(index);
  }

  std::shared_ptr<Completed> gameCompletedStream;
  std::shared_ptr<engine::scene::Text> endGameText;
  std::shared_ptr<Daily> dailyGameConfiguration;
  std::shared_ptr<engine::scene::Button> endGameMenuNextLevelButton;
  std::shared_ptr<Quiz> quizProgressionService;
  std::shared_ptr<GameConfiguration> gameConfiguration;
  engine::rx::Subject<Hide> hideSubject;
};

/// Next can be pressed only after a win, set each time the end-of-level menu starts opening.
template <class TLevelConfigData, class TLevelSaveData = float, class TLevelResultData = float>
class EndGameNextLevelButtonController final : public Common::AbstractController {
 public:
  using Loaded = ::Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using LoadStream = ::Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>;
  using Service = ::Transitions::IGameService<TLevelConfigData, TLevelResultData>;
  using Inject = engine::di::Deps<engine::di::Id<"EndGameMenu/NextLevelButton", engine::scene::Button>,
                                  ::Transitions::ICurrentMenuStateStream, Service, LoadStream>;
  EndGameNextLevelButtonController(std::shared_ptr<engine::scene::Button> endGameMenuNextLevelButton,
                                   std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuStateStream,
                                   std::shared_ptr<Service> gameService, std::shared_ptr<LoadStream> loadGameLevelStream)
      : endGameMenuNextLevelButton(std::move(endGameMenuNextLevelButton)),
        currentMenuStateStream(std::move(currentMenuStateStream)),
        gameService(std::move(gameService)),
        loadGameLevelStream(std::move(loadGameLevelStream)) {}

 protected:
  void InitializeController() override {
    using ::Transitions::MenuState;
    using ::Transitions::MenuType;
    auto opening = currentMenuStateStream->AsObservable() | engine::rx::Where([](const MenuState& state) {
                     // The machine opens a menu as Closing|Opening (Opening alone is its start-up state).
                     return state.IsOpening(MenuType::EndGameMenu);
                   });
    // Each opening is paired with the level loaded last. If no level has been loaded yet, nothing
    // happens and the button keeps its state.
    Disposable.Add((opening | engine::rx::WithLatestFrom(loadGameLevelStream->AsObservable()))
                       .Subscribe([this](const std::tuple<MenuState, Loaded>& opened) {
                         // The result is computed anew at each opening, so the button does not
                         // depend on whether the completed stream has already emitted.
                         const auto result = gameService->ComputeGameResult(std::get<1>(opened).LevelConfiguration);
                         // Sets the button both ways, so a loss after an earlier win disables it
                         // again.
                         endGameMenuNextLevelButton->SetInteractable(::Transitions::EndGameStatusHelper::IsWinningStatus(result.UserLevelStatus));
                       }));
  }

 private:
  std::shared_ptr<engine::scene::Button> endGameMenuNextLevelButton;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuStateStream;
  std::shared_ptr<Service> gameService;
  std::shared_ptr<LoadStream> loadGameLevelStream;
};

}  // namespace SampleGame::Scripts::Game
