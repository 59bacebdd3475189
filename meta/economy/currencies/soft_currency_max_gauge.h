#pragma once
/// The gauge maximum the currency analytics report with each soft-currency
/// change: for prestige points, the largest step goal of the season the
/// leaderboard menu has prepared (0 while none is).

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "foundations/result/argument_errors.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Currencies {

class ILeaderboardCurrentPrestigePointsMaxGaugeProvider {
 public:
  virtual ~ILeaderboardCurrentPrestigePointsMaxGaugeProvider() = default;
  virtual int32_t GetMaxGauge() const = 0;
};

class SoftCurrencyMaxGaugeService {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<ILeaderboardCurrentPrestigePointsMaxGaugeProvider>>;
  explicit SoftCurrencyMaxGaugeService(std::shared_ptr<ILeaderboardCurrentPrestigePointsMaxGaugeProvider> provider)
      : leaderboardMaxGaugeProvider(std::move(provider)) {}

  /// Prestige points only; any other type is out of range.
  int32_t GetMaxGauge(CurrencyType currencyType) const {
    if (currencyType != CurrencyType::PrestigePoints)
      throw Brovik::Common::ArgumentOutOfRangeException("currencyType", "no gauge for this currency");
    return leaderboardMaxGaugeProvider ? leaderboardMaxGaugeProvider->GetMaxGauge() : 0;
  }

 private:
  std::shared_ptr<ILeaderboardCurrentPrestigePointsMaxGaugeProvider> leaderboardMaxGaugeProvider;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
