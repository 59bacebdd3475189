#pragma once
/// The chest's limits and every change of its content, the `Safe` balance:
/// coins collected on the grid up to the maximum, a content above a lowered
/// maximum cut down, and the whole content moved into the coins at an opening.

#include <memory>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "shared/currencies/currency_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

class TreasureChestValueController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, Currencies::ICurrenciesCurrentValueController,
                                  Currencies::ICurrenciesBalanceController, Loading::ILoadingCompletedStream,
                                  engine::di::Optional<::Transitions::ICurrentMenuStateController>>;
  TreasureChestValueController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                               std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values,
                               std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                               std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
                               std::shared_ptr<::Transitions::ICurrentMenuStateController> menus = nullptr)
      : config(std::move(config)),
        values(std::move(values)),
        balances(std::move(balances)),
        loadingCompleted(std::move(loadingCompleted)),
        menus(std::move(menus)) {}

  int32_t MinValue() const { return minValue; }
  int32_t MaxValue() const { return maxValue; }
  int32_t MinLevel() const { return minLevel; }
  int32_t CurrentAmount() const;
  /// Cuts a content above the maximum down to it, with `reason`.
  void CheckCurrentValue(Currencies::CurrencyUpdateReason reason);
  /// Reads the limits; the chest does so once the configuration values are ready.
  void ReadLimits();

  /// Credits what fits of `coins` (the rest is lost) and answers it.
  int32_t CreditCollectedCoins(int32_t coins);
  /// Moves the whole content into the coins and answers the amount moved.
  int32_t MoveContentToCoins();

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  int32_t minValue = 0;
  int32_t maxValue = 0;
  int32_t minLevel = 0;
  bool loaded = false;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
