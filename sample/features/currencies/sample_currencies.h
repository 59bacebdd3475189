#pragma once
/// The sample game's three balances, kept in the preferences.
///
/// | frame | what happens                                                        |
/// |-------|---------------------------------------------------------------------|
/// | N     | start-up step: Init of the balances (each reads 0), then the totals |
/// | N+1   | the load: one update per currency, Diamonds, SkipAd, PrestigePoints |
/// | later | TryTransaction and the two reward hooks (daily reward, missions)    |
///
/// The load, per currency (k its key, legacy "user_soft_currency" for
/// Diamonds): k stored: Loading (stored + legacy, the legacy key deleted);
/// else legacy present: InitializeByTransferringFromOldPlayerPref; else a
/// configured "Currency<n>WelcomePack": WelcomePack; else Initialize 0. Every
/// update is written to k and the store saved at once, so the welcome pack is
/// given on the first launch only. Prestige points are kept per language.
///
/// Guards: a change before the load is refused with an error line and
/// writes nothing (it would be overwritten by the load); a sum beyond the
/// 32-bit range saturates at the bound with an error line. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "sample/root/mission_level_data.h"
#include "sample/root/missions.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/startup/startup_signals.h"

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
using IPurchasedValues = ::Currencies::Runtime::ICurrenciesPurchasedValues<CurrencyType>;
using ILocalized = ::Currencies::Runtime::ICurrencyLocalizedService<CurrencyType>;
using Update = ::Currencies::Runtime::CurrencyUpdate<CurrencyType, CurrencyUpdateReason>;
using Bankruptcy = ::Currencies::Runtime::CurrencyBankruptcySignal<CurrencyType>;
using MissionData = Scripts::Missions::Entities::MissionLevelConfigurationData;
using MissionCollected = ::Missions::Streams::Contracts::IMissionCollectedStream<MissionData>;
using DailyRewardConsumed = Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream;

/// Every currency, in ascending order.
const std::vector<CurrencyType>& AllCurrencyTypes();

/// Prestige points only are kept per game language.
class CurrencyLocalizedService final : public ILocalized {
 public:
  using Interfaces = engine::di::Interfaces<ILocalized>;
  bool IsCurrencyLocalized(CurrencyType type) const override { return type == CurrencyType::PrestigePoints; }
};

/// "currency_<n>" and "purchased_currency_<n>", with "_<language>" for a
/// localized currency; the language is read at each call.
class CurrenciesPlayerPrefKeys {
 public:
  static constexpr std::string_view OldSoftCurrency = "user_soft_currency";
  static constexpr std::string_view OldPurchasedSoftCurrency = "user_purchased_soft_currency";
  using Inject = engine::di::Deps<ILocalized, ::Localization::ILocalizationManager>;
  CurrenciesPlayerPrefKeys(std::shared_ptr<ILocalized> localized, std::shared_ptr<::Localization::ILocalizationManager> texts)
      : localized(std::move(localized)), texts(std::move(texts)) {}
  std::string GetCurrencyPlayerPrefKey(CurrencyType type) const { return Key("currency_", type); }
  std::string GetPurchasedCurrencyPlayerPrefKey(CurrencyType type) const { return Key("purchased_currency_", type); }

 private:
  std::string Key(std::string_view prefix, CurrencyType type) const;
  std::shared_ptr<ILocalized> localized;
  std::shared_ptr<::Localization::ILocalizationManager> texts;
};

/// The answer of the balances' start-up step, replayed to late subscribers.
class CurrenciesInitializedStream final : public virtual Common::IObservable<::Startup::CurrenciesInitializedInfo> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Startup::CurrenciesInitializedInfo>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::CurrenciesInitializedInfo> observer) override {
    return answers.SubscribeObserver(std::move(observer));
  }
  void Publish() { answers.OnNext(::Startup::CurrenciesInitializedInfo{}); }

 private:
  engine::rx::ReplaySubject<::Startup::CurrenciesInitializedInfo> answers;
};

class CurrenciesCurrentValueController final : public Common::AbstractController,
                                               public ICurrentValues,
                                               public IBalances,
                                               public IUpdates,
                                               public IBankruptcies {
 public:
  struct Dependencies {
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<CurrenciesPlayerPrefKeys> keys;
    std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Optional<DailyRewardConsumed> dailyRewards;
    engine::di::Optional<MissionCollected> missions;
  };
  using Interfaces = engine::di::Interfaces<ICurrentValues, IBalances, IUpdates, IBankruptcies>;
  explicit CurrenciesCurrentValueController(Dependencies deps);

  void Init() override;
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override;
  const std::vector<CurrencyType>& CurrencyTypes() const override { return AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType type) const override { return deps.keys->GetCurrencyPlayerPrefKey(type); }
  std::string GetCurrencyName(CurrencyType type) const override;
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Bankruptcy> observer) override {
    return bankruptcies.SubscribeObserver(std::move(observer));
  }
  bool Loaded() const { return loaded; }

 protected:
  void InitializeController() override;

 private:
  void Load();
  void Apply(const Update& update);
  /// A reward hook's credit: no refusal test.
  void Credit(CurrencyType type, CurrencyUpdateReason reason, int32_t amount);
  engine::rx::ReactiveProperty<int32_t>* Balance(CurrencyType type, std::string_view action);

  Dependencies deps;
  std::map<CurrencyType, engine::rx::ReactiveProperty<int32_t>> balances;
  std::map<CurrencyType, std::string> names;
  engine::rx::Subject<Update> updates;
  engine::rx::Subject<Bankruptcy> bankruptcies;
  bool loaded = false;
};

