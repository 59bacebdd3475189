#pragma once
/// The home screen's leaderboard button: its look (lock, no-network picture,
/// the running period's countdown; the result marker is the leaderboard's
/// status controller's), whether a press shows
/// the leaderboard's presentation popup, and the tip that points at the
/// button once per period when a period result waits to be seen.
///
/// | state                       | lock | picture    | countdown       |
/// |-----------------------------|------|------------|-----------------|
/// | not eligible                | on   | unchanged  | off             |
/// | eligible, offline           | off  | no network | off             |
/// | eligible, no active season  | off  | normal     | off             |
/// | eligible, current period    | off  | normal     | to period's end |
///
/// The tip's preference "Leaderboard_Result_Tutorial_Last_Season_ID" holds,
/// despite its name, the instant (round-trip text, universal time) until which
/// the tip counts as shown; it is written before the tip shows, so a tip cut
/// short still counts for its period.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "game/foreground/tutorial_service.h"
#include "game/home/splash_menu_button_looks.h"
#include "game/home/splash_menu_button_services.h"
#include "game/home/splash_screen_exposers.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "platform/net/network_reachability.h"
#include "services/facade/client_bundle_contracts.h"
#include "services/facade/season_contracts.h"
#include "services/leaderboards/leaderboard_eligibility.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

/// The leaderboard is open to the player and its menu is built.
bool LeaderboardOpen(const Leaderboard::ILeaderboardEligibilityService& eligibility,
                     const std::shared_ptr<SplashMenuBuiltMenus>& builtMenus);

class SplashMenuLeaderboardPresentationService final : public ISplashMenuLeaderboardPresentationService {
 public:
  struct Dependencies {
    std::shared_ptr<Leaderboard::ILeaderboardEligibilityService> eligibility;
    engine::di::Optional<SplashMenuBuiltMenus> builtMenus;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardPresentationService>;
  explicit SplashMenuLeaderboardPresentationService(Dependencies deps) : deps(std::move(deps)) {}
  bool ShouldShowPresentationPopup() const override { return !LeaderboardOpen(*deps.eligibility, deps.builtMenus); }

 private:
  Dependencies deps;
};

class SplashMenuLeaderboardResultTutorialService final : public ISplashMenuLeaderboardResultTutorialService {
 public:
  static constexpr std::string_view kShownUntilKey = "Leaderboard_Result_Tutorial_Last_Season_ID";
  struct Dependencies {
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboards;
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Foreground::ITutorialService> tutorialService;
    engine::di::Id<"SplashMenu/LeaderboardImage", SplashScreenLeaderboardButtonExposer> button;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardResultTutorialService>;

  explicit SplashMenuLeaderboardResultTutorialService(Dependencies deps) : deps(std::move(deps)) {}
  void UpdateTutorialStatus(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BoolOrException> ShouldShowTutorial(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<ExceptionResult> ShowTutorial(engine::tasks::CancellationToken token) override;
  /// Now is before the stored instant.
  bool TutorialShown() const;
  /// The stored instant in universal time; the smallest date when absent or unreadable.
  engine::core::DateTime LastDateTime() const;
  void LastDateTime(const engine::core::DateTime& until);

 private:
  engine::tasks::Task<> ComputeStatus(engine::tasks::CancellationToken token);

  Dependencies deps;
  std::optional<BoolOrException> tutorialStatus;
};

class SplashMenuLeaderboardButtonService final : public ISplashMenuLeaderboardButtonService {
 public:
  struct Dependencies {
    std::shared_ptr<Leaderboard::ILeaderboardEligibilityService> eligibility;
    std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboards;
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons;
    std::shared_ptr<Common::Web::INetworkReachability> reachability;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTexts;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<SplashMenuLeaderboardResultTutorialService> resultTutorial;
    engine::di::Id<"SplashMenu/RankingsLockIcon", engine::scene::GameObject> lockIcon;
    engine::di::Id<"SplashMenu/Rankings/RemainingTimer/Root", engine::scene::GameObject> timerRoot;
    engine::di::Id<"SplashMenu/Rankings/RemainingTimer/Text", engine::scene::Text> timerText;
    engine::di::Id<"SplashMenu/LeaderboardImage", SplashScreenLeaderboardButtonExposer> button;
    engine::di::Optional<SplashMenuBuiltMenus> builtMenus;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardButtonService>;

  explicit SplashMenuLeaderboardButtonService(Dependencies deps) : deps(std::move(deps)) {}
  ~SplashMenuLeaderboardButtonService() override { ReleaseText(); }
  engine::tasks::Task<> Refresh(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> UpdateIconsAsync(engine::tasks::CancellationToken token);
  engine::tasks::Task<> HandleIconAsync(engine::tasks::CancellationToken token);
  /// Shows the countdown to `endDate` (local time), or hides it without one.
  void SetRemainingTimer(std::optional<engine::core::DateTime> endDate);
  void StopTimer() { SetRemainingTimer(std::nullopt); }
  void ReleaseText();

 private:
  bool Open() const { return LeaderboardOpen(*deps.eligibility, deps.builtMenus); }

  Dependencies deps;
  std::optional<::Localization::RemainingTimeTextEntity> lastText;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
