#pragma once
/// The leaderboard's two reminders: notification 9 when the next period
/// starts, 10 when the period the player last scored in ends. The moments are
/// kept in preferences while the game runs (round-trip text, universal time)
/// and handed to the local notifications when the game loses the focus, if
/// the player allows notifications; both are withdrawn when loading completes
/// and each time the focus comes back. A failed or empty season answer keeps
/// the stored moment.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/sdk/application_focus.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/localisation/localization_manager.h"
#include "services/leaderboards/leaderboard_menu_server.h"
#include "services/leaderboards/leaderboard_score_signals.h"
#include "telemetry/notifications/local_notifications.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class LeaderboardNotificationController final : public Common::AbstractController {
 public:
  static constexpr std::string_view kPeriodStartKey = "Leaderboard_PeriodStart_NotificationTime";
  static constexpr std::string_view kPeriodResultKey = "Leaderboard_PeriodResult_NotificationTime";
  static constexpr int kPeriodStartId = 9;
  static constexpr int kPeriodResultId = 10;

  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ILeaderboardScoreIncreasedStream> scoreIncreased;
    std::shared_ptr<ILeaderboardMenuServer> server;
    std::shared_ptr<::Common::Notifications::ILocalNotificationsService> notifications;
    std::shared_ptr<::Common::Notifications::INotificationsController> notificationsStatus;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
  };
  using Interfaces = engine::di::Interfaces<LeaderboardNotificationController>;
  explicit LeaderboardNotificationController(Dependencies deps) : d(std::move(deps)) {}

  /// The stored moment in universal time; the smallest date when absent or unreadable.
  engine::core::DateTime Read(std::string_view key) const;
  void Write(std::string_view key, const engine::core::DateTime& moment);
  engine::tasks::Task<std::optional<engine::core::DateTime>> GetNextPeriodStart(engine::tasks::CancellationToken token);
  engine::tasks::Task<std::optional<engine::core::DateTime>> GetCurrentPeriodEnd(engine::tasks::CancellationToken token);
  void Schedule();
  void Cancel();

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> RecordPeriodStart(engine::tasks::CancellationToken token);
  engine::tasks::Task<> RecordPeriodResult(engine::tasks::CancellationToken token);
  void SendIfAhead(int id, std::string_view key, const char* titleKey, const char* messageKey);

  Dependencies d;
  bool loaded = false;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
