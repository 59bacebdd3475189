#pragma once
/// The sample level: a score raised by one per press of the no-ad button and
/// per completed rewarded ad asked for from the level, reset by every level
/// load; the end button ends the level and the score decides the result.
/// The small controllers of the in-game screen write the title and the score
/// and show, hide, enable and disable the screen with the menu flow.
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/date_format.h"
#include "engine/di/inject.h"
#include "engine/rx/create.h"
#include "engine/rx/behavior_subject.h"
#include "engine/rx/where.h"
#include "engine/rx/select.h"
#include "engine/rx/with_latest_from.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "platform/device_services/neighbour_contracts.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Game {

/// The score of the level being played; a new subscriber gets the current score first.
class ILevelScoreStream : public virtual Common::IObservable<int32_t> {};

/// The status a score earns: nothing scored loses, 1 to 3 win as many stars, 4 and more win perfectly.
inline User::UserLevelStatus StatusForScore(int32_t score) {
  if (score <= 0) return User::UserLevelStatus::Lose;
  if (score >= 4) return User::UserLevelStatus::WinPerfect;
  return static_cast<User::UserLevelStatus>(score);
}

template <class TLevelConfigData = Levels::LevelConfigData, class TLevelSaveData = float>
class GameService final : public Common::AbstractController,
                          public ::Transitions::IGameService<TLevelConfigData, float>,
                          public ILevelScoreStream {
 public:
  using Level = ::Transitions::LevelConfigurationPtr<TLevelConfigData>;
  using LoadStream = ::Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>;
  using RewardedResults = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
  // Lazy: the level loader reads the saves that this service's results make.
  using Inject = engine::di::Deps<engine::di::Lazy<LoadStream>, RewardedResults,
                                  engine::di::Id<"Game/IncreaseScoreWithoutAdButton", Common::Component::Runtime::IButton>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IGameService<TLevelConfigData, float>, ILevelScoreStream>;

  GameService(engine::di::LazyRef<LoadStream> loadGameLevelStream, std::shared_ptr<RewardedResults> adRewardedResultStream,
              std::shared_ptr<Common::Component::Runtime::IButton> increaseScoreNoRewardedButton)
      : loadGameLevelStream(std::move(loadGameLevelStream)),
        adRewardedResultStream(std::move(adRewardedResultStream)),
        increaseScoreNoRewardedButton(std::move(increaseScoreNoRewardedButton)) {}

  ::Transitions::EndGameResult<TLevelConfigData, float> ComputeGameResult(const Level& currentLevel) override {
    return {StatusForScore(currentScore), currentLevel, static_cast<float>(currentScore), currentScore};
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<int32_t> observer) override {
    return scoreSubject.SubscribeObserver(std::move(observer));
  }
  void IncreaseScore() { scoreSubject.OnNext(++currentScore); }
  void ResetScoreOnLevelLoad(const ::Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>&) {
    currentScore = 0;
    scoreSubject.OnNext(0);
  }
  float ConvertToSaveData(float resultData) const { return resultData; }
  int32_t CurrentScore() const { return currentScore; }

 protected:
  void InitializeController() override {
    using Result = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
    Disposable.Add((adRewardedResultStream->AsObservable() | engine::rx::Where([](const Result& result) {
                      return result.ResultType == Common::Application::AdRewardedResultType::Completed &&
                             result.SourceInfo == Levels::RewardedAdSourceType::InGameHint;
                    })).Subscribe([this](const Result&) { IncreaseScore(); }));
    Disposable.Add(loadGameLevelStream.Get()->Subscribe(
        [this](const ::Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>& loaded) { ResetScoreOnLevelLoad(loaded); }));
    Disposable.Add(increaseScoreNoRewardedButton->OnClickAsObservable().Subscribe([this](const engine::rx::Unit&) { IncreaseScore(); }));
  }

 private:
  engine::di::LazyRef<LoadStream> loadGameLevelStream;
  std::shared_ptr<RewardedResults> adRewardedResultStream;
  std::shared_ptr<Common::Component::Runtime::IButton> increaseScoreNoRewardedButton;
  int32_t currentScore = 0;
  engine::rx::BehaviorSubject<int32_t> scoreSubject{0};
};

/// The level being played, at each press of the end button; presses before any level are dropped.
template <class TLevelConfig>
class EndGameTriggerSream final : public Common::AbstractHotStream<::Transitions::LevelConfigurationPtr<TLevelConfig>>,
                                  public ::Transitions::IEndGameTriggerStream<TLevelConfig> {
 public:
  using Level = ::Transitions::LevelConfigurationPtr<TLevelConfig>;
  // Lazy: the current level comes from the level loader, which reads the saves that the results of this trigger make.
  using Inject = engine::di::Deps<engine::di::Id<"Game/EndGame", engine::scene::Button>,
                                  engine::di::Lazy<::Transitions::ICurrentLevelStream<TLevelConfig>>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IEndGameTriggerStream<TLevelConfig>>;
  EndGameTriggerSream(std::shared_ptr<engine::scene::Button> endGame,
                      engine::di::LazyRef<::Transitions::ICurrentLevelStream<TLevelConfig>> currentLevelStream)
      : endGame(std::move(endGame)), currentLevelStream(std::move(currentLevelStream)) {}

 protected:
  engine::rx::Observable<Level> Describe() override {
    // The described chain lives as long as this stream, so it reaches the level stream through the lazy edge at
    // each subscription: an observable of the stream itself would own it, and the level stream owns this one.
    auto self = this;
    auto current = engine::rx::Create<Level>([self](engine::rx::ObserverPtr<Level> observer) {
      return self->currentLevelStream.Get()->SubscribeObserver(std::move(observer));
    });
    return endGame->OnClick() | engine::rx::WithLatestFrom(current) |
           engine::rx::Select([](const std::tuple<engine::rx::Unit, Level>& pressed) { return std::get<1>(pressed); });
  }

 private:
  std::shared_ptr<engine::scene::Button> endGame;
  engine::di::LazyRef<::Transitions::ICurrentLevelStream<TLevelConfig>> currentLevelStream;
};

