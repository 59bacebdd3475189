#pragma once
/// The missions popup: one row per running mission with its bar, the
/// progress made since the player last looked played row after row, a
/// finished mission turned to its completed look and then collected (the
/// balances credit its reward on the engine's collected signal), and the time
/// left to the next drawing; a collected reward flies as coins from its row to
/// the home screen's counter. The home screen asks for the popup when its
/// Diamonds counter is tapped, and by itself when it opens on a mission with
/// progress the player has not seen. Main thread only.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "sample/features/missions/game_missions.h"
#include "sample/features/missions/mission_coin_stream.h"
#include "sample/menus/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/timeline/populate_and_translate.h"

namespace SampleGame::Scripts::Missions {

using CoinFlightConfig = Animation::Runtime::Scripts::Timeline::Configs::PopulateAndTranslateAcrossScreensConfig;

enum class MissionPopupItemUpdateReason : int32_t {
  ProgressBarAnimationComplete = 0,
  InformPlaySoftCurrencyAnimation = 1,
  SetAsCompleteAnimationCompleted = 2,
};

struct MissionPopupItemUpdateSignal {
  MissionPtr Mission;
  MissionPopupItemUpdateReason Reason = MissionPopupItemUpdateReason::ProgressBarAnimationComplete;
};

/// One row: the mission's title, its reward, its bar and its completed look.
class MissionPopupItem : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> missionText;
  engine::scene::Ref<engine::scene::Text> rewardAmountText;
  /// The bar's fill, scaled along x from 0 to 1, and its "done / total" text.
  engine::scene::Ref<engine::scene::Transform> progressFill;
  engine::scene::Ref<engine::scene::Text> progressText;
  /// Shown in the completed look.
  engine::scene::Ref<engine::scene::GameObject> completedMark;
  double progressAnimationDuration = 0.6;
  /// How long the completed look plays before the coins leave.
  double completeAnimationDuration = 0.5;
  /// The row's coin, where the reward's coins leave from.
  engine::scene::Ref<engine::scene::RectTransform> SoftCurrencyIcon;
  /// The coin flight and what it flies.
  engine::scene::Ref<engine::scene::PlayableDirector> timeline;
  engine::scene::Ref<CoinFlightConfig> timelineConfig;

  void SetMission(MissionPtr mission, const std::string& title, ::Localization::ILocalizationManager& texts);
  /// "CompleteInstant" for a mission completed and collected, otherwise "InProgressInstant".
  void SetInitialState();
  void Refresh(::Localization::ILocalizationManager& texts);
  /// Animated ("Complete") or at once ("CompleteInstant").
  void SetAsCompleted(bool instant, engine::tween::TweenManager& tweens);
  void PlayProgressionAnimation(engine::tween::TweenManager& tweens);
  void InformStartPlaySoftCurrencyAnimation();
  engine::rx::Observable<MissionPopupItemUpdateSignal> OnUpdate() const { return updates.AsObservable(); }
  /// The bar back to 0 and its animations stopped (the row goes back to the pool).
  void SwitchOff(engine::tween::TweenManager& tweens);

  const MissionPtr& CurrentMission() const { return currentMission; }
  float BarProgress() const;
  /// The animator state the row shows: "InProgressInstant", "CompleteInstant" or "Complete".
  const std::string& LastTrigger() const { return lastTrigger; }

 private:
  void SetBar(float progress);
  MissionPtr currentMission;
  std::string lastTrigger;
  engine::rx::Subject<MissionPopupItemUpdateSignal> updates;
};

/// The popup's view: the rows' parent and pool, the row template and the time left.
class MissionsPopupExposer : public engine::scene::Behaviour {
 public:
  float delayBeforeStartPlayingProgressAnimations = 1;
  float delayBetweenStartProgressBarAnimations = 0.5f;
  engine::scene::Ref<engine::scene::Text> RemainingTimeText;
  engine::scene::Ref<engine::scene::RectTransform> ItemsContainer;
  std::vector<MissionPopupItem*> ItemsPool;
  std::shared_ptr<engine::scene::Prefab> ItemTemplate;
};

