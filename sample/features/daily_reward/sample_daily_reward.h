#pragma once
/// The sample's daily reward: a box drawn by weight from the configured table,
/// offered once the player has completed enough levels and again a configured
/// number of hours after the last collection.
///
/// | step                         | what happens                                                    |
/// |------------------------------|-----------------------------------------------------------------|
/// | start-up step                | the six values and the table are read; the answer is replayed   |
/// | status                       | on when the feature is on and the highest level index reaches   |
/// |                              | "daily_bonus_min_level_to_show", re-read at each saved result   |
/// | check (status on, consumed,  | last collection + hours reached: the day's rewards drawn in     |
/// | or the timer)                | weighted order; else a timer to the next box (1 s after it)     |
/// | popup Opened                 | the first reward granted at once, its text shown on the box     |
/// | box tapped, then OK          | the box opens, OK ends the visit: counted, the popup closes     |
///
/// The last collection is kept in local time under "DailyReward_LastConsumedDateTime"
/// as "MM/dd/yyyy HH:mm:ss"; a missing or unreadable date is 01/01/0001 00:00:00,
/// so the box is available at once. The visits are counted under "DailyReward_ConsumedCount".
///
/// Once the first box is open, a rewarded video (placement DailyReward)
/// opens a second one, the list's next entry, granted as it shows and ended
/// at its tap; a video that fails or is skipped closes the popup without
/// ending the visit. The reminder (id 7) is set each time the game loses the
/// focus while notifications are on, "TimeInterval" hours later, and
/// withdrawn when loading ends and each time the focus comes back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "engine/sdk/application_focus.h"
#include "meta/daily_reward/daily_reward_signals.h"
#include "platform/device_services/neighbour_contracts.h"
#include "sample/root/sample_level_data.h"
#include "shared/ads/ad_contracts.h"
#include "telemetry/notifications/local_notifications.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/menus/popup_requests.h"
#include "sample/menus/popup_type.h"
#include "shared/saves/user_save_data.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::DailyReward {

namespace lib = Lettora::Scripts::Runtime::DailyReward;
using Reward = ::Rewardables::RewardablePtr;
using IButton = Common::Component::Runtime::IButton;
using SamplePopups = ::Popups::IPopupController<Popups::Entities::PopupType>;

struct RewardAndWeight {
  int32_t Weight = 0;
  ::Rewardables::RewardablePtr Reward;
};

struct DailyRewardConfiguration {
  bool FeatureAvailable = false;
  double TimeInterval = 24;
  bool DisplayAutomaticallyPopup = false;
  bool SendNotificationAvailable = false;
  std::vector<RewardAndWeight> RewardsAndWeights;
  int32_t AvailableFromLevel = 0;
};

struct RewardAvailabilityUpdate {
  std::optional<std::vector<Reward>> Rewards;
  bool Available = false;
  engine::core::DateTime NextDateRewardAvailable;
  bool operator==(const RewardAvailabilityUpdate&) const = default;
};

struct DailyRewardPlayerPrefKeys {
  static constexpr const char* LastConsumedDailyRewardTimePlayerPrefKey = "DailyReward_LastConsumedDateTime";
  static constexpr const char* DailyRewardConsumedCountPrefKey = "DailyReward_ConsumedCount";
};

/// "MM/dd/yyyy HH:mm:ss", and back; an unreadable text is 01/01/0001 00:00:00.
std::string FormatInvariant(const engine::core::DateTime& date);
engine::core::DateTime ParseInvariant(const std::string& text);
/// The rewards in the order of one draw: each taken by weight among those left.
std::vector<Reward> DrawOrder(const std::vector<RewardAndWeight>& table, engine::core::IRandom& random);

