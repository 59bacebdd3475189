#pragma once
/// The sample game's rewards of kinds 2 to 6 (its own table: a bonus
/// discount, a free product, avatar and collection image parts, a
/// leaderboard trophy), their factory, the registry the sample binds as its
/// IRewardablesController (the currencies add kind 1), and the running bonus
/// discount and free product kept in "rewardables.json": read at each end of
/// loading, rewritten whole after each one the daily reward grants. A file
/// that exists but cannot be read is kept as "rewardables.json.bak" with one
/// log line, and both start empty. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/rewardables.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/io/io_service.h"
#include "platform/localisation/localization_manager.h"
#include "sample/features/rewardables/rewardables_save_json.h"
#include "shared/saves/config_paths.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace SampleGame::Scripts::Rewardables {

/// The sample's own kinds; the shipped game's table of the same name differs.
enum class RewardableType : int32_t {
  Currency = 1,
  BonusDiscount = 2,
  FreeProduct = 3,
  AvatarPart = 4,
  CollectionImagePart = 5,
  LeaderboardTrophy = 6,
};

/// A discount in percent on the shop's items until `End`: {"bdd": hours, "bda": percent}.
class BonusDiscount final : public ::Rewardables::ITimeLimitedRewardable {
 public:
  BonusDiscount(engine::core::DateTime end, int32_t duration, int32_t discountAmount)
      : end(end), duration(duration), discountAmount(discountAmount) {}
  explicit BonusDiscount(const BonusDiscountSaveJson& save) : BonusDiscount(save.EndDate, save.Duration, save.DiscountAmount) {}
  int32_t GetRewardType() const override { return static_cast<int32_t>(RewardableType::BonusDiscount); }
  engine::core::DateTime End() const override { return end; }
  int32_t Duration() const { return duration; }
  int32_t DiscountAmount() const { return discountAmount; }

 private:
  engine::core::DateTime end;
  int32_t duration;
  int32_t discountAmount;
};

/// Free products while it lasts: {"fpd": hours, "fpa": number of free products}.
class FreeProduct final : public ::Rewardables::ITimeLimitedRewardable {
 public:
  FreeProduct(engine::core::DateTime end, int32_t duration, int32_t amount) : end(end), duration(duration), amount(amount) {}
  explicit FreeProduct(const FreeProductSaveJson& save) : FreeProduct(save.EndDate, save.Duration, save.Amount) {}
  int32_t GetRewardType() const override { return static_cast<int32_t>(RewardableType::FreeProduct); }
  engine::core::DateTime End() const override { return end; }
  int32_t Duration() const { return duration; }
  int32_t Amount() const { return amount; }

 private:
  engine::core::DateTime end;
  int32_t duration;
  int32_t amount;
};

/// The three rewards counted in parts: {"a": amount}.
template <RewardableType kType>
class AmountReward final : public ::Rewardables::IRewardable {
 public:
  explicit AmountReward(int32_t amount) : amount(amount) {}
  int32_t GetRewardType() const override { return static_cast<int32_t>(kType); }
  int32_t Amount() const { return amount; }

 private:
  int32_t amount;
};
using AvatarPart = AmountReward<RewardableType::AvatarPart>;
using CollectionImagePart = AmountReward<RewardableType::CollectionImagePart>;
using LeaderboardTrophy = AmountReward<RewardableType::LeaderboardTrophy>;

/// Kinds 2 to 6. A missing configuration key reads 0; a configuration that is
/// not JSON, not an object, or holds a value that is not a 32-bit integer gives nothing.
class RewardableFactory final : public ::Rewardables::IRewardableFactory {
 public:
  RewardableFactory(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                    std::shared_ptr<engine::core::Clocks> clocks)
      : localizationManager(std::move(localizationManager)), clocks(std::move(clocks)) {}
  static bool IsHandle(int32_t type) { return type >= 2 && type <= 6; }
  Common::Optional<::Rewardables::RewardablePtr> Get(int32_t type, std::string_view jsonObject) override;
  /// "SampleRewardable_<n>_Name" with its parameters, or the fallback text.
  Common::Optional<std::string> GetRewardName(const ::Rewardables::IRewardable& rewardable) override;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::core::Clocks> clocks;
};

/// The current local time as the rewards' ends are counted.
engine::core::DateTime LocalNow(const engine::core::Clocks& clocks);

/// The sample's registry: its own factory first.
class RewardablesController final : public Lettora::Scripts::Runtime::Rewardables::RewardablesRegistry {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<::Rewardables::IRewardablesController>;
  RewardablesController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                        std::shared_ptr<engine::core::Clocks> clocks)
      : localizationManager(std::move(localizationManager)), clocks(std::move(clocks)) {}

 protected:
  std::shared_ptr<::Rewardables::IRewardableFactory> MakeOwnFactory() override {
    return std::make_shared<RewardableFactory>(localizationManager, clocks);
  }

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::core::Clocks> clocks;
};

class IRewardablesCurrentValueController {
 public:
  virtual ~IRewardablesCurrentValueController() = default;
  /// Each assignment notifies, also with the same value.
  virtual const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const BonusDiscount>>& CurrentBonusDiscount() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const FreeProduct>>& CurrentFreeProduct() const = 0;
};

class RewardablesCurrentValueController final : public Common::AbstractController, public IRewardablesCurrentValueController {
 public:
  static constexpr const char* kFileName = "rewardables.json";
  using Inject = engine::di::Deps<::Loading::ILoadingCompletedStream, Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream,
                                  Common::IO::IIoService, ::User::ConfigPaths, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<IRewardablesCurrentValueController>;
  RewardablesCurrentValueController(std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                    std::shared_ptr<Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream> dailyRewards,
                                    std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<::User::ConfigPaths> paths,
                                    std::shared_ptr<engine::core::Clocks> clocks)
      : loadingCompleted(std::move(loadingCompleted)),
        dailyRewards(std::move(dailyRewards)),
        ioService(std::move(ioService)),
        path(paths->PersistentDataPath() / kFileName),
        clocks(std::move(clocks)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const BonusDiscount>>& CurrentBonusDiscount() const override {
    return bonusDiscount;
  }
  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const FreeProduct>>& CurrentFreeProduct() const override {
    return freeProduct;
  }

 protected:
  void InitializeController() override;

 private:
  RewardablesSaveJson Read();
  void Load();
  void Grant(const ::Rewardables::IRewardable& reward);
  void Save();

  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream> dailyRewards;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::filesystem::path path;
  std::shared_ptr<engine::core::Clocks> clocks;
  engine::rx::ReactiveProperty<std::shared_ptr<const BonusDiscount>> bonusDiscount;
  engine::rx::ReactiveProperty<std::shared_ptr<const FreeProduct>> freeProduct;
  RewardablesSaveJson current;
};

/// The registry, then the running timed rewards.
class GameRewardableInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Rewardables