class MissionsPopupController final : public Common::AbstractController,
                                      public virtual ::Missions::Streams::Contracts::IWantToCollectMissionRewardStream<MissionLevelConfigurationData> {
 public:
  using Collected = ::Missions::Streams::Contracts::IMissionCollectedStream<MissionLevelConfigurationData>;
  using Popups = ::Popups::IPopupController<Scripts::Popups::Entities::PopupType>;
  struct Dependencies {
    std::shared_ptr<MissionsEngine> missions;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    engine::di::Lazy<GameMissionsController> gameMissions;
    engine::di::Optional<engine::di::Id<"Popup/Missions", MissionsPopupExposer>> view;
    engine::di::Lazy<Popups> popups;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    // Where the coins of a collected reward fly: seen by the popup's camera, landing where the home screen's
    // camera shows its counter, flown on the foreground. A canvas without a camera is an overlay.
    engine::di::Optional<engine::di::Id<"SplashMenu/Camera", engine::scene::Camera>> homeCamera;
    engine::di::Optional<engine::di::Id<"Popup/Camera", engine::scene::Camera>> popupCamera;
    engine::di::Optional<engine::di::Id<"SplashMenu/SoftCurrencyIcon", engine::scene::RectTransform>> homeIcon;
    engine::di::Optional<engine::di::Id<"Foreground/Root", engine::scene::RectTransform>> foregroundRoot;
    engine::di::Optional<engine::di::Id<"Foreground/Camera", engine::scene::Camera>> foregroundCamera;
  };
  using Interfaces = engine::di::Interfaces<::Missions::Streams::Contracts::IWantToCollectMissionRewardStream<MissionLevelConfigurationData>>;
  explicit MissionsPopupController(Dependencies deps) : deps(std::move(deps)) {}
  ~MissionsPopupController() override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MissionPtr> observer) override {
    return wantToCollect.SubscribeObserver(std::move(observer));
  }

  /// "*No missions for now*", or the localised text with the time left as hh:mm:ss (days dropped).
  std::string RemainingTime() const;
  /// The rows on screen, in the missions' order.
  std::vector<MissionPopupItem*> Rows() const;
  /// Coins that fly for a reward.
  static int32_t CoinsFor(int32_t rewardAmount) { return std::clamp(rewardAmount, 0, 30); }
  /// Coin flights set off since the rows were last set (each kept until the rows are cleared).
  size_t RunningCoinFlights() const { return runningWinSoftCurrencySequences.size(); }

 protected:
  void InitializeController() override;

 private:
  void SwitchOn();
  void SwitchOff();
  void SetMissions(const RunningMissions& running);
  void Clear();
  void OnRowUpdate(const MissionPopupItemUpdateSignal& signal, MissionPopupItem& row);
  void WriteRemainingTime();
  engine::tasks::Task<> WriteRemainingTimeEverySecond(engine::tasks::CancellationToken token);
  /// The reward's coins sent from the mission's row to the home screen's counter; none without a row.
  std::optional<engine::tween::Sequence> PlayCoinFlight(const MissionPtr& mission);

  Dependencies deps;
  std::vector<std::pair<MissionPtr, MissionPopupItem*>> items;
  std::optional<engine::tween::Sequence> playProgressBarAnimationsSequence;
  std::vector<engine::tween::Sequence> runningWinSoftCurrencySequences;
  std::string remainingTimeLocalizationText = "*Nouvelles missions dans {0}*";
  engine::rx::Subject<MissionPtr> wantToCollect;
  engine::rx::CompositeDisposable whileOn;
  engine::rx::CompositeDisposable rowsListening;
  std::optional<engine::tasks::CancellationTokenSource> clock;
  bool on = false;
};

/// When to ask for the popup: a tap on the home screen's Diamonds counter, and the home screen opening on a
/// mission whose progress the player has not seen yet or whose reward waits.
class MissionsPopupVisibilityController final : public Common::AbstractController,
                                                public virtual ::Missions::Streams::Contracts::IWantToShowMissionPopupStream {
 public:
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"SplashMenu/CurrencyButton", engine::scene::Button>> currencyButton;
    engine::di::Optional<::Transitions::ICurrentMenuStateController> menus;
    engine::di::Optional<MissionsEngine> missions;
  };
  using Interfaces = engine::di::Interfaces<::Missions::Streams::Contracts::IWantToShowMissionPopupStream>;
  explicit MissionsPopupVisibilityController(Dependencies deps) : deps(std::move(deps)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return asks.SubscribeObserver(std::move(observer));
  }
  /// A mission the popup has something new to show of: progress not yet played, or a reward not yet collected.
  static bool HasNewsToShow(const RunningMissions& running);

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
  engine::rx::Subject<engine::rx::Unit> asks;
};

/// Each coin of a mission's reward landing on the counter: the arrivals of every row's coin flight.
class IncrementSoftCurrencyAnimationMissionStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                                          public IIncrementSoftCurrencyAnimationMissionStream {
 public:
  using Inject = engine::di::Deps<engine::di::All<engine::di::Id<"MissionItem/PopulateConfig", CoinFlightConfig>>>;
  using Interfaces = engine::di::Interfaces<IIncrementSoftCurrencyAnimationMissionStream>;
  explicit IncrementSoftCurrencyAnimationMissionStream(std::vector<std::shared_ptr<CoinFlightConfig>> configs)
      : configs(std::move(configs)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::vector<std::shared_ptr<CoinFlightConfig>> configs;
};

/// The rows a popup holds at once: one per mission level.
inline constexpr int kMissionRows = 3;

/// The popup's rows under the missions card: the time left, and its pool of rows, each with its coin flight
/// (its configuration bound under "MissionItem/PopulateConfig").
void BuildMissionsPopupView(engine::scene::SceneBuilder& b, engine::scene::GameObject& card);

}  // namespace SampleGame::Scripts::Missions