/// The all-time totals earned by purchases, one frame after the start-up answer.
class CurrenciesPurchasedValueController final : public Common::AbstractController, public IPurchasedValues {
 public:
  using Inject = engine::di::Deps<ICurrentValues, IUpdates, Common::IObservable<::Startup::CurrenciesInitializedInfo>,
                                  engine::rx::MainThreadScheduler, CurrenciesPlayerPrefKeys, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<IPurchasedValues>;
  CurrenciesPurchasedValueController(std::shared_ptr<ICurrentValues> balances, std::shared_ptr<IUpdates> updates,
                                     std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized,
                                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<CurrenciesPlayerPrefKeys> keys,
                                     std::shared_ptr<engine::io::IPreferences> preferences)
      : balances(std::move(balances)),
        updates(std::move(updates)),
        initialized(std::move(initialized)),
        scheduler(std::move(scheduler)),
        keys(std::move(keys)),
        preferences(std::move(preferences)) {}

  void Init() override;
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyPurchasedValue(CurrencyType type) const override;

 protected:
  void InitializeController() override;

 private:
  void Load();
  void Set(CurrencyType type, int32_t value);
  std::shared_ptr<ICurrentValues> balances;
  std::shared_ptr<IUpdates> updates;
  std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<CurrenciesPlayerPrefKeys> keys;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::map<CurrencyType, engine::rx::ReactiveProperty<int32_t>> totals;
  bool loaded = false;
};

/// The start-up step: on the chain's request, Init of the balances, then of the totals, then the answer.
class CurrenciesInitilizationController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>, ICurrentValues, IPurchasedValues,
                                  CurrenciesInitializedStream>;
  CurrenciesInitilizationController(std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>> requests,
                                    std::shared_ptr<ICurrentValues> balances, std::shared_ptr<IPurchasedValues> purchased,
                                    std::shared_ptr<CurrenciesInitializedStream> answers)
      : requests(std::move(requests)), balances(std::move(balances)), purchased(std::move(purchased)), answers(std::move(answers)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>> requests;
  std::shared_ptr<ICurrentValues> balances;
  std::shared_ptr<IPurchasedValues> purchased;
  std::shared_ptr<CurrenciesInitializedStream> answers;
  bool initialised = false;
};

/// The sample's currency reward, stored as {"ct": type, "ca": amount}.
class Currency final : public ::Rewardables::IRewardable {
 public:
  Currency(CurrencyType currencyType, int32_t amount) : currencyType(currencyType), amount(amount) {}
  int32_t GetRewardType() const override { return 1; }
  CurrencyType GetCurrencyType() const { return currencyType; }
  int32_t Amount() const { return amount; }

 private:
  CurrencyType currencyType;
  int32_t amount;
};

/// Turns rewardables of kind 1 into `Currency` values and names them.
class CurrencyFactory final : public ::Rewardables::IRewardableFactory {
 public:
  explicit CurrencyFactory(std::shared_ptr<ICurrentValues> balances) : balances(std::move(balances)) {}
  Common::Optional<::Rewardables::RewardablePtr> Get(int32_t type, std::string_view jsonObject) override;
  Common::Optional<std::string> GetRewardName(const ::Rewardables::IRewardable& rewardable) override;

 private:
  std::shared_ptr<ICurrentValues> balances;
};

/// Adds the currency factory to the rewardables registry, when the scene has one.
class CurrenciesRewardableController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ICurrentValues, engine::di::Optional<::Rewardables::IRewardablesController>>;
  CurrenciesRewardableController(std::shared_ptr<ICurrentValues> balances, std::shared_ptr<::Rewardables::IRewardablesController> registry)
      : balances(std::move(balances)), registry(std::move(registry)) {}

 protected:
  void InitializeController() override {
    if (registry) registry->AddFactory(std::make_shared<CurrencyFactory>(balances));
  }

 private:
  std::shared_ptr<ICurrentValues> balances;
  std::shared_ptr<::Rewardables::IRewardablesController> registry;
};

/// The balances, their totals, their start-up step, the reward registration,
/// the counter, the spend button and the analytics, in that order.
class CurrenciesGameInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Currencies
