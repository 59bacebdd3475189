#pragma once
/// The achievements of the main scene: read when the start-up chain asks (the
/// packaged "Achievements" text, the encrypted save), then fed by their
/// counters in a fixed order, each giving its current value at once, then
/// AchievementsInitializedInfo (replayed). This layer hears the Stars balance,
/// the player's best completed level, the days connected and the daily
/// missions completed; the features above it offer theirs through
/// IAchievementCounters.

#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/progress/achievements/achievements.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "shared/account/user_account_contracts.h"
#include "shared/saves/config_paths.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::Achievements {

/// Counters kept by features above this layer (the board's lifetime totals).
class IAchievementCounters {
 public:
  virtual ~IAchievementCounters() = default;
  /// Calls `update` with the counter now and at every change; an empty
  /// subscription for a counter the feature does not keep.
  virtual engine::rx::Disposable Follow(AchievementType type, std::function<void(int32_t)> update) = 0;
};

class AchievementsController final : public Common::AbstractController,
                                     public virtual Common::IObservable<Startup::AchievementsInitializedInfo> {
 public:
  static constexpr const char* kAssetKey = "Achievements";
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeAchievementsInfo>,
                                  ::Rewardables::IRewardablesController, engine::io::IAssetLoader, Common::IO::IIoService,
                                  ::User::ConfigPaths, Currencies::ICurrenciesBalanceController,
                                  Currencies::ICurrenciesCurrentValueController, ::Localization::ILocalizationManager,
                                  ::User::ILastUserSaveDataStream<float>, Missions::MissionsV2ProgressionController,
                                  Common::IObservable<::User::TotalDaysConnected>, IAchievementCounters>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::AchievementsInitializedInfo>>;

  AchievementsController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeAchievementsInfo>> requests,
                         std::shared_ptr<::Rewardables::IRewardablesController> rewardables,
                         std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<Common::IO::IIoService> files,
                         std::shared_ptr<::User::ConfigPaths> paths,
                         std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                         std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values,
                         std::shared_ptr<::Localization::ILocalizationManager> localization,
                         std::shared_ptr<::User::ILastUserSaveDataStream<float>> saves,
                         std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
                         std::shared_ptr<Common::IObservable<::User::TotalDaysConnected>> days,
                         std::shared_ptr<IAchievementCounters> counters);

  AchievementsBook& Book() { return book; }
  const AchievementsBook& Book() const { return book; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::AchievementsInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Loaded(engine::io::AssetHandle& handle);
  void Follow(AchievementType type, bool powerUps = false);
  void UpdatePowerUps();

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeAchievementsInfo>> requests;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values;
  std::shared_ptr<::User::ILastUserSaveDataStream<float>> saves;
  std::shared_ptr<Missions::MissionsV2ProgressionController> missions;
  std::shared_ptr<Common::IObservable<::User::TotalDaysConnected>> days;
  std::shared_ptr<IAchievementCounters> counters;
  std::shared_ptr<engine::io::AssetHandle> loading;
  AchievementsBook book;
  engine::rx::ReplaySubject<Startup::AchievementsInitializedInfo> initialized;
};

}  // namespace Lettora::Scripts::Runtime::Achievements
