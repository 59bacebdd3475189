#pragma once
/// The timed daily puzzle's switch (off in the shipped game's values) and the hourglass
/// balance, the currencies' Hourglass, with the infinite hourglass that the
/// shop grants and that lasts until the game ends. With the switch off every
/// balance operation still answers, after one error line: nothing should ask.

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily/daily_puzzle_timed_mode.h"
#include "platform/config/config_values.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

struct InfiniteHourglassActivated {
  bool IsActivated = false;
  bool operator==(const InfiniteHourglassActivated&) const = default;
};

class IHourglassStateProvider {
 public:
  virtual ~IHourglassStateProvider() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<InfiniteHourglassActivated>& InfiniteHourglassActivatedProperty()
      const = 0;
  virtual bool IsInfiniteHourglassCurrentlyAvailable() const = 0;
  /// A balance above 0; the infinite hourglass does not count.
  virtual bool IsHourGlassCurrentlyAvailable() const = 0;
  virtual int32_t HourglassCurrentValue() const = 0;
};

class IHourglassValueController {
 public:
  virtual ~IHourglassValueController() = default;
  virtual void SetInfiniteHourglassActive() = 0;
  /// False, spending nothing, without a balance or with the infinite hourglass.
  virtual bool TrySpend1Hourglass() = 0;
  virtual void Add1Hourglass(Currencies::CurrencyUpdateReason updateReason) = 0;
};

/// The switch follows the configuration value "daily_puzzle_timed_mode_enabled" (false in the
/// built-in table); before the values are filled, or without the key, the mode is off.
class UsingTimedDailyPuzzleController final : public Common::AbstractController, public IUsingTimedDailyPuzzle {
 public:
  static constexpr std::string_view kEnabledKey = "daily_puzzle_timed_mode_enabled";
  /// A value every filled table holds (the countdown's duration).
  static constexpr std::string_view kFilledMarkKey = "daily_puzzle_timer_first_time";
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService>;
  using Interfaces = engine::di::Interfaces<IUsingTimedDailyPuzzle>;
  explicit UsingTimedDailyPuzzleController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues)
      : configValues(std::move(configValues)) {}
  bool IsUsingTimedDailyPuzzle() const override;

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  mutable std::optional<bool> answer;
};

class HourglassValueController final : public Common::AbstractController,
                                       public IHourglassStateProvider,
                                       public IHourglassValueController {
 public:
  using Inject = engine::di::Deps<Currencies::ICurrenciesCurrentValueController, Currencies::ICurrenciesBalanceController,
                                  IUsingTimedDailyPuzzle>;
  using Interfaces = engine::di::Interfaces<IHourglassStateProvider, IHourglassValueController>;

  HourglassValueController(std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                           std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions,
                           std::shared_ptr<IUsingTimedDailyPuzzle> timedMode);

  const engine::rx::IReadOnlyReactiveProperty<InfiniteHourglassActivated>& InfiniteHourglassActivatedProperty()
      const override {
    return infiniteHourglassActivatedProperty;
  }
  bool IsInfiniteHourglassCurrentlyAvailable() const override {
    return infiniteHourglassActivatedProperty.Value().IsActivated;
  }
  bool IsHourGlassCurrentlyAvailable() const override;
  int32_t HourglassCurrentValue() const override;
  void SetInfiniteHourglassActive() override { infiniteHourglassActivatedProperty.SetValue({true}); }
  bool TrySpend1Hourglass() override;
  void Add1Hourglass(Currencies::CurrencyUpdateReason updateReason) override;

 protected:
  void InitializeController() override {}

 private:
  void Guard() const;

  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions;
  std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
  engine::rx::ReactiveProperty<InfiniteHourglassActivated> infiniteHourglassActivatedProperty{InfiniteHourglassActivated{}};
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
