// The level headers name the save data by an unqualified User::, so they come before any header that opens
// the shipped game's own User namespace.
#include "sample/menus/burger_menu.h"
#include "sample/menus/gdpr_consent.h"
#include "ui/navigation_bar/navigation_menu_installer.h"
#include "sample/menus/popup_installer.h"
#include "sample/menus/rating_installer.h"
#include "sample/menus/tracking_prepopup.h"

#include "engine/sdk/performance_monitoring.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/internet_available_controller.h"
#include "sample/app/sample_main_scene_rows.h"
#include "sample/root/sample_level_data.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void Gdpr(Container& c, M) { c.Install<SampleGame::Scripts::Gdpr::GdprInstaller>(); }
void NavigationBar(Container& c, M) { c.Install<::Common::NavigationMenu::NavigationMenuInstaller>(); }
void Popups(Container& c, M) {
  c.Install<SampleGame::Scripts::Popups::SampleGamePopupInstaller<float, Levels::LevelConfigData>>();
}
void Rating(Container& c, M) { c.Install<RateApplication::RateApplicationInstaller>(); }
void BurgerMenu(Container& c, M) { c.Install<BurgerMenu::BurgerMenuInstaller>(); }
void TrackingPrePopup(Container& c, M) { c.Install<SampleGame::Scripts::iOSATTPopup::iOSATTPrePopupInstaller>(); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
