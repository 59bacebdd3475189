/*
 * Turns reward types 2 to 11 into reward objects, and back into stored form or a display name, and
 * runs the registry that asks its factories in turn. Build throws on a bad config; Get catches
 * that, logs it and answers empty, so the registry simply moves on to the next factory. An empty
 * answer therefore means either "not mine" or "could not be built", and the log tells them apart.
 */
#include "meta/rewards/rewardables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Rewardables {
namespace {

using ::Rewardables::RewardablePtr;

// Makes the concrete reward as const and wraps it as a RewardablePtr, so every branch of Build
// returns the same type.
template <class T, class... Args>
Common::Optional<RewardablePtr> Made(Args&&... args) {
  return Common::Optionals::Of<RewardablePtr>(std::make_shared<const T>(std::forward<Args>(args)...));
}

// An absent key reads 0, but a present value that does not fit 32 bits throws, which Get turns
// into an empty answer.
int32_t Member(const nlohmann::json& config, const char* key) {
  return engine::io::ReadJsonIntegerMemberOr<int32_t>(config, key, 0);
}

/// Durations and amounts count something: a negative one is a broken table, never a debit.
int32_t Count(const nlohmann::json& config, const char* key) {
  const int32_t value = Member(config, key);
  if (value < 0) throw std::invalid_argument(std::string("\"") + key + "\" is negative: " + std::to_string(value));
  return value;
}

// Works in two passes. Rewards without fields are returned before the text is parsed, so they
// succeed even with a "null" or malformed config.
Common::Optional<RewardablePtr> Build(RewardableType type, std::string_view text) {
  switch (type) {
    case RewardableType::StopAds: return Made<RewardableStopAds>();
    case RewardableType::TreasureChestKey: return Made<RewardableTreasureChestKey>();
    case RewardableType::InfiniteHourglass: return Made<InfiniteHourglass>();
    case RewardableType::PremiumDailyRewardSpin: return Made<PremiumDailyRewardSpin>();
    default: break;
  }
  // From here an object is required. Type 8 stored without a config arrives as "null", fails the
  // check below and is not built, whereas {} would give an amount of 0.
  const nlohmann::json config = engine::io::ParseJson(text);
  if (!config.is_object()) throw std::invalid_argument("the config of reward type " + std::to_string(static_cast<int32_t>(type)) +
                                                       " is a JSON object, not " + config.type_name());
  switch (type) {
    // An id is not a quantity, so it is read with Member and may be negative.
    case RewardableType::Theme: return Made<Theme>(Member(config, "id"));
    case RewardableType::TimedDiscount:
      // The discount type is cast without a range check, so a number this code does not know is
      // kept as it is.
      return Made<TimedDiscount>(static_cast<TimedDiscountType>(Member(config, "t")), Count(config, "d"));
    case RewardableType::ShopFlashSales: return Made<ShopFlashSalesRewardable>(Count(config, "d"));
    case RewardableType::AvatarPart: return Made<AvatarPart>(Count(config, "a"));
    case RewardableType::CollectionImagePart: return Made<CollectionImagePart>(Count(config, "a"));
    case RewardableType::LeaderboardTrophy: return Made<LeaderboardTrophy>(Count(config, "a"));
    default: return {};
  }
}

template <class T>
bool Is(const ::Rewardables::IRewardable& rewardable) {
  return dynamic_cast<const T*>(&rewardable) != nullptr;
}

}  // namespace

Common::Optional<RewardablePtr> RewardableFactory::Get(int32_t type, std::string_view jsonObject) {
  // Checked before anything can fail, so a type that belongs to another factory is passed over
  // without an error line.
  if (!IsHandle(type)) return {};
  try {
    return Build(static_cast<RewardableType>(type), jsonObject);
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("Error Rewardable factory parse json: ") + error.what());
    return {};
  }
}

