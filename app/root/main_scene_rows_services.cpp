/*
 * Registers the services that the rest of the scene leans on: configuration values, ads, crash
 * reports, notifications, sound, themes, languages, collections and the profile menu. Most rows
 * pass straight to an installer or bind a few controllers. Where an object needs others to be
 * made, a FromMethod factory resolves them when it runs, so the row may name services that a
 * different row binds. A few rows instead take values from the scene root or choose between
 * bindings while they run, and those choices are fixed from then on.
 */
#include "shared/config_values/default_config_values_service.h"
#include "app/root/local_config_values.h"
#include "app/root/board_sounds.h"
#include "app/root/theme_popup_routing.h"
#include "app/root/main_scene_rows.h"
#include "app/stand_ins/main_scene_stand_ins.h"
#include "app/stand_ins/stand_ins_installer.h"
#include "debug/debug_options.h"
#include "debug/panel/debug_feeders.h"
#include "shared/startup/plugin_initialization_order.h"
#include "shared/startup/startup_stand_ins.h"
#include "board/ads_button/ads_button_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/controllers/validation.h"
#include "game/help/help_popup.h"
#include "game/ingame/menus_gray_background.h"
#include "game/ingame/options_menu_controller.h"
#include "game/levels/end/end_game_signals.h"
#include "shared/levels/level_config_data.h"
#include "meta/collections/collections_loading.h"
#include "meta/collections/image_collection.h"
#include "meta/languages/game_language_tutorial.h"
#include "meta/profile/profile_menu_installer.h"
#include "app/root/profile_menu_requests.h"
#include "meta/languages/game_languages.h"
#include "meta/languages/languages_panel.h"
#include "meta/languages/options_picto.h"
#include "meta/preferences/user_preferences.h"
#include "monetisation/ads/ad_ceiling_service.h"
#include "monetisation/ads/ad_click_interceptor.h"
#include "monetisation/ads/ads_wrapper.h"
#include "monetisation/ads/banner_controller.h"
#include "monetisation/ads/come_back_interstitial.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "monetisation/ads/rewarded_requests.h"
#include "app/root/ad_pacing_facts.h"
#include "engine/io/data_paths.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/ad_mediation.h"
#include "platform/common/common_installer.h"
#include "platform/config/default_config_values_service.h"
#include "platform/device_services/audio_exposer.h"
#include "platform/device_services/vibrations.h"
#include "platform/sound/sfx_controller.h"
#include "meta/themes/theme_list.h"
#include "meta/themes/themes_installer.h"
#include "ui/lists/infinite/infinite_list_installer.h"
#include "shared/vibrations/vibration_streams.h"
#include "engine/sdk/audio_mixer.h"
#include "telemetry/ab_testing/ab_testing_controller.h"
#include "telemetry/analytics/event_logger.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"
#include "telemetry/notifications/notifications_installer.h"
#include "telemetry/notifications/reminders/game_notifications.h"
#include "telemetry/update/app_update_installer.h"
#include "ui/flow/transitions/menu_streams.h"
#include "engine/scene/canvas.h"
#include "engine/scene/text.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

using Configuration::AllCategoryConfigurationScript;
using Configuration::ShopProductButtonConfigurationScript;
using Levels::LevelConfigData;