class DailyRewardConfigurationController final : public Common::AbstractController,
                                                 public virtual Common::IObservable<::Startup::DailyRewardInitializedInfo> {
 public:
  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<Common::IObservable<::Startup::WantToInitializeDailyRewardInfo>> requests;
    std::shared_ptr<Currencies::ICurrentValues> balances;
    engine::di::Optional<::Rewardables::IRewardablesController> registry;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Startup::DailyRewardInitializedInfo>>;
  explicit DailyRewardConfigurationController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const DailyRewardConfiguration>>& Configuration() const {
    return configuration;
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::DailyRewardInitializedInfo> observer) override {
    return answers.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Read();
  Common::Optional<Reward> Build(int32_t type, const std::string& json);
  Dependencies deps;
  engine::rx::ReactiveProperty<std::shared_ptr<const DailyRewardConfiguration>> configuration{nullptr};
  engine::rx::ReplaySubject<::Startup::DailyRewardInitializedInfo> answers;
};

class DailyRewardStatusController final : public Common::AbstractController {
 public:
  using Saves = ::User::ILastUserSaveDataStream<float>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using Inject = engine::di::Deps<DailyRewardConfigurationController, engine::di::Optional<Save>, engine::di::Optional<Saves>>;
  DailyRewardStatusController(std::shared_ptr<DailyRewardConfigurationController> configuration, std::shared_ptr<Save> save,
                              std::shared_ptr<Saves> saves)
      : configuration(std::move(configuration)), save(std::move(save)), saves(std::move(saves)) {}
  const engine::rx::IReadOnlyReactiveProperty<bool>& FeatureAvailable() const { return featureAvailable; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& Available() const { return available; }

 protected:
  void InitializeController() override;

 private:
  void Recompute();
  std::shared_ptr<DailyRewardConfigurationController> configuration;
  std::shared_ptr<Save> save;
  std::shared_ptr<Saves> saves;
  bool started = false;
  engine::rx::ReactiveProperty<bool> featureAvailable{false};
  engine::rx::ReactiveProperty<bool> available{false};
};

/// The reward each box grants, and the visit's end: the popup's, heard by the availability and the count.
class DailyRewardConsumption final : public lib::ISingleDailyRewardConsumedStream, public lib::IEveryDailyRewardConsumedStream {
 public:
  using Interfaces = engine::di::Interfaces<lib::ISingleDailyRewardConsumedStream, lib::IEveryDailyRewardConsumedStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Reward> observer) override {
    return rewards.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<lib::EveryDailyRewardConsumedSignal> observer) override {
    return ends.SubscribeObserver(std::move(observer));
  }
  void Granted(const Reward& reward) { rewards.OnNext(reward); }
  void Ended() { ends.OnNext({}); }

 private:
  engine::rx::Subject<Reward> rewards;
  engine::rx::Subject<lib::EveryDailyRewardConsumedSignal> ends;
};

class DailyRewardAvailableController final : public Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<DailyRewardConfigurationController> configuration;
    std::shared_ptr<DailyRewardStatusController> status;
    std::shared_ptr<DailyRewardConsumption> consumption;
    engine::di::Optional<engine::core::IRandom> random;
  };
  explicit DailyRewardAvailableController(Dependencies deps) : deps(std::move(deps)) {}
  const engine::rx::IReadOnlyReactiveProperty<RewardAvailabilityUpdate>& AvailabilityUpdate() const { return availability; }
  void CheckAvailability();

 protected:
  void InitializeController() override;

 private:
  engine::core::DateTime Now() const;
  Dependencies deps;
  engine::rx::SerialDisposable timer;
  engine::rx::ReactiveProperty<RewardAvailabilityUpdate> availability{RewardAvailabilityUpdate{}};
};

class SaveDailyRewardCountController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences, lib::IEveryDailyRewardConsumedStream>;
  SaveDailyRewardCountController(std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<lib::IEveryDailyRewardConsumedStream> ends)
      : preferences(std::move(preferences)), ends(std::move(ends)) {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& Count() const { return count; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<lib::IEveryDailyRewardConsumedStream> ends;
  engine::rx::ReactiveProperty<int32_t> count{0};
};

/// The popup's view: the box, its reward text once opened, and OK.
class DailyRewardPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Button> BoxButton;
  engine::scene::Ref<engine::scene::Text> BoxText;
  engine::scene::Ref<engine::scene::Text> RewardDescriptionText;
  engine::scene::Ref<engine::scene::Button> OkButton;
  /// Another box for a rewarded video, offered with OK after the first box.
  engine::scene::Ref<engine::scene::Button> AdButton;
  engine::scene::Ref<engine::scene::Text> AdDescriptionText;
};

