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
/// The balances, totals, keys and start-up step are the shipped game's,
/// written once over each game's table (meta/economy/currencies/stored_balances.h).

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
#include "meta/economy/currencies/stored_balances.h"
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

/// The sample's currencies for the stored balances: the three, in their
/// order, the legacy keys holding Diamonds, and balances that read 0 before Init.
struct SampleCurrencyTable {
  using Type = CurrencyType;
  using Reason = CurrencyUpdateReason;
  static const std::vector<CurrencyType>& Types() { return AllCurrencyTypes(); }
  static constexpr CurrencyType kLegacyCurrency = CurrencyType::Diamonds;
  static constexpr bool kBalancesBeforeInit = true;
};

/// Prestige points only are kept per game language.
using CurrencyLocalizedService = ::Currencies::Runtime::Stored::LocalizedCurrencyOf<CurrencyType, CurrencyType::PrestigePoints>;
/// "currency_<n>" and "purchased_currency_<n>", with "_<language>" for a localized currency.
using CurrenciesPlayerPrefKeys = ::Currencies::Runtime::Stored::PlayerPrefKeysOf<CurrencyType>;
using CurrenciesInitializedStream = ::Currencies::Runtime::Stored::CurrenciesInitializedStream;

/// The stored balances with the sample's two credits: the daily reward's
/// currencies and the Diamonds of a mission collected.
class CurrenciesCurrentValueController final : public ::Currencies::Runtime::Stored::CurrentValuesControllerOf<SampleCurrencyTable> {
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
  explicit CurrenciesCurrentValueController(Dependencies deps);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<DailyRewardConsumed> dailyRewards;
  std::shared_ptr<MissionCollected> missions;
};

/// The all-time totals earned by purchases, one frame after the start-up answer.
using CurrenciesPurchasedValueController = ::Currencies::Runtime::Stored::PurchasedValuesControllerOf<SampleCurrencyTable>;

/// The start-up step: on the chain's request, Init of the balances, then of the totals, then the answer.
using CurrenciesInitilizationController = ::Currencies::Runtime::Stored::InitializationControllerOf<CurrencyType>;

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