// Binds only the file service's secrets, taken from the root's settings. The rest of
// CommonInstaller is installed by the CommonServices row, so both rows are needed.
void KeyAndVector(Container& c, M root) { Common::CommonInstaller::BindFileServiceSecrets(c, root.settings); }
void CategoryColors(Container& c, M root) {
  // The container gets its own object made from the root's value, not a pointer to the root's
  // field. A later change to that field would not reach the code that resolves this type.
  c.Bind<AllCategoryConfigurationScript>().FromInstance(
      std::make_shared<AllCategoryConfigurationScript>(root.allCategoryConfigurationScript));
}
void ShopIcons(Container& c, M root) {
  // Made the same way as the category colours: an own object, fixed when the row runs.
  c.Bind<ShopProductButtonConfigurationScript>().FromInstance(
      std::make_shared<ShopProductButtonConfigurationScript>(root.shopProductButtonConfigurationScript));
}
void AdsPackage(Container& c, M) {
  // The interstitials asked for outside a change of menu: the come-back one, and the idle one on the same stream.
  Common::BindingExtensions::BindController<Ads::IdleInterstitialController>(c);
  // Bound alongside the idle controller because both issue requests on the one stream for
  // interstitials outside menu changes.
  Common::BindingExtensions::BindController<Ads::ComeBackInterstitialController>(c);
  c.Install<StandIns::StandInsInstaller>();
  // The desktop build's ad network is the test one; a data file in the game's folder sets its modes.
  c.Bind<engine::sdk::IAdMediation>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<engine::sdk::IAdMediation> {
        // A reference to the scheduler's loop. The pointer returned by Resolve is gone after this
        // statement, so the loop depends on the scheduler being held elsewhere for as long as the
        // ad network uses it.
        auto& loop = context.Resolve<engine::rx::MainThreadScheduler>()->Loop();
        const auto paths = context.Resolve<engine::io::DataPaths>();
        // The settings are loaded once, when the network is first made, so an edit to the data
        // file takes effect only when a new network is built. The folder comes from the resolved
        // DataPaths, which must therefore be bound.
        return std::make_shared<engine::sdk::TestAdNetwork>(
            loop, engine::sdk::LoadTestAdSettings(paths->persistentDataPath / engine::sdk::kTestAdSettingsFile));
      })
      .AsSingle();
  // The wrapper and the ceiling service are bound in the same row as the IAdMediation they sit
  // beside, so replacing the network means changing only the factory above.
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::AdsWrapper>(c);
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::ApplovinCeilingOptimizationService>(c);
}
// Must run before the SafeArea row, which looks for a banner stream at that moment and binds one
// that shows no banner if it finds none.
void AdRules(Container& c, M) {
  Common::BindingExtensions::BindController<AdPacingFacts>(c);
  Common::BindingExtensions::BindController<Ads::InterstitialAllowedController>(c);
  // Its banner stream is the safe area's (row 31): the menus keep the banner's room while it is on screen.
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::BannerController>(c);
  Common::BindingExtensions::BindController<AdsPackageToTemplateWrapper::AdClickInterceptorController>(c);
  // One template turns two different signals into rewarded-ad requests; the second argument
  // records where the request came from. This one covers the board's ad button, the next the
  // doubling of stars at the end of a level. A third source would need its own binding here.
  // NonLazy asks for them to be built up front, without waiting for other code to resolve them.
  c.BindInterfacesTo<Ads::RewardedRequestsOf<Proto::WantToShowInGameAd, Ads::RewardedAdSourceType::InGameAd>>()
      .AsSingle()
      .NonLazy();
  c.BindInterfacesTo<Ads::RewardedRequestsOf<EndGame::WantToShowRewardedDoubleEndGameStarsSignal,
                                             Ads::RewardedAdSourceType::EndGame>>()
      .AsSingle()
      .NonLazy();
}
void LatticeType(Container& c, M) {
  using Delegate = Configuration::GetLatticeTypeFromLevelConfigData<LevelConfigData>;
  // The factory takes no context because the delegate is made without anything from the container.
  c.Bind<Delegate>().FromMethod([] { return std::make_shared<Delegate>(Configuration::MakeLatticeTypeDelegate<LevelConfigData>()); })
      .AsSingle()
      .NonLazy();
}
void DefaultConfigValues(Container& c, M) { c.Install<::DefaultConfig::Runtime::DefaultConfigInstaller>(); }
void CrashReporting(Container& c, M) { c.Install<Crashlytics::FirebaseCrashlyticsInstaller>(); }
void AppUpdate(Container& c, M) { c.Install<Update::AppUpdateInstaller>(); }

void LocalNotifications(Container& c, M) {
  // The reasons for asking are a type argument, so the general notification code works with the
  // game's own set without including it.
  c.Install<::Common::Notifications::NotificationsInstaller<Notifications::AskForNotificationsReasons>>();
}