Common::Optional<std::string> RewardableFactory::GetRewardName(const ::Rewardables::IRewardable& rewardable) {
  const int32_t type = rewardable.GetRewardType();
  if (!IsHandle(type)) return {};
  // Without a localisation manager the result is the fallback, or the key itself when there is
  // none, so a name is still given.
  const auto text = [this](const std::string& key, const char* fallback) {
    const auto* manager = LocalizationManager.get();
    if (!manager) return std::string(fallback ? fallback : key);
    return fallback ? manager->Get(key, fallback) : manager->Get(key);
  };
  // For a theme this is "Rewardable_2_Name".
  const std::string typed = "Rewardable_" + std::to_string(type) + "_Name";
  switch (static_cast<RewardableType>(type)) {
    case RewardableType::Theme:
      // The type number comes from a virtual call that another class could answer with 2 as well,
      // so the class is checked too. The cases without such a check go by the number alone.
      if (!Is<Theme>(rewardable)) return {};
      return Common::Optionals::Of(text(typed, "*Theme*"));
    case RewardableType::StopAds: return Common::Optionals::Of(text("Shop_StopAd_Text", nullptr));
    case RewardableType::TimedDiscount: {
      const auto* discount = dynamic_cast<const TimedDiscount*>(&rewardable);
      if (!discount) return {};
      // The key uses the discount's own type, not the reward type: discount type 1 looks up
      // "TimedDiscount_1_Type".
      return Common::Optionals::Of(
          text("TimedDiscount_" + std::to_string(static_cast<int32_t>(discount->Type)) + "_Type", "*TimedDiscount*"));
    }
    case RewardableType::ShopFlashSales:
      if (!Is<ShopFlashSalesRewardable>(rewardable)) return {};
      return Common::Optionals::Of(text(typed, "*ShopFlashSales*"));
    case RewardableType::TreasureChestKey:
      return Common::Optionals::Of(text("Shop_Treasure_Chest_Key_Product_Name", nullptr));
    case RewardableType::InfiniteHourglass: return Common::Optionals::Of(text("InfiniteHourGlass_Name", nullptr));
    case RewardableType::AvatarPart: return Common::Optionals::Of(text("AvatarPart_Name", nullptr));
    case RewardableType::CollectionImagePart: return Common::Optionals::Of(text("CollectionImagePart_Name", nullptr));
    case RewardableType::LeaderboardTrophy: return Common::Optionals::Of(text("LeaderboardTrophy_Name", nullptr));
    case RewardableType::PremiumDailyRewardSpin: return Common::Optionals::Of(text("PremiumDailyReward_Name", nullptr));
    default: return {};
  }
}

Common::Optional<::Rewardables::RewardableJson> RewardableFactory::ToJson(const ::Rewardables::IRewardable& rewardable) {
  const int32_t type = rewardable.GetRewardType();
  if (!IsHandle(type)) return {};
  // Starts as null, and rewards without fields leave it so. It then dumps to "null", which
  // RewardableJson::ToJson leaves out of the stored form.
  nlohmann::ordered_json config;
  if (const auto* theme = dynamic_cast<const Theme*>(&rewardable)) {
    config = {{"id", theme->Id}};
  } else if (const auto* discount = dynamic_cast<const TimedDiscount*>(&rewardable)) {
    config = {{"t", static_cast<int32_t>(discount->Type)}, {"d", discount->Duration}};
  } else if (const auto* sale = dynamic_cast<const ShopFlashSalesRewardable*>(&rewardable)) {
    config = {{"d", sale->Duration}};
  } else if (const auto* avatar = dynamic_cast<const AvatarPart*>(&rewardable)) {
    config = {{"a", avatar->Amount}};
  } else if (const auto* image = dynamic_cast<const CollectionImagePart*>(&rewardable)) {
    config = {{"a", image->Amount}};
  } else if (const auto* trophy = dynamic_cast<const LeaderboardTrophy*>(&rewardable)) {
    config = {{"a", trophy->Amount}};
  }
  return Common::Optionals::Of(::Rewardables::RewardableJson{type, config.dump()});
}

// The factory shares the controller's localisation manager, which it needs for names but not for
// building rewards.
std::shared_ptr<::Rewardables::IRewardableFactory> RewardablesController::MakeOwnFactory() {
  auto factory = std::make_shared<RewardableFactory>();
  factory->LocalizationManager = localizationManager;
  return factory;
}

// Called at initialisation and not from a constructor, where the virtual MakeOwnFactory would not
// yet reach the derived class. A factory added before this runs is asked ahead of the game's own.
void RewardablesRegistry::InitializeController() { AddFactory(MakeOwnFactory()); }

// The pointer must not be null, because both lookups call through it unchecked.
void RewardablesRegistry::AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory> factory) {
  factories.push_back(std::move(factory));
}

// The first factory to answer wins, so when two can build the same type the one added later is
// used only if the earlier one comes back empty.
Common::Optional<RewardablePtr> RewardablesRegistry::GetRewardable(int32_t type, std::string_view paramsJson) {
  for (const auto& factory : factories) {
    auto reward = factory->Get(type, paramsJson);
    if (reward.HasValue()) return reward;
  }
  return {};
}

// Unlike GetRewardable this always returns text, so a caller can show the result without testing
// it.
std::string RewardablesRegistry::GetRewardableName(const ::Rewardables::IRewardable& rewardable) {
  for (const auto& factory : factories) {
    auto name = factory->GetRewardName(rewardable);
    if (name.HasValue()) return name.Value();
  }
  engine::core::Log::Warning("Cannot find the name of rewardable " + std::to_string(rewardable.GetRewardType()) + " !");
  return "*REWARD NAME*";
}

}  // namespace Lettora::Scripts::Runtime::Rewardables
