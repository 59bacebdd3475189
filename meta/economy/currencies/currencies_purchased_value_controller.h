#pragma once
/// The purchased totals: per currency, the sum of every EarnFromPurchase
/// update, under "purchased_currency_<n>" (the legacy coin total
/// "user_purchased_soft_currency" merged once and deleted). Created by Init,
/// loaded one frame after the start-up answer; its writes reach storage with
/// the next flush, which every balance update makes. Sums saturate at the
/// 32-bit bounds with an error line. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "shared/startup/startup_signals.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/currencies/currencies_player_pref_keys.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Currencies {

class CurrenciesPurchasedValueController final : public Common::AbstractController, public ICurrenciesPurchasedValues {
 public:
  using Inject = engine::di::Deps<ICurrenciesCurrentValueController, ICurrencyUpdateStream,
                                  Common::IObservable<Startup::CurrenciesInitializedInfo>,
                                  engine::rx::MainThreadScheduler, CurrenciesPlayerPrefKeys, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<ICurrenciesPurchasedValues>;

  CurrenciesPurchasedValueController(std::shared_ptr<ICurrenciesCurrentValueController> currentValues,
                                     std::shared_ptr<ICurrencyUpdateStream> updates,
                                     std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> initialized,
                                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                     std::shared_ptr<CurrenciesPlayerPrefKeys> keys,
                                     std::shared_ptr<engine::io::IPreferences> preferences)
      : currentValues(std::move(currentValues)),
        updates(std::move(updates)),
        initialized(std::move(initialized)),
        scheduler(std::move(scheduler)),
        keys(std::move(keys)),
        preferences(std::move(preferences)) {}

  void Init() override;
  /// A logic error before Init or for a type outside the list.
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyPurchasedValue(CurrencyType type) const override;

 protected:
  void InitializeController() override;

 private:
  void Load();
  void Set(CurrencyType type, int32_t value);

  std::shared_ptr<ICurrenciesCurrentValueController> currentValues;
  std::shared_ptr<ICurrencyUpdateStream> updates;
  std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> initialized;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<CurrenciesPlayerPrefKeys> keys;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::map<CurrencyType, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> totals;
  bool loaded = false;
};

/// The start-up answer of the balances, replayed to late subscribers. Its
/// own object, so the balances (which wait for it) and the start-up step
/// (which needs the balances) do not need each other to be built.
class CurrenciesInitializedStream final : public virtual Common::IObservable<Startup::CurrenciesInitializedInfo> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::CurrenciesInitializedInfo>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::CurrenciesInitializedInfo> observer) override {
    return answers.SubscribeObserver(std::move(observer));
  }
  void Publish() { answers.OnNext(Startup::CurrenciesInitializedInfo{}); }

 private:
  engine::rx::ReplaySubject<Startup::CurrenciesInitializedInfo> answers;
};

/// The start-up step of the balances: on the chain's first request, Init of
/// the balances, then of the purchased totals, then the answer.
class CurrenciesInitilizationController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeCurrenciesInfo>,
                                  ICurrenciesCurrentValueController, ICurrenciesPurchasedValues,
                                  CurrenciesInitializedStream>;

  CurrenciesInitilizationController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeCurrenciesInfo>> requests,
                                    std::shared_ptr<ICurrenciesCurrentValueController> currentValues,
                                    std::shared_ptr<ICurrenciesPurchasedValues> purchasedValues,
                                    std::shared_ptr<CurrenciesInitializedStream> answers)
      : requests(std::move(requests)),
        currentValues(std::move(currentValues)),
        purchasedValues(std::move(purchasedValues)),
        answers(std::move(answers)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeCurrenciesInfo>> requests;
  std::shared_ptr<ICurrenciesCurrentValueController> currentValues;
  std::shared_ptr<ICurrenciesPurchasedValues> purchasedValues;
  std::shared_ptr<CurrenciesInitializedStream> answers;
  bool initialised = false;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
