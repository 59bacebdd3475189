/*
 * Builds and names the sample's rewards and keeps the running discount and free product.
 * RewardableFactory turns a kind and its JSON into a reward whose end is counted from the local
 * clock, and gives its localized name. RewardablesCurrentValueController loads the save into
 * `current` at each end of loading and publishes what has not ended. A consumed daily reward of a
 * timed kind goes through Grant, which updates `current`, saves it and then publishes. Load must
 * come before the first Grant, since Grant writes all of `current`.
 */
#include "sample/features/rewardables/sample_rewardables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/optional/optional.h"
#include "sample/features/rewardables/rewardables_save_json.h"
#include "shared/saves/save_files.h"

namespace SampleGame::Scripts::Rewardables {

namespace {

using ::Rewardables::RewardablePtr;


std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

// Factory, Load and Grant all take the time from here, so ends and the times they are compared
// with are of the same Local kind.
engine::core::DateTime LocalNow(const engine::core::Clocks& clocks) {
  return engine::core::DateTime::FromUnixMs(clocks.LocalNowMs(), engine::core::DateTimeKind::Local);
}

Common::Optional<RewardablePtr> RewardableFactory::Get(int32_t type, std::string_view jsonObject) {
  // Kinds outside 2 to 6 leave without a log line, so the Error below always means a kind of this
  // factory with a bad configuration.
  if (!IsHandle(type)) return {};
  try {
    const auto config = nlohmann::json::parse(jsonObject);
    if (!config.is_object()) throw std::invalid_argument("the configuration is not an object");
    const auto now = LocalNow(*clocks);
    switch (static_cast<RewardableType>(type)) {
      case RewardableType::BonusDiscount: {
        const int32_t duration = Int32At(config, "bdd");
        // The end is fixed when the reward is built. A duration of 2147483647 hours, some 245,000
        // years, makes AddHours throw, and the handler below turns that into no reward.
        return Common::Optionals::Of<RewardablePtr>(
            std::make_shared<BonusDiscount>(now.AddHours(duration), duration, Int32At(config, "bda")));
      }
      case RewardableType::FreeProduct: {
        const int32_t duration = Int32At(config, "fpd");
        return Common::Optionals::Of<RewardablePtr>(std::make_shared<FreeProduct>(now.AddHours(duration), duration, Int32At(config, "fpa")));
      }
      case RewardableType::AvatarPart: return Common::Optionals::Of<RewardablePtr>(std::make_shared<AvatarPart>(Int32At(config, "a")));
      case RewardableType::CollectionImagePart:
        return Common::Optionals::Of<RewardablePtr>(std::make_shared<CollectionImagePart>(Int32At(config, "a")));
      case RewardableType::LeaderboardTrophy:
        return Common::Optionals::Of<RewardablePtr>(std::make_shared<LeaderboardTrophy>(Int32At(config, "a")));
      // IsHandle has already turned kind 1 away; the case keeps the switch complete over the enum.
      case RewardableType::Currency: break;
    }
  } catch (const std::exception& error) {
    // A date past the calendar's end is out of range too.
    engine::core::Log::Error(std::string("Rewardable ") + std::to_string(type) + " json is corrupted : " + error.what());
  }
  return {};
}

Common::Optional<std::string> RewardableFactory::GetRewardName(const ::Rewardables::IRewardable& rewardable) {
  const int32_t kind = rewardable.GetRewardType();
  // The number of the kind is part of the localization key, 2 giving "SampleRewardable_2_Name", so
  // renumbering RewardableType also means renaming the keys.
  const std::string key = "SampleRewardable_" + std::to_string(kind) + "_Name";
  auto text = [&](std::string_view fallback, const std::vector<std::string>& parameters) {
    return Common::Optionals::Of(localizationManager->Get(key, fallback, parameters));
  };
  switch (static_cast<RewardableType>(kind)) {
    case RewardableType::BonusDiscount:
      // The kind number alone does not prove the class: another IRewardable may report 2 as well.
      // The cast then gives null and the reward gets no name. Parameter order is shared with the
      // translations: here {0} is the percent and {1} the hours.
      if (const auto* reward = dynamic_cast<const BonusDiscount*>(&rewardable))
        return text("*{0}% discount on items during the next {1} hour(s)*", {Decimal(reward->DiscountAmount()), Decimal(reward->Duration())});
      break;
    case RewardableType::FreeProduct:
      // The order differs from the discount's: the hours are {0} and the amount is {1}.
      if (const auto* reward = dynamic_cast<const FreeProduct*>(&rewardable))
        return text("*{0}h flash sales\nBuy 1 get {1} free*", {Decimal(reward->Duration()), Decimal(reward->Amount())});
      break;
    case RewardableType::AvatarPart:
      if (const auto* reward = dynamic_cast<const AvatarPart*>(&rewardable)) return text("*Avatar part x {0}*", {Decimal(reward->Amount())});
      break;
    case RewardableType::CollectionImagePart:
      if (const auto* reward = dynamic_cast<const CollectionImagePart*>(&rewardable))
        return text("*Collection image part x {0}*", {Decimal(reward->Amount())});
      break;
    case RewardableType::LeaderboardTrophy:
      if (const auto* reward = dynamic_cast<const LeaderboardTrophy*>(&rewardable))
        return text("*Leaderboard trophy x {0}*", {Decimal(reward->Amount())});
      break;
    case RewardableType::Currency: break;
  }
  return {};
}

void RewardablesCurrentValueController::InitializeController() {
  Disposable.Add(loadingCompleted->Subscribe([this](const engine::rx::Unit&) { Load(); }));
  Disposable.Add(dailyRewards->Subscribe([this](const RewardablePtr& reward) {
    // A null reward is skipped because the kind is read from it next.
    if (!reward) return;
    const int32_t kind = reward->GetRewardType();
    // Only the two kinds with an end are kept here; parts and trophies pass without touching the
    // file.
    if (kind == static_cast<int32_t>(RewardableType::BonusDiscount) || kind == static_cast<int32_t>(RewardableType::FreeProduct)) Grant(*reward);
  }));
}

RewardablesSaveJson RewardablesCurrentValueController::Read() {
  const auto read = ioService->SafeReadText(path, false);
  std::exception_ptr failure;
  std::string text;
  if (!read.TryUnwrap(text)) {
    read.TryGetErr(failure);
    ::User::KeepUnreadableSaveFile(*ioService, "rewardables", path, failure);
    return {};
  }
  try {
    // Parse gives no partial result, so a fault in one part drops both. The handler catches
    // std::exception because text that is not JSON throws nlohmann's own type, not
    // invalid_argument.
    return RewardablesSaveJson::Parse(text, clocks->TimeZone());
  } catch (const std::exception&) {
    ::User::KeepUnreadableSaveFile(*ioService, "rewardables", path, std::current_exception());
    return {};
  }
}

void RewardablesCurrentValueController::Load() {
  // `current` takes both parts as stored, ended ones included, so a later Save for one kind does
  // not erase the other.
  current = Read();
  const auto now = LocalNow(*clocks);
  // An ended reward stays in the file until the next grant of its kind rewrites it.
  std::shared_ptr<const BonusDiscount> discount;
  // The end itself still counts as running: an end of 10:00:00 loaded at 10:00:00 is published,
  // one second later it is not. Grant makes no such check.
  if (current.BonusDiscount && current.BonusDiscount->EndDate >= now) discount = std::make_shared<BonusDiscount>(*current.BonusDiscount);
  // Notifies even when the value is still null, so subscribers learn that loading is over also
  // when there is no reward.
  bonusDiscount.SetValueAndForceNotify(discount);
  std::shared_ptr<const FreeProduct> product;
  if (current.FreeProduct && current.FreeProduct->EndDate >= now) product = std::make_shared<FreeProduct>(*current.FreeProduct);
  freeProduct.SetValueAndForceNotify(product);
}

void RewardablesCurrentValueController::Grant(const ::Rewardables::IRewardable& reward) {
  const auto now = LocalNow(*clocks);
  try {
    if (const auto* discount = dynamic_cast<const BonusDiscount*>(&reward)) {
      // The end is counted again from now, and the one the reward carries is ignored. A running
      // reward is replaced, not prolonged: 24 hours granted, then 12 an hour later, end 12 hours
      // after the second grant. AddHours comes before `current` is touched, so if it throws, the
      // earlier reward stays.
      auto granted = std::make_shared<BonusDiscount>(now.AddHours(discount->Duration()), discount->Duration(), discount->DiscountAmount());
      current.BonusDiscount = BonusDiscountSaveJson{granted->End(), granted->Duration(), granted->DiscountAmount()};
      // Saved before publishing, so a subscriber that reacts to the new value finds the write
      // already attempted.
      Save();
      bonusDiscount.SetValueAndForceNotify(granted);
    } else if (const auto* product = dynamic_cast<const FreeProduct*>(&reward)) {
      auto granted = std::make_shared<FreeProduct>(now.AddHours(product->Duration()), product->Duration(), product->Amount());
      current.FreeProduct = FreeProductSaveJson{granted->End(), granted->Duration(), granted->Amount()};
      Save();
      freeProduct.SetValueAndForceNotify(granted);
    }
  } catch (const std::out_of_range& error) {
    engine::core::Log::Error(std::string("A timed reward ending past the calendar is not granted : ") + error.what());
  }
}

void RewardablesCurrentValueController::Save() {
  std::exception_ptr failure;
  // A failed write is logged and not thrown, so Grant still publishes the reward.
  if (ioService->SafeWriteText(path, current.ToText(clocks->TimeZone()), false).TryGetErr(failure)) engine::core::Log::Exception(failure);
}

void GameRewardableInstaller::InstallBindings(engine::di::Container& container) {
  // Neither controller takes the other: daily rewards reach the second one through its stream, not
  // through the registry.
  Common::BindingExtensions::BindController<RewardablesController>(container);
  Common::BindingExtensions::BindController<RewardablesCurrentValueController>(container);
}

}  // namespace SampleGame::Scripts::Rewardables
