#pragma once
/// Which balance is kept per game language, and the preference keys of the
/// balances and purchased totals.

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "shared/currencies/currency_type.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Currencies {

/// Prestige points only are kept per game language.
class CurrencyLocalizedService final : public ICurrencyLocalizedService {
 public:
  using Interfaces = engine::di::Interfaces<ICurrencyLocalizedService>;
  bool IsCurrencyLocalized(CurrencyType type) const override { return type == CurrencyType::PrestigePoints; }
};

/// The preference keys of balances and purchased totals; the language is
/// read at each call, so a key follows the language the game started in.
class CurrenciesPlayerPrefKeys {
 public:
  static constexpr std::string_view currencyPlayerPrefPrefix = "currency_";
  static constexpr std::string_view purchasedCurrencyPlayerPrefPrefix = "purchased_currency_";
  static constexpr std::string_view OldSoftCurrency = "user_soft_currency";
  static constexpr std::string_view OldPurchasedSoftCurrency = "user_purchased_soft_currency";

  using Inject = engine::di::Deps<ICurrencyLocalizedService, ::Localization::ILocalizationManager>;
  CurrenciesPlayerPrefKeys(std::shared_ptr<ICurrencyLocalizedService> localizedService,
                           std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : localizedService(std::move(localizedService)), localizationManager(std::move(localizationManager)) {}

  std::string GetCurrencyPlayerPrefKey(CurrencyType type) const { return Key(currencyPlayerPrefPrefix, type); }
  std::string GetPurchasedCurrencyPlayerPrefKey(CurrencyType type) const {
    return Key(purchasedCurrencyPlayerPrefPrefix, type);
  }

 private:
  std::string Key(std::string_view prefix, CurrencyType type) const {
    std::string key = std::string(prefix) + std::to_string(static_cast<int32_t>(type));
    if (localizedService->IsCurrencyLocalized(type)) key += "_" + localizationManager->GetLanguage();
    return key;
  }
  std::shared_ptr<ICurrencyLocalizedService> localizedService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
