#pragma once
/// The daily mission's popups and its increment in play:
///
/// | popup                        | kind | asked for                                              | closes            |
/// |------------------------------|------|--------------------------------------------------------|-------------------|
/// | presentation                 | 54   | the first grid (not a shuffle) of a new mission        | tap to continue   |
/// | reward collection            | 55   | a step waits, in game, once the board allows actions   | its reward's animation |
/// | current state                | 56   | the end-of-level menu                                  | tap to continue   |
///
/// The reward collection popup collects one waiting step a second after it
/// has opened, credits its coins a second later, and closes with the reward
/// animation; the collect's own update asks for the next waiting step, so
/// several steps come one popup after another. The increment shows the gain
/// as "+N" beside the header's icon.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "board/state/board_signals.h"
#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/inject.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/ingame/header/ingame_rewards_views.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/mission_reward_signals.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/currencies/currencies_contracts.h"

namespace Lettora::Scripts::Runtime::InGame {

/// What the mission popups ask of the running mission besides reading it.
class IMissionsV2Collecting {
 public:
  virtual ~IMissionsV2Collecting() = default;
  virtual bool ShouldShowMissionPresentation() const = 0;
  virtual void SetMissionPresentationAsShown() = 0;
  /// Marks the first waiting step collected and returns it; none when nothing waits.
  virtual std::optional<Missions::MissionV2Step> CollectNextStep() = 0;
};

struct WantToShowDailyMissionPresentationPopup {
  bool operator==(const WantToShowDailyMissionPresentationPopup&) const = default;
};
struct WantToShowDailyMissionRewardCollectionPopup {
  bool operator==(const WantToShowDailyMissionRewardCollectionPopup&) const = default;
};

/// The gain to show, or none: `previous` is the count last shown (-1: none
/// yet), `completed` the count now (capped at the total). A play-time mission
/// shows only when a new minute of play has begun.
std::optional<int32_t> MissionIncrement(Missions::MissionV2Type type, int32_t previous, int32_t completed);

class DailyMissionPresentationPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::Text> BannerText;
  engine::scene::Ref<engine::scene::Text> DescriptionText;
  /// One illustration per mission type, 1 to 6.
  std::array<engine::scene::Ref<engine::scene::GameObject>, 6> TypeRoots;
};

class DailyMissionRewardCollectionPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<InGameRewardsMissionSectionExposer> MissionSectionExposer;
};

class DailyMissionPresentationPopupController final : public Popups::PopupWithBackButtonAbstractController,
                                                      public virtual Common::IObservable<WantToShowDailyMissionPresentationPopup> {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/DailyMissionPresentation", DailyMissionPresentationPopupExposer> exposer;
    std::shared_ptr<Missions::IMissionsV2Configuration> configuration;
    std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missions;
    std::shared_ptr<IMissionsV2Collecting> collecting;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> updates;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowDailyMissionPresentationPopup>>;
  explicit DailyMissionPresentationPopupController(Dependencies deps);
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowDailyMissionPresentationPopup> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Fill(const Missions::RunningMissionV2& mission);
  Dependencies extra;
  engine::rx::Subject<WantToShowDailyMissionPresentationPopup> requests;
};

class DailyMissionRewardCollectionPopupController final
    : public Popups::PopupWithBackButtonAbstractController,
      public virtual Common::IObservable<WantToShowDailyMissionRewardCollectionPopup>,
      public virtual Common::IObservable<Missions::CollectTimedDiscountRewardFromMission> {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  static constexpr double kCollectDelaySeconds = 1;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/DailyMissionRewardCollection", DailyMissionRewardCollectionPopupExposer> exposer;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> updates;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missions;
    std::shared_ptr<IMissionsV2Collecting> collecting;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowDailyMissionRewardCollectionPopup>,
                                            Common::IObservable<Missions::CollectTimedDiscountRewardFromMission>>;
  explicit DailyMissionRewardCollectionPopupController(Dependencies deps);
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowDailyMissionRewardCollectionPopup> observer) override {
    return requests.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Missions::CollectTimedDiscountRewardFromMission> observer) override {
    return discounts.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = false;
  }

 private:
  bool StepWaits() const;
  void Request();
  void Close();
  engine::tasks::Task<> RequestWhenAllowed(engine::tasks::CancellationToken token);
  engine::tasks::Task<> CollectAfterOpening(engine::tasks::CancellationToken token);
  Dependencies extra;
  bool requestPending = false;
  bool open = false;
  engine::rx::Subject<WantToShowDailyMissionRewardCollectionPopup> requests;
  engine::rx::Subject<Missions::CollectTimedDiscountRewardFromMission> discounts;
};

/// The end-of-level menu's view of the mission; its content is the mission view's.
class DailyMissionCurrentStatePopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/DailyMissionCurrentState", DailyMissionRewardCollectionPopupExposer> exposer;
  };
  explicit DailyMissionCurrentStatePopupController(Dependencies deps);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<DailyMissionRewardCollectionPopupExposer> exposer;
};

/// "+N" beside the header's icon when the mission gains.
class MissionIncrementAnimationController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Id<"InGameMenu/IncrementMissionTimeline", engine::scene::PlayableDirector> timeline;
    engine::di::Id<"InGameMenu/IncrementMissionText", engine::scene::Text> text;
    std::shared_ptr<Common::IObservable<Missions::MissionV2Update>> updates;
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missions;
    std::shared_ptr<Proto::IInGameAsyncActionAllowedService> actions;
  };
  explicit MissionIncrementAnimationController(Dependencies deps) : deps(std::move(deps)) {}
  int32_t PreviousStepCompletedCount() const { return previousStepCompletedCount; }

 protected:
  void InitializeController() override;

 private:
  void Display();
  Dependencies deps;
  int32_t previousStepCompletedCount = -1;
};

/// The three popups' requests as the router takes them.
class MissionPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<engine::di::Lazy<Common::IObservable<WantToShowDailyMissionPresentationPopup>>,
                                  engine::di::Lazy<Common::IObservable<WantToShowDailyMissionRewardCollectionPopup>>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  MissionPopupRequests(engine::di::LazyRef<Common::IObservable<WantToShowDailyMissionPresentationPopup>> presentation,
                       engine::di::LazyRef<Common::IObservable<WantToShowDailyMissionRewardCollectionPopup>> collection)
      : presentation(std::move(presentation)), collection(std::move(collection)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  engine::di::LazyRef<Common::IObservable<WantToShowDailyMissionPresentationPopup>> presentation;
  engine::di::LazyRef<Common::IObservable<WantToShowDailyMissionRewardCollectionPopup>> collection;
};

}  // namespace Lettora::Scripts::Runtime::InGame
