#pragma once
/// The ten balances (written once for both games, stored_balances.h): created by Init, loaded one frame after the start-up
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
#include "meta/economy/currencies/stored_balances.h"
#include "shared/currencies/currency_type.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Currencies {

using GameCompletedStream = Transitions::IGameCompletedStream<Levels::LevelConfigData, float>;

/// The stored balances with the game's four credits: the daily reward, the
/// daily puzzle's gift, the premium spin and the stars of a level won.
class CurrenciesCurrentValueController final : public ::Currencies::Runtime::Stored::CurrentValuesControllerOf<GameCurrencyTable> {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences, DefaultConfig::Runtime::IConfigValuesService,
                                  ::Localization::ILocalizationManager, CurrenciesPlayerPrefKeys,
                                  Common::IObservable<Startup::CurrenciesInitializedInfo>,
                                  engine::rx::MainThreadScheduler, DailyReward::ISingleDailyRewardConsumedStream,
                                  Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>,
                                  Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>, GameCompletedStream>;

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

 protected:
  void InitializeController() override;

 private:
  /// Publishes a reward of another feature when it is a currency.
  void CreditReward(const ::Rewardables::RewardablePtr& reward, CurrencyUpdateReason reason);

  std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards;
  std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzleRewards;
  std::shared_ptr<Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>> premiumSpins;
  std::shared_ptr<GameCompletedStream> gameCompleted;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
