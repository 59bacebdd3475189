#pragma once
/// What the in-game debug panel works the sample game through: a controller
/// that only exists to be initialised before every other, one that sets or
/// adds currency balances (through the one transaction rule, with the reason
/// DebugPanel), one that asks for the daily save to be cleared, and one that
/// holds the last completed level, follows the saved progress and can force
/// another. The save-data services listen to the last two's streams.

#include <cstdint>
#include <memory>

#include "debug/panel/debug_feeders.h"
#include "shared/user/user_contracts.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/sample_currencies.h"

namespace SampleGame::Scripts::DebugPanel {

using Currencies::CurrencyType;

class IDebugPanelCurrenciesController {
 public:
  virtual ~IDebugPanelCurrenciesController() = default;
  /// Makes the balance max(0, value).
  virtual void SetCurrencyValue(CurrencyType currencyType, int32_t value) = 0;
  virtual int32_t GetCurrencyValue(CurrencyType currencyType) const = 0;
  /// Changes the balance by value; refused when it would fall below 0.
  virtual void AddCurrencyValue(CurrencyType currencyType, int32_t value) = 0;
};

// The feeders both games share (debug/panel): the controller initialised first,
// the daily save clear and the last completed level.
using Brovik::DebugPanel::DebugPanelController;
using Brovik::DebugPanel::DebugPanelDailyGameSaveClearController;
using Brovik::DebugPanel::IDebugPanelDailyGameSaveClearController;
using Brovik::DebugPanel::IDebugPanelLastCompletedLevelIdController;
template <class TLevelSaveData>
using DebugPanelLastCompletedLevelIdController = Brovik::DebugPanel::DebugPanelLastCompletedLevelIdController<TLevelSaveData>;

class DebugPanelCurrenciesController final : public Common::AbstractController,
                                             public IDebugPanelCurrenciesController {
 public:
  using Inject = engine::di::Deps<Currencies::IBalances, Currencies::ICurrentValues>;
  using Interfaces = engine::di::Interfaces<IDebugPanelCurrenciesController>;

  DebugPanelCurrenciesController(std::shared_ptr<Currencies::IBalances> balances,
                                 std::shared_ptr<Currencies::ICurrentValues> currentValues)
      : balances_(std::move(balances)), currentValues_(std::move(currentValues)) {}

  void SetCurrencyValue(CurrencyType currencyType, int32_t value) override;
  int32_t GetCurrencyValue(CurrencyType currencyType) const override {
    return currentValues_->CurrencyCurrentValue(currencyType).Value();
  }
  void AddCurrencyValue(CurrencyType currencyType, int32_t value) override {
    balances_->TryTransaction(currencyType, Currencies::CurrencyUpdateReason::DebugPanel, value);
  }

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<Currencies::IBalances> balances_;
  std::shared_ptr<Currencies::ICurrentValues> currentValues_;
};

/// Binds the shared feeders (DebugPanelController first of every controller),
/// then the currencies feeder, each a single instance created at once.
template <class TLevelSaveData>
class SampleGameDebugPanelInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Brovik::DebugPanel::BindSharedFeeders<TLevelSaveData>(container);
    Common::BindingExtensions::BindController<DebugPanelCurrenciesController>(container);
  }
};

}  // namespace SampleGame::Scripts::DebugPanel
