#pragma once
/// The game's rewards of types 2 to 11, their factory and the registry that
/// asks every factory in turn (the currencies add theirs for type 1). A
/// reward's config fields carry the JSON keys it is stored under.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/rewardable_json.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Rewardables {

using ::Rewardables::RewardableType;

template <RewardableType kType>
class FixedRewardable : public ::Rewardables::IRewardable {
 public:
  int32_t GetRewardType() const override { return static_cast<int32_t>(kType); }
};

/// A colour theme: {"id"}.
class Theme final : public FixedRewardable<RewardableType::Theme> {
 public:
  explicit Theme(int32_t id = 0) : Id(id) {}
  int32_t Id;
  bool operator==(const Theme& other) const { return Id == other.Id; }
};

class RewardableStopAds final : public FixedRewardable<RewardableType::StopAds> {};

/// The kinds of timed discount are the shop's; the number is kept as stored.
enum class TimedDiscountType : int32_t {};

/// {"t": discount type, "d": minutes}.
class TimedDiscount final : public FixedRewardable<RewardableType::TimedDiscount> {
 public:
  TimedDiscount(TimedDiscountType type, int32_t duration) : Type(type), Duration(duration) {}
  TimedDiscountType Type;
  int32_t Duration;
};

/// {"d": minutes}.
class ShopFlashSalesRewardable final : public FixedRewardable<RewardableType::ShopFlashSales> {
 public:
  explicit ShopFlashSalesRewardable(int32_t duration) : Duration(duration) {}
  int32_t Duration;
};

class RewardableTreasureChestKey final : public FixedRewardable<RewardableType::TreasureChestKey> {};
class InfiniteHourglass final : public FixedRewardable<RewardableType::InfiniteHourglass> {};

/// The three rewards counted in parts: {"a": amount}.
template <RewardableType kType>
class AmountRewardable final : public FixedRewardable<kType> {
 public:
  explicit AmountRewardable(int32_t amount) : Amount(amount) {}
  int32_t Amount;
};
using AvatarPart = AmountRewardable<RewardableType::AvatarPart>;
using CollectionImagePart = AmountRewardable<RewardableType::CollectionImagePart>;
using LeaderboardTrophy = AmountRewardable<RewardableType::LeaderboardTrophy>;

class PremiumDailyRewardSpin final : public FixedRewardable<RewardableType::PremiumDailyRewardSpin> {};

/// Types 2 to 11. A missing config key reads 0; a config that is not an
/// object where one is read, a value that is not a 32-bit integer, or a
/// negative duration or amount gives nothing and one error line.
class RewardableFactory final : public ::Rewardables::IRewardableFactory {
 public:
  static bool IsHandle(int32_t type) { return type >= 2 && type <= 11; }
  Common::Optional<::Rewardables::RewardablePtr> Get(int32_t type, std::string_view jsonObject) override;
  Common::Optional<std::string> GetRewardName(const ::Rewardables::IRewardable& rewardable) override;
  /// The stored form of one of the factory's own rewards; empty for any other.
  static Common::Optional<::Rewardables::RewardableJson> ToJson(const ::Rewardables::IRewardable& rewardable);

  std::shared_ptr<::Localization::ILocalizationManager> LocalizationManager;
};

/// A registry that asks its factories in the order they were added, the
/// game's own factory first (added when it initialises); each game's registry
/// gives its own factory.
class RewardablesRegistry : public Common::AbstractController, public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory> factory) override;
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view paramsJson) override;
  /// A reward no factory names: a warning and "*REWARD NAME*".
  std::string GetRewardableName(const ::Rewardables::IRewardable& rewardable) override;

 protected:
  void InitializeController() override;
  virtual std::shared_ptr<::Rewardables::IRewardableFactory> MakeOwnFactory() = 0;

 private:
  std::vector<std::shared_ptr<::Rewardables::IRewardableFactory>> factories;
};

/// The shipped game's registry: its own factory serves types 2 to 11.
class RewardablesController final : public RewardablesRegistry {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager>;
  using Interfaces = engine::di::Interfaces<::Rewardables::IRewardablesController>;
  explicit RewardablesController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : localizationManager(std::move(localizationManager)) {}

 protected:
  std::shared_ptr<::Rewardables::IRewardableFactory> MakeOwnFactory() override;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

}  // namespace Lettora::Scripts::Runtime::Rewardables
