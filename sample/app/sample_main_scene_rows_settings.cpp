// The sample's settings rows over the shared settings controllers, each given
// the sample's own button ids and share texts.
#include "sample/app/sample_main_scene_rows.h"

#include <memory>

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/settings/contact_help_share.h"
#include "meta/settings/privacy_policy.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

namespace settings = Lettora::Scripts::Runtime::Settings;
using IButton = Common::Component::Runtime::IButton;

// Besides its own toggle controller, this row binds the SettingsLinks that the factories of
// ContactUs and NativeSharing resolve as required, so those two rows depend on it.
void PrivacyPolicy(Container& c, M installer) {
  const Common::GameSettings& s = installer.settings;
  // The values are matched to the fields of SettingsLinks by position, not by name. Two swapped
  // values of the same type would still compile and send, for example, the support address where
  // the store page belongs.
  c.Bind<settings::SettingsLinks>().FromInstance(std::make_shared<settings::SettingsLinks>(
      settings::SettingsLinks{s.storePageUrl, s.supportEmail, s.privacySiteHost, s.shareLinkHost, s.applicationVersion}));
  // The sample's knob travels further and turns green for a consent, red for a refusal.
  c.Bind<settings::PrivacyToggleLook>().FromInstance(
      std::make_shared<settings::PrivacyToggleLook>(settings::PrivacyToggleLook{30, {0.25f, 0.68f, 0.42f, 1}, {0.9f, 0.28f, 0.3f, 1}}));
  Common::BindingExtensions::BindController<settings::PrivacyPolicyGdprToggleController>(c);
}
void ContactUs(Container& c, M) {
  // The controller is reachable by its own type and by its interfaces, all leading to one
  // instance. The factory is written out because the button has to be looked up by its id.
  c.BindInterfacesAndSelfTo<settings::ContactUsController>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // Resolve is for services the controller cannot do without. TryResolve gives null when
        // nothing is bound, so performance monitoring, the device identity and the button may be
        // missing from a scene and the controller is still built.
        return std::make_shared<settings::ContactUsController>(
            context.Resolve<settings::LocalizationLoaded>(), context.Resolve<::Localization::ILocalizationManager>(),
            context.Resolve<User::IUserAccountAndPreferencesController>(), context.Resolve<Common::Web::IOpenUrlService>(),
            context.Resolve<settings::SettingsLinks>(), context.TryResolve<engine::sdk::IPerformanceMonitoring>(),
            context.TryResolve<engine::sdk::DeviceIdentity>(), context.TryResolve<IButton>("OptionsMenu/ContactUsButton"));
      })
      .AsSingle()
      .NonLazy();
}
void NativeSharing(Container& c, M) {
  // Bound here because the factory below resolves the table as a required service.
  c.Bind<settings::SharingTable>().FromInstance(std::make_shared<settings::SharingTable>(settings::SharingTable{"Omnibase", "pw3nx8d"}));
  c.BindInterfacesAndSelfTo<settings::NativeSharingController>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The share sheet, links and table are required; only the button is optional, and the
        // controller gets null for it when the id is not bound.
        return std::make_shared<settings::NativeSharingController>(
            context.Resolve<settings::LocalizationLoaded>(), context.Resolve<::Localization::ILocalizationManager>(),
            context.Resolve<engine::sdk::IShareSheet>(), context.Resolve<settings::SettingsLinks>(),
            context.TryResolve<IButton>("OptionsMenu/ShareAppButton"), context.Resolve<settings::SharingTable>());
      })
      .AsSingle()
      .NonLazy();
}
void ApplicationVersion(Container& c, M) { Common::BindingExtensions::BindController<settings::ApplicationVersionUIController>(c); }
void WebPrivacyPolicy(Container& c, M) { Common::BindingExtensions::BindController<settings::WebPrivacyPolicyController>(c); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
