#pragma once
/// Test kit of the in-game header and its rewards popup: a small scene with
/// the icon, the home button, the popup and every section's view, the header
/// installer over it, real achievements on the bed's folder, and fakes of the
/// missions, the menus, the queue, the board's gate, the saves and the tips.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/rx/replay_subject.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "game/foreground/tutorial_service_test_kit.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "meta/popups/popup_test_kit.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::InGame::header_test_kit {

/// The running mission, set by the test; each Publish is one update.
class Missions final : public Runtime::Missions::IMissionsV2ProgressionController,
                       public Runtime::InGame::IMissionsV2Collecting,
                       public Common::IObservable<Runtime::Missions::MissionV2Update> {
 public:
  bool ShouldShowMissionPresentation() const override { return presentationDue; }
  void SetMissionPresentationAsShown() override { presentationDue = false; }
  /// Marks the first waiting step collected and publishes it, as the progression does.
  std::optional<Runtime::Missions::MissionV2Step> CollectNextStep() override;
  bool MissionsUnlocked(int32_t) const override { return true; }
  Common::Optional<Runtime::Missions::RunningMissionV2> RunningMission() const override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Runtime::Missions::MissionV2Update> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }
  /// Sets the mission (none: no mission) and sends an update of `type` with it.
  void Publish(std::optional<Runtime::Missions::RunningMissionV2> mission, Runtime::Missions::MissionV2UpdateType type);

  std::optional<Runtime::Missions::RunningMissionV2> running;
  bool presentationDue = true;
  engine::rx::Subject<Runtime::Missions::MissionV2Update> updates;
};

/// A mission of `type` over steps of these counts (each worth 5 coins), `completed` reached, `collected` steps collected.
Runtime::Missions::RunningMissionV2 MissionOf(std::vector<int32_t> steps, int32_t completed, int32_t collected = -1,
                                              Runtime::Missions::MissionV2Type type = Runtime::Missions::MissionV2Type::CollectBonusWords);

/// A button with its wrapper under `parent`, as the scene makes them.
Common::Component::Runtime::ButtonWrapper& AddWrapped(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                      const std::string& name);
/// A timeline of 0.2 s under `parent`, played only when asked (a back button's appear or disappear).
engine::scene::PlayableDirector& AddTimeline(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent);

class BedBackKey;
class Menus;
class Gate;
class Saves;
class Values;
class Quizzes;
class LoadingDone;
class Credits;
class MissionTexts;
class Grids;
class AdsButton;

/// The scene and its container.
class RewardsBed {
 public:
  RewardsBed();
  ~RewardsBed();

  template <class T>
  std::shared_ptr<T> Get() {
    return container->Resolve<T>();
  }
  template <class T>
  T& Object(const std::string& id) {
    return *container->Resolve<T>(id);
  }
  /// The in-game menu open with no popup.
  /// Every popup kind the header's installer asks the router for, in order.
  std::vector<Popups::PopupType>& AskedPopups() { return asked; }
  void InGame();
  void SetPopup(Popups::PopupType kind, ::Popups::PopupTransitionState state);
  /// The popup opened, and its back button appeared.
  void OpenPopup();
  void Advance(double seconds) { bed.Advance(engine::core::Seconds(seconds)); }
  /// Counts `type` to `value` for the achievements.
  void Count(Achievements::AchievementType type, int32_t value) { book->UpdateAchievement(type, value); }
  void PublishSave(int32_t maxLevelIndexCompleted);
  void NewGrid(bool shuffled);
  void EndLoading();
  /// The board's rewarded-ad button shows (true) or hides.
  void ShowAdsButton(bool shown);
  void PressBack();
  void SetQuizzesOffered(bool offered);
  void SetActionAllowed(bool allowed);
  int CoinsCredited() const;
  /// A click as the pointer gives it (refused while the button is not interactable).
  static void Click(Common::Component::Runtime::ButtonWrapper& button);
  bool Active(const std::string& id) { return Object<engine::scene::GameObject>(id).ActiveSelf(); }

  engine::testing::TestBed bed;
  std::shared_ptr<Popups::testkit::StatesQueue> queue = std::make_shared<Popups::testkit::StatesQueue>();
  std::shared_ptr<Missions> missions = std::make_shared<Missions>();
  std::shared_ptr<Foreground::testkit::RecordingTutorialService> tips = std::make_shared<Foreground::testkit::RecordingTutorialService>();
  std::shared_ptr<Animations::test_kit::InstantRewardAnimations> animations = std::make_shared<Animations::test_kit::InstantRewardAnimations>();
  std::shared_ptr<Popups::BackButtonPopupController> closes = std::make_shared<Popups::BackButtonPopupController>();
  std::shared_ptr<BedBackKey> backKey;
  std::shared_ptr<Menus> menus;
  std::shared_ptr<Gate> gate;
  std::shared_ptr<Saves> saves;
  std::shared_ptr<Values> values;
  std::shared_ptr<Quizzes> quizzes;
  std::shared_ptr<LoadingDone> loading;
  std::shared_ptr<Credits> credits;
  std::shared_ptr<MissionTexts> missionTexts;
  std::shared_ptr<Grids> grids;
  std::shared_ptr<AdsButton> adsButton;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<Achievements::AchievementsBook> book;
  std::shared_ptr<engine::di::Container> container;
  std::vector<Popups::PopupType> closeRequests;
  std::vector<Popups::PopupType> asked;
  std::vector<engine::rx::Disposable> requestWatches;
  engine::rx::Disposable closeWatch;
};

}  // namespace Lettora::Scripts::Runtime::InGame::header_test_kit
