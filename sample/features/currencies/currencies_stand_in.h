// Stand-in: the sample game's balances in memory, each starting at 0; no preferences, welcome packs, per-language balances, purchased totals or analytics.
#pragma once
/// The sample game's currency and reason types, and what stands in for its
/// balances until they are built: the read side, the one transaction rule
/// (refused, with only a bankruptcy signal, when a balance would fall below
/// 0), every change as one update (an amount of 0 too), and the answer of
/// start-up step 8. One row each in SampleCurrenciesStandInInstaller.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "shared/currencies/currencies_contracts.h"

namespace SampleGame::Scripts::Currencies {

enum class CurrencyType : int32_t {
  Diamonds = 1,
  SkipAd = 2,
  PrestigePoints = 3,
};

enum class CurrencyUpdateReason : int32_t {
  Initialize = 1,
  InitializeByTransferringFromOldPlayerPref = 2,
  Loading = 3,
  WelcomePack = 4,
  EarnFromPurchase = 5,
  EarnFromMission = 6,
  EarnFromDailyReward = 7,
  EarnFromLeaderboard = 8,
  SpendFromSplashMenuButton = 9,
  RewardedVideo = 10,
  SpendForUnlockQuiz = 12,
  SpendForRetryQuiz = 13,
  ResetAfterSeasonChange = 14,
  DebugPanel = 999999,
};

using ICurrentValues = ::Currencies::Runtime::ICurrenciesCurrentValueController<CurrencyType>;
using IBalances = ::Currencies::Runtime::ICurrenciesBalanceController<CurrencyType, CurrencyUpdateReason>;
using IUpdates = ::Currencies::Runtime::ICurrencyUpdateStream<CurrencyType, CurrencyUpdateReason>;
using IBankruptcies = ::Currencies::Runtime::IBankruptcyNotification<CurrencyType>;
using Update = ::Currencies::Runtime::CurrencyUpdate<CurrencyType, CurrencyUpdateReason>;
using Bankruptcy = ::Currencies::Runtime::CurrencyBankruptcySignal<CurrencyType>;

class CurrenciesBalancesStandIn final : public ICurrentValues, public IBalances, public IUpdates, public IBankruptcies {
 public:
  using Interfaces = engine::di::Interfaces<ICurrentValues, IBalances, IUpdates, IBankruptcies>;

  CurrenciesBalancesStandIn();

  /// The balances exist from construction.
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override;
  const std::vector<CurrencyType>& CurrencyTypes() const override { return types_; }
  /// "currency_<n>".
  std::string GetBalancePrefKey(CurrencyType type) const override;
  std::string GetCurrencyName(CurrencyType type) const override;

  /// Refused (a bankruptcy signal, nothing else) when the balance would fall below 0
  /// or leave the 32-bit range; otherwise stored and published as one update.
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return updates_.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Bankruptcy> observer) override {
    return bankruptcies_.SubscribeObserver(std::move(observer));
  }

 private:
  std::vector<CurrencyType> types_;
  std::map<CurrencyType, engine::rx::ReactiveProperty<int32_t>> balances_;
  engine::rx::Subject<Update> updates_;
  engine::rx::Subject<Bankruptcy> bankruptcies_;
};

/// Two rows: the balances to their four contracts, and the step-8 answerer
/// (the shipped game's stand-in of that step: the signals are the same).
class SampleCurrenciesStandInInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Currencies
