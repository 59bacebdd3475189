#include "app/root/game_boot.h"

#include "app/root/ingame_leaderboard_button_scene.h"
#include "app/root/leaderboard_menu_binding.h"
#include "app/root/main_scene_installer.h"
#include "app/scene_description/main_scene.h"
#include "app/stand_ins/main_scene_stand_ins.h"
#include "boot/game_run.h"
#include "debug/debug_options.h"
#include "debug/panel/debug_panel_view.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/startup_watchdog.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/device_services/desktop_haptics.h"
#include "platform/localisation/localization_installer.h"
#include "telemetry/analytics/analytics_installer.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Lettora::Scripts::Runtime::Root {

namespace {

/// The installers the main scene carries besides its composition root, in
/// their order: the localisation (after row 62's change handler, so it keeps
/// that one), the analytics client and the leaderboard menu.
void InstallSceneAttachedInstallers(engine::di::Container& container) {
  container.Install<::Localization::LocalizationInstallerFromFile>();
  container.Install<Analytics::AnalyticsInstaller>();
  InstallLeaderboardMenu(container);
}

/// Besides them, in a run with the debug panel: the panel's options, after
/// every row so that its rebindings of the board's play values and of the
/// game services' user id hold.
void InstallSceneAttachedInstallersWithDebugPanel(engine::di::Container& container) {
  InstallSceneAttachedInstallers(container);
  DebugPanel::InstallDebugPanelOptions(container);
}

}  // namespace

namespace {

Boot::Game MakeShippedGame(bool debugPanel) {
  return Boot::Game{
      .name = "velmora",
      .settingsFile = Common::GameSettingsReader::kFileName,
      .settingsFromEnvironment = true,
      .assets = {},
      // The haptics outlive the scenes, as a device's would.
      .applicationServices = [](engine::di::Container& c) {
        c.BindInterfacesAndSelfTo<Common::Vibrations::Runtime::DesktopHaptics>().AsSingle();
      },
      .loadingScene = [](engine::di::Container& c) {
        Common::BindingExtensions::BindController<Startup::LoadingTimelineWatchdog>(c);
      },
      .mainScene = [debugPanel](const BootOptions& options) {
        auto showHide = Kiv::AnimatorTools::RequireAnimatorController(*options.assets, Kiv::AnimatorTools::ShowHideAsset);
        return Boot::TableScene(
            std::make_shared<const MainSceneInstaller>(options.settings, Configuration::ShippedCategoryColors(),
                                                       Configuration::ShippedShopIcons(), debugPanel),
            [showHide, debugPanel](engine::scene::SceneBuilder& b) {
              SceneDescription::BuildMainScene(b, showHide);
              BuildInGameLeaderboardButton(b);
              if (debugPanel) Brovik::DebugPanel::BuildDebugPanel(b);
            },
            debugPanel ? &InstallSceneAttachedInstallersWithDebugPanel : &InstallSceneAttachedInstallers);
      },
      .level = [](engine::di::Container& c) {
        auto board = c.TryResolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
        return board && !board->Grid().chars.empty() && !board->Play().loadingNextLevel ? board->Level().currentLevel : 0;
      },
      .headlessConsent = &Boot::HeadlessConsentFor<Popups::PopupType>,
  };
}

}  // namespace

const Boot::Game& ShippedGame(bool debugPanel) {
  static const Boot::Game game = MakeShippedGame(false);
  static const Boot::Game withDebugPanel = MakeShippedGame(true);
  return debugPanel ? withDebugPanel : game;
}

}  // namespace Lettora::Scripts::Runtime::Root