/// The with-ad button; the ad feature listens to it. Nothing here follows the
/// ad's readiness yet (the readiness stream comes with the ad feature).
class GetMorePointsButtonController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/IncreaseScoreWithAdButton", engine::scene::Button>>;
  explicit GetMorePointsButtonController(std::shared_ptr<engine::scene::Button> increaseScoreWithAdButton)
      : increaseScoreWithAdButton(std::move(increaseScoreWithAdButton)) {}

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<engine::scene::Button> increaseScoreWithAdButton;
};

class ScoreTextController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/ScoreText", engine::scene::Text>, ILevelScoreStream>;
  ScoreTextController(std::shared_ptr<engine::scene::Text> scoreText, std::shared_ptr<ILevelScoreStream> levelScoreStream)
      : scoreText(std::move(scoreText)), levelScoreStream(std::move(levelScoreStream)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(levelScoreStream->Subscribe([this](int32_t score) { scoreText->SetText(std::to_string(score)); }));
  }

 private:
  std::shared_ptr<engine::scene::Text> scoreText;
  std::shared_ptr<ILevelScoreStream> levelScoreStream;
};

/// "Level - " and the level's id (classic) or its day (daily).
template <class TLevelConfigData, class TLevelSaveData>
class GameStartedController final : public Common::AbstractController {
 public:
  using LoadStream = ::Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>;
  using Inject = engine::di::Deps<LoadStream, engine::di::Id<"Game/LevelText", engine::scene::Text>>;
  GameStartedController(std::shared_ptr<LoadStream> loadGameLevelStream, std::shared_ptr<engine::scene::Text> leveltext)
      : loadGameLevelStream(std::move(loadGameLevelStream)), leveltext(std::move(leveltext)) {}

  static std::optional<std::string> TitleOf(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>& level) {
    using Common::LevelConfig::LevelType;
    if (level.LevelType() == LevelType::Classic) return "Level - " + level.Id();
    if (level.LevelType() == LevelType::DailyPuzzle) return "Level - " + engine::core::FormatDateTime(level.Date(), "yyyy-MM-dd");
    return std::nullopt;
  }

 protected:
  void InitializeController() override {
    Disposable.Add(loadGameLevelStream->Subscribe([this](const ::Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>& loaded) {
      if (!loaded.LevelConfiguration) return;
      if (auto title = TitleOf(*loaded.LevelConfiguration)) leveltext->SetText(*title);
    }));
  }

 private:
  std::shared_ptr<LoadStream> loadGameLevelStream;
  std::shared_ptr<engine::scene::Text> leveltext;
};

/// The in-game canvas and camera are on while that menu shows or is still leaving.
class GameCameraAndCanvasController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/Canvas", engine::scene::Canvas>,
                                  engine::di::Id<"Game/Camera", engine::scene::Camera>, ::Transitions::ICurrentMenuStateStream>;
  GameCameraAndCanvasController(std::shared_ptr<engine::scene::Canvas> canvas, std::shared_ptr<engine::scene::Camera> camera,
                                std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates)
      : canvas(std::move(canvas)), camera(std::move(camera)), menuStates(std::move(menuStates)) {}

  static bool Visible(const ::Transitions::MenuState& state) {
    using ::Transitions::MenuType;
    return state.Current == MenuType::InGameMenu ||
           (state.Previous == MenuType::InGameMenu && state.TransitionState != ::Transitions::TransitionState::Done);
  }

 protected:
  void InitializeController() override {
    Disposable.Add(menuStates->Subscribe([this](const ::Transitions::MenuState& state) {
      const bool on = Visible(state);
      canvas->SetEnabled(on);
      camera->SetEnabled(on);
    }));
  }

 private:
  std::shared_ptr<engine::scene::Canvas> canvas;
  std::shared_ptr<engine::scene::Camera> camera;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
};

/// Show when the in-game menu opens, then Hide when it is left, both in one
/// change (the in-game menu to itself sets both).
class InGameVisibilityController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/AnimationRoot", ::Transitions::ShowHideReceiver>, ::Transitions::ICurrentMenuStateStream>;
  InGameVisibilityController(std::shared_ptr<::Transitions::ShowHideReceiver> receiver,
                             std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates)
      : receiver(std::move(receiver)), menuStates(std::move(menuStates)) {}

 protected:
  void InitializeController() override {
    using ::Transitions::MenuType;
    using ::Transitions::TransitionState;
    Disposable.Add(menuStates->Subscribe([this](const ::Transitions::MenuState& state) {
      if (state.TransitionState != (TransitionState::Closing | TransitionState::Opening)) return;
      if (state.Current == MenuType::InGameMenu) receiver->ShowSet();
      if (state.Previous == MenuType::InGameMenu) receiver->HideSet();
    }));
  }

 private:
  std::shared_ptr<::Transitions::ShowHideReceiver> receiver;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
};

}  // namespace SampleGame::Scripts::Game
