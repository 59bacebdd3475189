#pragma once
/// The reminder that the next free spin is ready: scheduled each time the
/// game goes to the background after the period's free spin was taken, for
/// the moment the next one is due, and cancelled when the game starts and
/// each time it comes back, so it only ever fires while the game is away.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "platform/device_services/application_focus.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// The part of the local notifications the daily wheel uses.
class IDailyRewardLocalNotifications {
 public:
  virtual ~IDailyRewardLocalNotifications() = default;
  /// The player allows notifications and the feature is on.
  virtual bool NotificationsEnabled() const = 0;
  virtual void Schedule(int32_t id, double delaySeconds, const std::string& title, const std::string& message) = 0;
  virtual void Cancel(int32_t id) = 0;
};

class DailyRewardNotificationController final : public Common::AbstractController {
 public:
  /// The free-spin reminder's id among the game's local notifications.
  static constexpr int32_t kNotificationId = 7;
  using Focus = Common::IObservable<Common::Application::ApplicationFocus>;
  using Inject = engine::di::Deps<IDailyRewardLocalNotifications, DailyRewardAvailableController, Focus, ::Loading::ILoadingCompletedStream,
                                  ::Localization::ILocalizationManager, engine::core::Clocks>;
  DailyRewardNotificationController(std::shared_ptr<IDailyRewardLocalNotifications> notifications,
                                    std::shared_ptr<DailyRewardAvailableController> available, std::shared_ptr<Focus> focus,
                                    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                    std::shared_ptr<::Localization::ILocalizationManager> localization,
                                    std::shared_ptr<engine::core::Clocks> clocks)
      : notifications(std::move(notifications)),
        available(std::move(available)),
        focus(std::move(focus)),
        loadingCompleted(std::move(loadingCompleted)),
        localization(std::move(localization)),
        clocks(std::move(clocks)) {}

 protected:
  void InitializeController() override;

 private:
  void ScheduleIfSpinTaken();

  std::shared_ptr<IDailyRewardLocalNotifications> notifications;
  std::shared_ptr<DailyRewardAvailableController> available;
  std::shared_ptr<Focus> focus;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<engine::core::Clocks> clocks;
  bool loaded = false;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
