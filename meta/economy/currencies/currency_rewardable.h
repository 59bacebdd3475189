#pragma once
/// The currency reward (reward type 1): {"ct": currency, "ca": amount}; its
/// factory, which answers for type 1 only, and the controller that adds the
/// factory to the rewardables registry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/currencies/currency_type.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Currencies {

class Currency final : public ::Rewardables::IRewardable {
 public:
  Currency(CurrencyType currencyType, int32_t amount) : currencyType(currencyType), amount(amount) {}
  CurrencyType GetCurrencyType() const { return currencyType; }
  int32_t Amount() const { return amount; }
  int32_t GetRewardType() const override { return static_cast<int32_t>(::Rewardables::RewardableType::Currency); }

 private:
  CurrencyType currencyType;
  int32_t amount;
};

/// The stored configuration of a currency reward.
struct CurrencyJson {
  int32_t Type = 0;
  int32_t Amount = 0;
  bool operator==(const CurrencyJson&) const = default;
  /// {"ct":Type,"ca":Amount}, compact.
  std::string ToJson() const;
  /// Absent members read 0; throws on text that is not a JSON object with
  /// 32-bit integers.
  static CurrencyJson FromJson(std::string_view text);
};

class CurrencyFactory final : public ::Rewardables::IRewardableFactory {
 public:
  /// Type 1 only: a Currency of "ct" and "ca" (absent members read 0, values
  /// taken without bounds). Text that is not a JSON object with 32-bit
  /// integers gives nothing and one error line.
  Common::Optional<::Rewardables::RewardablePtr> Get(int32_t type, std::string_view jsonObject) override;
  /// The localised name of the reward's currency read at start-up.
  Common::Optional<std::string> GetRewardName(const ::Rewardables::IRewardable& rewardable) override;

  std::shared_ptr<ICurrenciesCurrentValueController> CurrenciesCurrentValueController;
};

class CurrenciesRewardableController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ICurrenciesCurrentValueController, ::Rewardables::IRewardablesController>;
  CurrenciesRewardableController(std::shared_ptr<ICurrenciesCurrentValueController> currentValues,
                                 std::shared_ptr<::Rewardables::IRewardablesController> rewardables)
      : currentValues(std::move(currentValues)), rewardables(std::move(rewardables)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<ICurrenciesCurrentValueController> currentValues;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
