// The rows of attribution and analytics tagging, and of the application's
// focus and persistent level and full-screen-ad counters they read.
#include <memory>
#include <string>
#include <vector>

#include "app/root/main_scene_rows.h"
#include "engine/io/asset_loader.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/application_focus.h"
#include "engine/sdk/application_pause.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/sdk/attribution.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/config/config_asset_json.h"
#include "platform/device_services/application_counters.h"
#include "platform/io/storage_helper.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/config_paths.h"
#include "telemetry/attribution/adjust.h"
#include "telemetry/tagging/ad_network_tag_streams.h"
#include "telemetry/tagging/firebase_tags.h"
#include "telemetry/tagging/game/lettora_tags.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

namespace {

using Levels::LevelConfigData;
using Source = Ads::RewardedAdSourceType;

/// The level flow's loads as the counters read them.
class CounterLevelLoads final : public Common::Application::ILoadGameLevelStream<LevelConfigData, float> {
 public:
  using Inject = engine::di::Deps<Transitions::ILoadGameLevelStream<LevelConfigData, float>>;
  using Interfaces = engine::di::Interfaces<Common::Application::ILoadGameLevelStream<LevelConfigData, float>>;
  explicit CounterLevelLoads(std::shared_ptr<Transitions::ILoadGameLevelStream<LevelConfigData, float>> loads)
      : loads(std::move(loads)) {}
  // Each observer gets its own Select chain over the transitions stream. Nothing is cached here
  // between subscriptions, and the returned Disposable belongs to that one observer.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Common::Application::LoadedLevelData<LevelConfigData, float>> observer) override {
    return (loads->AsObservable() |
            engine::rx::Select([](const Transitions::LoadedLevelData<LevelConfigData, float>& loaded) {
              // Only the level configuration crosses over. The second member is initialised from
              // empty braces, so no other detail of the transition's record reaches the counters.
              return Common::Application::LoadedLevelData<LevelConfigData, float>{loaded.LevelConfiguration, {}};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<Transitions::ILoadGameLevelStream<LevelConfigData, float>> loads;
};

/// Until the ad layer tells each interstitial shown, an interstitial that ended without an error was shown.
class InterstitialsShownFromResults final : public Common::Application::IAdInterstitialShownStream {
 public:
  using Inject = engine::di::Deps<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>;
  using Interfaces = engine::di::Interfaces<Common::Application::IAdInterstitialShownStream>;
  explicit InterstitialsShownFromResults(std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> results)
      : results(std::move(results)) {}
  // Turns results into shown events by filtering first and converting after: of three results, two
  // of them Completed, the observer receives two infos, in the order the results came.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Common::Application::AdInterstitialInfo> observer) override {
    return (results->AsObservable() |
            engine::rx::Where([](AdsPackageToTemplateWrapper::AdInterstitialResultType result) {
              // Completed is the one value that passes. Any other result is dropped here and so
              // never counts as an interstitial shown.
              return result == AdsPackageToTemplateWrapper::AdInterstitialResultType::Completed;
            }) |
            engine::rx::Select([](AdsPackageToTemplateWrapper::AdInterstitialResultType) {
              // The info is default-built, so a subscriber learns that an interstitial was shown
              // but gets no detail about it from the result.
              return Common::Application::AdInterstitialInfo{};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> results;
};

/// A rewarded placement's tag is its name.
class RewardedTagNames final : public Common::FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source> {
 public:
  std::string GetRewardedVideoTagFromSourceType(const Source& source) const override {
    // There is no default label, so a compiler with switch warnings on can point out an enumerator
    // added without a tag.
    switch (source) {
      // The tags are spelled out instead of derived from the enumerators, so renaming an
      // enumerator leaves the reported text unchanged.
      case Source::LevelUnlock: return "LevelUnlock";
      case Source::InGameAd: return "InGameAd";
      case Source::EndGame: return "EndGame";
      case Source::PostShop: return "PostShop";
      case Source::DailyReward: return "DailyReward";
      case Source::ThemeUnlock: return "ThemeUnlock";
      case Source::ThemeUnlockSplashscreenPopup: return "ThemeUnlockSplashscreenPopup";
      case Source::BonusWordStarBoostUpgrade: return "BonusWordStarBoostUpgrade";
      case Source::ShuffleDiscountUpgrade: return "ShuffleDiscountUpgrade";
      case Source::RevealLetterDiscountUpgrade: return "RevealLetterDiscountUpgrade";
      case Source::RevealWordDiscountUpgrade: return "RevealWordDiscountUpgrade";
      case Source::QuizTryAgain: return "QuizTryAgain";
      case Source::HourglassBuyPopup: return "HourglassBuyPopup";
    }
    // Reached only by a value that none of the cases names, for instance one cast from an integer.
    // It is tagged with its decimal number, so an unnamed 99 gives "99" and the tag is never
    // empty.
    return std::to_string(static_cast<int32_t>(source));
  }
};

}  // namespace

void Attribution(Container& c, M) { Common::Adjust::InstallLocalAttribution(c); }

void AttributionEvents(Container& c, M) {
  // The level and full-screen ad counters it reads are the application's (row 54).
  c.Install<Common::Adjust::AdjustCustomEventTaggingInstaller<LevelConfigData>>();
}

void CommonApplication(Container& c, M) {
  using B = Common::BindingExtensions;
  // Transitions and Common::Application each declare their own ILoadGameLevelStream. They are
  // unrelated types to the container, and this adapter provides the second from the first.
  B::BindStream<CounterLevelLoads>(c);
  // A stream bound before this row runs is kept, and the fallback steps in only when there is
  // none. The check sees just the bindings made so far, so a dedicated stream has to be bound
  // earlier than this row.
  if (!c.HasBinding<Common::Application::IAdInterstitialShownStream>()) B::BindStream<InterstitialsShownFromResults>(c);
  // LevelConfigData and float must stay the same pair that CounterLevelLoads is written for.
  // Another pair would name a different stream interface, which that adapter does not implement.
  c.Install<Common::Application::CommonApplicationInstaller<LevelConfigData, float, Source>>();
}

void AnalyticsTagging(Container& c, M) {
  // The interface is a template over the ad source enum, so this binding serves only consumers
  // that use the same Source as the installer below.
  c.Bind<Common::FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source>>().To<RewardedTagNames>().AsSingle();
  // A storage bridge that is already bound takes precedence. Without this check the row would add
  // a second binding for the same interface.
  if (!c.HasBinding<Brovik::Utils::Runtime::IStorageBridge>()) {
    c.Bind<Brovik::Utils::Runtime::IStorageBridge>()
        .FromMethod([](const engine::di::InjectContext& context) {
          // The path is resolved inside the factory and not while the row runs, so ConfigPaths
          // need only be bound by the time the bridge is first created. AsSingle then shares that
          // one bridge.
          return std::make_shared<Brovik::Utils::Runtime::FileSystemStorageBridge>(
              context.Resolve<::User::ConfigPaths>()->PersistentDataPath());
        })
        .AsSingle();
  }
  Common::FirebaseTag::BindAdNetworkTagStreams(c);
  c.Install<Common::FirebaseTag::FirebaseTagInstaller<LevelConfigData, float, float, Source>>();
}

void GameUserProperties(Container& c, M) {
  Common::BindingExtensions::BindController<Firebase::Controllers::LettoraCustomUserPropertyController>(c);
}
void GameTags(Container& c, M) {
  Common::BindingExtensions::BindController<Firebase::Controllers::LettoraCustomTagController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
