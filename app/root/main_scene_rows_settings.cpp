/*
 * Registers the settings features of the main scene, one function per row, each handing its work
 * to that feature's installer. PrivacyPolicy also binds the one SettingsLinks instance, built from
 * root.settings, so it has to run before anything resolves those links.
 */
#include "app/root/main_scene_rows.h"
#include "meta/settings/settings_installers.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void PrivacyPolicy(Container& c, M root) {
  // The first settings row: the build's addresses, for every settings row after it.
  const Common::GameSettings& s = root.settings;
  // The values are matched to SettingsLinks by position, so their order here must follow its
  // declaration.
  c.Bind<Settings::SettingsLinks>().FromInstance(std::make_shared<Settings::SettingsLinks>(
      Settings::SettingsLinks{s.storePageUrl, s.supportEmail, s.privacySiteHost, s.shareLinkHost, s.applicationVersion}));
  c.Install<Settings::PrivacyPolicyInstaller>();
}
void ContactUs(Container& c, M) { c.Install<Settings::ContactUsInstaller>(); }
void NativeSharing(Container& c, M) { c.Install<Settings::NativeSharingInstaller>(); }
void RateApplication(Container& c, M) { c.Install<Settings::RateApplicationInstaller>(); }
void ApplicationVersion(Container& c, M) { c.Install<Settings::ApplicationVersionInstaller>(); }
void WebPrivacyPolicy(Container& c, M) { c.Install<Settings::WebPrivacyPolicyInstaller>(); }
void FAQ(Container& c, M) { c.Install<Settings::FAQInstaller>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
