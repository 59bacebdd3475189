#include "app/root/main_scene_rows.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/levels/level_config_data.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "monetisation/consent/gdpr.h"
#include "monetisation/consent/tracking_authorization.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void Gdpr(Container& c, M) { c.Install<Gdpr::GdprInstaller>(); }
void SafeArea(Container& c, M) {
  Common::BindingExtensions::BindController<Common::Component::SafeAreaProviderController>(c);
  c.BindInterfacesTo<Common::Component::NoBannerVisibilityStream>().AsSingle();
}
void PopupQueue(Container& c, M) { c.Install<Popups::VelmoraPopupInstaller<float, Levels::LevelConfigData>>(); }
void TrackingPrePopup(Container& c, M) { c.Install<Common::iOSATTPopup::Runtime::iOSATTPrePopupInstaller>(); }
void TrackingPopup(Container& c, M) { c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
