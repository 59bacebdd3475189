#pragma once
/// Reports the balance changes that a player action or a reward causes: a
/// virtual-currency event for the hard currencies, a soft-currency event for
/// prestige points, and the coin stock as a user property on every coin
/// change. It waits for the analytics tagging step of start-up and changes
/// no balance.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/sdk/analytics.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/currencies/soft_currency_max_gauge.h"
#include "meta/economy/shop/shop_controller.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/startup/startup_signals.h"
#include "telemetry/analytics/event_logger.h"

namespace Lettora::Scripts::Runtime::Shop {

class CurrenciesAnalyticController final : public Common::AbstractController {
 public:
  using Update = ::Currencies::Runtime::CurrencyUpdate<Currencies::CurrencyType, Currencies::CurrencyUpdateReason>;
  using CurrentLevel = ::Transitions::ICurrentLevelStream<Levels::LevelConfigData>;
  struct Dependencies {
    std::shared_ptr<Currencies::ICurrencyUpdateStream> updates;
    std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> taggingReady;
    std::shared_ptr<::Analytics::IEventLogger> events;
    std::shared_ptr<IShopController> shop;
    engine::di::Optional<CurrentLevel> levels;
    engine::di::Optional<engine::sdk::IAnalytics> analytics;
    /// The prestige gauge; 0 is reported without it.
    engine::di::Optional<Currencies::SoftCurrencyMaxGaugeService> gauge;
  };
  explicit CurrenciesAnalyticController(Dependencies deps) : deps(std::move(deps)) {}

  /// Load and debug changes are not tagged.
  static bool Taggable(Currencies::CurrencyUpdateReason reason);
  /// The reason's name without "SpendFor" and "EarnFrom"; a logic error for a reason a hard currency never has.
  static std::string ReasonName(Currencies::CurrencyUpdateReason reason);
  static std::string CurrencyName(Currencies::CurrencyType type);

 protected:
  void InitializeController() override;

 private:
  void Tag(const Update& update);

  Dependencies deps;
  ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData> level;
  engine::rx::Disposable tagging;
};

}  // namespace Lettora::Scripts::Runtime::Shop