/// The box of the day: granted as it is shown, opened by a tap, collected by OK.
class DailyRewardPopupController final : public Common::AbstractController {
 public:
  enum class State { None, BoxShown, Opened, WaitingForVideo, Collected };
  using Rewarded = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
  using Player = AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Levels::RewardedAdSourceType>;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"Popup/DailyReward", DailyRewardPopupExposer>> view;
    std::shared_ptr<DailyRewardAvailableController> availability;
    std::shared_ptr<DailyRewardConsumption> consumption;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<Currencies::ICurrentValues> balances;
    engine::di::Lazy<SamplePopups> popups;
    engine::di::Optional<::Rewardables::IRewardablesController> registry;
    engine::di::Optional<Rewarded> rewarded;
    engine::di::Optional<Player> player;
  };
  explicit DailyRewardPopupController(Dependencies deps) : deps(std::move(deps)) {}
  State CurrentState() const { return state; }
  /// The box shown in this opening: 0 the free one, 1 the one after a video.
  int32_t RewardIndex() const { return rewardIndex; }
  /// "250 Diamonds": the amount (1 for a reward without one) and the reward's name.
  std::string Describe(const Reward& reward) const;

 protected:
  void InitializeController() override;

 private:
  void Show();
  void NextBox();
  void ButtonsShown(bool shown);
  Dependencies deps;
  std::vector<Reward> newRewards;
  std::vector<Reward> rewards;
  Reward current;
  int32_t rewardIndex = -1;
  State state = State::None;
};

/// The popup's requests: by itself on the home screen when the box is there, and from the home button.
class WantToShowDailyRewardPopupStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                               public Popups::Requests::IWantToShowDailyRewardPopupStream {
 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<DailyRewardConfigurationController> configuration;
    std::shared_ptr<DailyRewardAvailableController> availability;
    std::shared_ptr<Common::IObservable<::Startup::DailyRewardInitializedInfo>> initialized;
    engine::di::Optional<engine::di::Id<"SplashMenu/OpenDailyRewardButton", IButton>> button;
    engine::di::Lazy<SamplePopups> popups;
  };
  using Interfaces = engine::di::Interfaces<Popups::Requests::IWantToShowDailyRewardPopupStream>;
  explicit WantToShowDailyRewardPopupStream(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  Dependencies deps;
};

/// Closes the popup at the visit's end, and when the video for a second box fails or is skipped.
class WantToHideDailyRewardPopupStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                               public Popups::Requests::IWantToHideDailyRewardPopupStream {
 public:
  using Rewarded = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
  using Inject = engine::di::Deps<lib::IEveryDailyRewardConsumedStream, engine::di::Optional<Rewarded>>;
  using Interfaces = engine::di::Interfaces<Popups::Requests::IWantToHideDailyRewardPopupStream>;
  WantToHideDailyRewardPopupStream(std::shared_ptr<lib::IEveryDailyRewardConsumedStream> ends, std::shared_ptr<Rewarded> rewarded)
      : ends(std::move(ends)), rewarded(std::move(rewarded)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<lib::IEveryDailyRewardConsumedStream> ends;
  std::shared_ptr<Rewarded> rewarded;
};

/// The daily reward's reminder (id 7): set at each loss of focus after loading while notifications are on,
/// withdrawn at the end of loading and at each return of focus, so at most one is pending.
class DailyRewardNotificationController final : public Common::AbstractController {
 public:
  static constexpr int kNotificationId = 7;
  struct Dependencies {
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
    std::shared_ptr<DailyRewardConfigurationController> configuration;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    engine::di::Optional<::Common::Notifications::ILocalNotificationsService> notifications;
    engine::di::Optional<::Common::Notifications::INotificationsController> status;
  };
  explicit DailyRewardNotificationController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  void Schedule();
  void Cancel();
  Dependencies deps;
  bool loaded = false;
};

/// The home screen's button: shown while the feature is reached, "Open!" while
/// the box is there, else the time left, written once a second.
class DailyRewardSplashButtonController final : public Common::AbstractController {
 public:
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"SplashMenu/OpenDailyRewardButton", engine::scene::Button>> button;
    engine::di::Optional<engine::di::Id<"SplashMenu/OpenDailyRewardButton/RemainingTimeText", engine::scene::Text>> text;
    std::shared_ptr<DailyRewardStatusController> status;
    std::shared_ptr<DailyRewardAvailableController> availability;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  explicit DailyRewardSplashButtonController(Dependencies deps) : deps(std::move(deps)) {}
  /// The countdown's text of a number of seconds left.
  static std::string RemainingText(::Localization::ILocalizationManager& texts, double seconds);

 protected:
  void InitializeController() override;

 private:
  void Refresh(const RewardAvailabilityUpdate& update);
  void Write();
  Dependencies deps;
  double remaining = 0;
  engine::rx::SerialDisposable following, countdown;
};

class GameDailyRewardInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::DailyReward
