// The rows of attribution, its events, analytics tagging, the application's
// focus and level and full-screen-ad counters they read, and the rewardables:
// the shipped game's libraries over the sample's level, placement and reward types.
#include <memory>
#include <string>

#include "engine/io/asset_loader.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/application_focus.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/rx/select.h"
#include "engine/sdk/attribution.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/config/config_asset_json.h"
#include "platform/device_services/application_counters.h"
#include "platform/io/storage_helper.h"
#include "sample/app/sample_main_scene_rows.h"
#include "sample/features/rewardables/sample_rewardables.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/config_paths.h"
#include "telemetry/attribution/adjust.h"
#include "telemetry/tagging/ad_network_tag_streams.h"
#include "telemetry/tagging/firebase_tags.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

namespace {

using Levels::LevelConfigData;
using Source = Levels::RewardedAdSourceType;

/// The level flow's loads as the counters read them.
class CounterLevelLoads final : public Common::Application::ILoadGameLevelStream<LevelConfigData, float> {
 public:
  using Inject = engine::di::Deps<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>;
  using Interfaces = engine::di::Interfaces<Common::Application::ILoadGameLevelStream<LevelConfigData, float>>;
  explicit CounterLevelLoads(std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> loads)
      : loads(std::move(loads)) {}
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Common::Application::LoadedLevelData<LevelConfigData, float>> observer) override {
    return (loads->AsObservable() |
            engine::rx::Select([](const ::Transitions::LoadedLevelData<LevelConfigData, float>& loaded) {
              return Common::Application::LoadedLevelData<LevelConfigData, float>{loaded.LevelConfiguration, {}};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> loads;
};

/// A rewarded placement's tag is its name.
class RewardedTagNames final : public Common::FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source> {
 public:
  std::string GetRewardedVideoTagFromSourceType(const Source& source) const override {
    switch (source) {
      case Source::LevelUnlock: return "LevelUnlock";
      case Source::InGameHint: return "InGameHint";
      case Source::PostShop: return "PostShop";
      case Source::DailyReward: return "DailyReward";
    }
    return std::to_string(static_cast<int32_t>(source));
  }
};

}  // namespace

// The sample's own configuration asset holds its app token and event tokens.
void Attribution(Container& c, M) { Common::Adjust::InstallLocalAttribution(c); }

void AttributionEvents(Container& c, M) {
  // The level and full-screen ad counters it reads are the application's (row 50).
  c.Install<Common::Adjust::AdjustCustomEventTaggingInstaller<LevelConfigData>>();
}

void AnalyticsTagging(Container& c, M) {
  c.Bind<Common::FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source>>().To<RewardedTagNames>().AsSingle();
  if (!c.HasBinding<Brovik::Utils::Runtime::IStorageBridge>()) {
    c.Bind<Brovik::Utils::Runtime::IStorageBridge>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<Brovik::Utils::Runtime::FileSystemStorageBridge>(
              context.Resolve<::User::ConfigPaths>()->PersistentDataPath());
        })
        .AsSingle();
  }
  Common::FirebaseTag::BindAdNetworkTagStreams(c);
  c.Install<Common::FirebaseTag::FirebaseTagInstaller<LevelConfigData, float, float, Source>>();
}

void CommonApplication(Container& c, M) {
  // The interstitials shown come from the ads wrapper (row 6).
  Common::BindingExtensions::BindStream<CounterLevelLoads>(c);
  c.Install<Common::Application::CommonApplicationInstaller<LevelConfigData, float, Source>>();
}

void Rewardables(Container& c, M) { c.Install<::SampleGame::Scripts::Rewardables::GameRewardableInstaller>(); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
