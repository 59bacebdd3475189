#pragma once
/// Test kit of the sample's balances: balances in memory, each starting at
/// 0, with the one transaction rule (refused, with only a bankruptcy signal,
/// when a balance would fall below 0 or leave the 32-bit range) and every
/// change as one update; and an installer that binds them with the answer of
/// the balances' start-up step, for beds that do not test the stored form.

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "sample/features/currencies/sample_currencies.h"
#include "shared/startup/startup_stand_ins.h"

namespace SampleGame::Scripts::Currencies::testkit {

class InMemoryBalances final : public ICurrentValues, public IBalances, public IUpdates, public IBankruptcies {
 public:
  using Interfaces = engine::di::Interfaces<ICurrentValues, IBalances, IUpdates, IBankruptcies>;

  InMemoryBalances() {
    for (CurrencyType type : AllCurrencyTypes()) balances_[type];
  }
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    return balances_.at(type);
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType type) const override { return "currency_" + std::to_string(static_cast<int32_t>(type)); }
  std::string GetCurrencyName(CurrencyType type) const override { return CurrenciesAnalyticName(type); }
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override {
    auto& balance = balances_.at(type);
    const int64_t next = static_cast<int64_t>(balance.Value()) + amount;
    if (next < 0 || next > std::numeric_limits<int32_t>::max()) {
      bankruptcies_.OnNext(Bankruptcy{type});
      return;
    }
    balance.SetValueAndForceNotify(static_cast<int32_t>(next));
    updates_.OnNext(Update{reason, type, amount, static_cast<int32_t>(next)});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return updates_.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Bankruptcy> observer) override {
    return bankruptcies_.SubscribeObserver(std::move(observer));
  }

 private:
  static std::string CurrenciesAnalyticName(CurrencyType type) {
    switch (type) {
      case CurrencyType::Diamonds:
        return "Diamonds";
      case CurrencyType::SkipAd:
        return "SkipAd";
      case CurrencyType::PrestigePoints:
        return "PrestigePoints";
    }
    throw std::out_of_range("type");
  }
  std::map<CurrencyType, engine::rx::ReactiveProperty<int32_t>> balances_;
  engine::rx::Subject<Update> updates_;
  engine::rx::Subject<Bankruptcy> bankruptcies_;
};

class InMemoryCurrenciesInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<InMemoryBalances>().AsSingle().NonLazy();
    ::Startup::BindCurrenciesStandIn(container);
  }
};

}  // namespace SampleGame::Scripts::Currencies::testkit
