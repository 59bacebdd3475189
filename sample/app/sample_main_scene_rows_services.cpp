/*
 * Registers the main scene's service rows, from ads and configuration to vibration, languages and
 * the tracking popup. The functions hand their bindings to the container through an installer,
 * through a free function that binds directly, or through a binding written out here. They share
 * no state but the container, and a factory lambda given to it runs later, when the container
 * builds that object.
 */
#include "sample/app/sample_main_scene_rows.h"

#include <cstdlib>

#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/silent_stream.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/common/common_installer.h"
#include "platform/config/default_config_values_service.h"
#include "platform/device_services/vibrations.h"
#include "platform/net/date_installer.h"
#include "platform/net/internet_date.h"
#include "platform/net/internet_available_controller.h"
#include "sample/features/ads/sample_ads.h"
#include "sample/root/sample_delegates.h"
#include "sample/root/sample_level_data.h"
#include "sample/services/ab_test/sample_ab_test.h"
#include "sample/services/config_values/sample_config_values.h"
#include "sample/services/debug_panel/debug_panel_feeders.h"
#include "sample/services/localization/sample_languages.h"
#include "sample/services/preferences/sample_user_preferences.h"
#include "sample/services/startup/premium_daily_reward_answer.h"
#include "sample/services/startup/sample_startup_chain.h"
#include "shared/vibrations/vibration_streams.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"
#include "telemetry/update/app_update_installer.h"
#include "ui/widgets/safearea/safe_area.h"
#include "ui/flow/popups/purchased_product.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

using Levels::LevelConfigData;
using Levels::RewardedAdSourceType;

void AdsPackage(Container& c, M) { Ads::InstallAdsPackage(c); }
void AdRules(Container& c, M) { Ads::InstallAdRules(c); }
void LatticeType(Container& c, M) {
  using Delegate = GetLatticeTypeFromLevelConfigData<LevelConfigData>;
  // The factory wraps the delegate in a shared pointer, the form in which the container hands
  // objects out. AsSingle gives every user the same delegate, and NonLazy has it built along with
  // the container instead of at the first request.
  c.Bind<Delegate>().FromMethod([] { return std::make_shared<Delegate>(MakeLatticeTypeDelegate<LevelConfigData>()); }).AsSingle().NonLazy();
}
// The leading :: picks the global DefaultConfig namespace. BuiltInConfig below writes the name
// without it, so lookup starts from the enclosing namespaces; the two spellings are not
// interchangeable.
void DefaultConfigValues(Container& c, M) { c.Install<::DefaultConfig::Runtime::DefaultConfigInstaller>(); }
void CrashReporting(Container& c, M) { c.Install<::Crashlytics::FirebaseCrashlyticsInstaller>(); }
void StartupChain(Container& c, M) {
  c.Install<Startup::PluginInitializationOrderInstaller>();
  // Every step has its own service in this scene (attribution row 7, tagging row 10, consent row 2, the daily
  // reward row 47, the collection row 60); step 15 has a permanent answer.
  c.Install<Startup::PremiumDailyRewardInstaller>();
}
void BuiltInConfig(Container& c, M) { c.Install<DefaultConfig::ConfigInstaller>(); }
void UserPreferences(Container& c, M) { c.Install<Preferences::UserPreferencesInstaller>(); }
void CommonServices(Container& c, M) { c.Install<Common::CommonInstaller>(); }
// Nothing in the game asks the time service yet, so it has no address unless one is set.
void InternetDate(Container& c, M) {
  // getenv gives null when the variable is unset, and a string must not be built from null, hence
  // the fallback below. The variable is read once, when this row runs, so a later change has no
  // effect on the bound settings.
  const char* base = std::getenv("VELMORA_TIME_SERVICE_URL");
  // The settings are registered ahead of DateInstaller, so they are already in the container when
  // it runs.
  c.Bind<Common::Date::Runtime::Streams::InternetTimeSettings>().FromInstance(
      Common::Date::Runtime::Streams::InternetTimeSettings{base ? base : ""});
  c.Install<Common::Date::Runtime::Installers::DateInstaller>();
}
void AppUpdate(Container& c, M) {
  c.Install<Lettora::Scripts::Runtime::Update::AppUpdateInstaller>("com.velmora.sample");
}
void SafeArea(Container& c, M) {
  Common::BindingExtensions::BindController<Common::Component::SafeAreaProviderController>(c);
}
void Haptics(Container& c, M) { c.Install<Common::Vibrations::Runtime::VibrationInstaller>(); }
// A different installer from the one in Haptics despite the same class name: that one lives in
// Common::Vibrations::Runtime, this one in the global Vibrations namespace.
void VibrationRequests(Container& c, M) { c.Install<::Vibrations::VibrationInstaller>(); }
void DebugPanel(Container& c, M) { c.Install<DebugPanel::SampleGameDebugPanelInstaller<float>>(); }
void AbTest(Container& c, M) { c.Install<ABTest::SampleGameABTestInstaller>(); }
void Languages(Container& c, M) { Localization::BindAvailableGameLanguagesService(c); }
void LanguageChange(Container& c, M) { c.Install<Localization::SampleGameLocalizationInstaller>(); }
void TrackingPopup(Container& c, M) { c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>(); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