void ReminderNotifications(Container& c, M) { c.Install<Notifications::GameNotificationsInstaller>(); }
// The first installer sets up the chain and the second fills in for steps that have no service
// yet. Its two flags are passed as false because the themes answer those steps themselves.
void StartupChain(Container& c, M) {
  c.Install<Startup::PluginInitializationOrderInstaller>();
  // Answerers of the start-up steps whose services are not built yet.
  // Steps 18 and 19 are the themes' own (row 55).
  Startup::StartupStandInsInstaller(false, false).InstallBindings(c);
}
// The built-in values, with their local form in the data folder over them.
void BuiltInConfig(Container& c, M) { c.BindInterfacesTo<LocalConfigValues>().AsSingle().NonLazy(); }
void CommonServices(Container& c, M) { c.Install<Common::CommonInstaller>(); }
void DebugPanelFeeders(Container& c, M m) {
  // Read once, while the row runs, so changing the flag afterwards has no effect. Exactly one
  // branch binds its side: the feeders with the panel, or the bindings that represent its absence.
  if (m.debugPanel) {
    DebugPanel::InstallDebugPanelFeeders(c);
  } else {
    Brovik::DebugPanel::BindDebugPanelAbsent(c);
  }
}
void AbTest(Container& c, M) { c.Install<ABTesting::LettoraABTestInstaller>(); }
void LanguageChange(Container& c, M) { c.Install<Localization::LettoraLocalizationInstaller>(); }
void LanguageTutorial(Container& c, M) {
  Common::BindingExtensions::BindController<Localization::GameLanguageTutorialController>(c);
}
void OptionsMenu(Container& c, M) {
  Common::BindingExtensions::BindController<InGame::OptionsMenuController>(c);
  // Visibility has a controller of its own, so showing or hiding the options menu is bound
  // separately from the actions inside it.
  Common::BindingExtensions::BindController<InGame::OptionsMenuVisibilityController>(c);
  // The options' badge on the burger menu, raised by the language tutorial.
  Common::BindingExtensions::BindController<Localization::OptionPictoController>(c);
  // Bound as a stream rather than a controller; it is the channel for the badge's visibility.
  Common::BindingExtensions::BindStream<Localization::OptionsPictoVisibleStream>(c);
  // The options menu's languages panel and its help popup come with it.
  c.Install<Localization::LanguagesInstaller>();
  c.Install<Help::HelpPopupInstaller>();
}
void UserPreferences(Container& c, M) {
  // The scene's audio exposer drives the program's mixer, which the sound output reads.
  c.Bind<Common::Audio::AudioExposer>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // Asks for the exposer by its id. Without the id this would request the very binding the
        // factory is serving and go round in a circle.
        auto exposer = context.Resolve<Common::Audio::AudioExposer>(engine::di::BindingId("Game/AudioExposer"));
        // The mixer is set before the exposer is returned, so code that resolves the exposer
        // without an id receives it already connected. AsSingle keeps this to one run.
        exposer->SetAudioMixer(context.Resolve<engine::sdk::AudioMixer>());
        return exposer;
      })
      .AsSingle();
  c.Install<::User::Preferences::UserPreferencesInstaller>();
}
// Installs the device side of vibration from the platform code, while the row below installs the
// game's requests for it. The two installers share a name and differ only by namespace.
void Haptics(Container& c, M) { c.Install<Common::Vibrations::Runtime::VibrationInstaller>(); }
void VibrationRequests(Container& c, M) { c.Install<::Vibrations::VibrationInstaller>(); }
void Themes(Container& c, M) {
  // Installed before the popup for unlocked themes is bound. The board's row later rebinds the
  // current theme property to follow these themes.
  c.Install<Themes::ThemesInstaller>();
  BindThemeUnlockPopup(c);
}
void ThemeList(Container& c, M) {
  // The string is the installer's argument, and the item exposer type keeps this list apart from
  // the achievements one.
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<Themes::ThemeRowListItemExposer>>(
      std::string("Menu/Themes/ThemeList"));
}
void SoundEffects(Container& c, M) {
  c.Install<Audio::VelmoraAudioInstaller>();
  // Sits on top of the audio installer and is bound directly, since it belongs to the scene root
  // and not to the general sound code.
  Common::BindingExtensions::BindController<BoardSoundsController>(c);
}
void MenusGrayBackground(Container& c, M) { c.Install<InGame::MenusGrayBackgroundInstaller>(); }
void Collections(Container& c, M) {
  // The argument is a factory for a callback. The container context is used only while the factory
  // runs, to resolve the logger; the callback returned keeps that logger by shared pointer and can
  // be called long afterwards.
  c.Install<Brovik::Multi::Collections::CollectionInstaller>([](const engine::di::InjectContext& context) {
    auto logger = context.Resolve<::Analytics::IEventLogger>();
    return [logger](const Brovik::Multi::Collections::CollectionUnitTag& tag) {
      // The tag's fields are passed by position, so their order must match CollectionUnit's
      // parameters. Swapping two fields of the same type would still compile and would log them
      // under the wrong names.
      logger->CollectionUnit(tag.type, tag.amount, tag.reason, tag.reasonAmount, tag.rarity, tag.theme, tag.objectId,
                             tag.themeCount, tag.totalItems, tag.unlockedItems, true, nullptr);
    };
  });
  c.Install<Brovik::Multi::Collections::CollectionImageInstaller>();
  // The profile menu's collection button opens it; its back goes home.
  c.BindInterfacesTo<WantToDisplayCollectionMenuStream>().AsSingle();
  // Opening and leaving the collection menu are separate streams, so both must be bound for the
  // round trip to work.
  c.BindInterfacesTo<WantToBackFromCollectionMenuStream>().AsSingle();
}
void ProfileMenu(Container& c, M) {
  c.Install<Profile::ProfileMenuInstaller>();
  // The home screen's profile button opens it, and so does the player's own row in the leaderboards.
  c.BindInterfacesTo<WantToDisplayProfileMenuStream>().AsSingle();
  // Gives the home screen its view of the profile's news through an interface, without the home
  // screen including the profile code.
  c.BindInterfacesTo<ProfileNewsForHome>().AsSingle();
}
void SceneValidation(Container& c, M) { c.Install<Common::ValidatableComponentInstaller>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
