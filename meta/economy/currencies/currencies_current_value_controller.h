#pragma once
/// The ten balances: created by Init, loaded one frame after the start-up
/// answer, changed only by transactions, each change one update published to
/// every observer in subscription order and stored (written and flushed) by
/// the controller's own observer, which subscribed first.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Init (start-up step): every balance exists and reads 0           |
/// | N+1   | the load: one update per currency, in load order                 |
/// | later | TryTransaction and the four credits of other features            |
///
/// The load, per currency (k its key, legacy "user_soft_currency" for Coins):
/// k stored: Loading (stored + legacy, the legacy key deleted); else legacy
/// present: InitializeByTransferringFromOldPlayerPref; else a configured
/// "Currency<n>WelcomePack": WelcomePack; else Initialize 0.
///
/// Guards of this build: a transaction or credit before the load is refused
/// with an error line and writes nothing; a credit or transaction of a
/// currency without a balance is ignored with an error line; a sum beyond the
/// 32-bit range saturates at the bound with an error line. Values read from
/// storage are used as read, negative ones included. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shared/startup/startup_signals.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/levels/level_config_data.h"
#include "meta/daily/daily_puzzle_reward.h"
#include "meta/economy/currencies/currencies_player_pref_keys.h"
#include "shared/currencies/currency_type.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Currencies {

using GameCompletedStream = Transitions::IGameCompletedStream<Levels::LevelConfigData, float>;

namespace detail {
/// a + b, held at the 32-bit bounds; an error line names `what` when it is.
int32_t SaturatingAdd(int32_t a, int32_t b, std::string_view what);
}  // namespace detail

class CurrenciesCurrentValueController final : public Common::AbstractController,
                                               public ICurrenciesCurrentValueController,
                                               public ICurrenciesBalanceController,
                                               public ICurrencyUpdateStream,
                                               public IBankruptcyNotification {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences, DefaultConfig::Runtime::IConfigValuesService,
                                  ::Localization::ILocalizationManager, CurrenciesPlayerPrefKeys,
                                  Common::IObservable<Startup::CurrenciesInitializedInfo>,
                                  engine::rx::MainThreadScheduler, DailyReward::ISingleDailyRewardConsumedStream,
                                  Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>,
                                  Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>, GameCompletedStream>;
  using Interfaces = engine::di::Interfaces<ICurrenciesCurrentValueController, ICurrenciesBalanceController,
                                            ICurrencyUpdateStream, IBankruptcyNotification>;

  CurrenciesCurrentValueController(
      std::shared_ptr<engine::io::IPreferences> preferences,
      std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<CurrenciesPlayerPrefKeys> keys,
      std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> initialized,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
      std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards,
      std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzleRewards,
      std::shared_ptr<Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>> premiumSpins,
      std::shared_ptr<GameCompletedStream> gameCompleted);

  void Init() override;
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override;
  const std::vector<CurrencyType>& CurrencyTypes() const override { return currencyTypes; }
  std::string GetBalancePrefKey(CurrencyType type) const override { return keys->GetCurrencyPlayerPrefKey(type); }
  std::string GetCurrencyName(CurrencyType type) const override;
  void TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CurrencyUpdate> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<CurrencyBankruptcySignal> observer) override {
    return bankruptcies.SubscribeObserver(std::move(observer));
  }
  /// True once the stored balances are loaded.
  bool Loaded() const { return loaded; }

 protected:
  void InitializeController() override;

 private:
  void Load();
  void Store(const CurrencyUpdate& update);
  /// Publishes a reward of another feature when it is a currency.
  void Credit(const ::Rewardables::RewardablePtr& reward, CurrencyUpdateReason reason);
  /// The balance of `type`, or null with an error line naming `action`.
  engine::rx::ReactiveProperty<int32_t>* Balance(CurrencyType type, std::string_view action);

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<CurrenciesPlayerPrefKeys> keys;
  std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> initialized;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards;
  std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzleRewards;
  std::shared_ptr<Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>> premiumSpins;
  std::shared_ptr<GameCompletedStream> gameCompleted;

  const std::vector<CurrencyType> currencyTypes = AllCurrencyTypes();
  std::map<CurrencyType, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> balances;
  std::map<CurrencyType, std::string> names;
  engine::rx::Subject<CurrencyUpdate> updates;
  engine::rx::Subject<CurrencyBankruptcySignal> bankruptcies;
  bool loaded = false;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
