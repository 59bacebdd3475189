#pragma once
/// The daily puzzle's gifts: a table of counts of finished daily levels in a
/// month, each with weighted rewards; the last gift (count -1) stands at the
/// month's number of days. A finished level that brings the month to a gift's
/// count draws one of its rewards and sends it to the balances and the timed
/// discounts (DailyPuzzleEndGameReward).
///
/// Each gift of a month is granted once per language: the grant is noted in
/// the preferences before it is sent, so a level finished again, a clock moved
/// back or forward, or a calendar reopened never grants it a second time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily/daily_puzzle_reward.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/rewardable_json.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// The gifts table's text, a scene asset: {"rd":[{"nbG":5,"dprw":[{"rw":{"rt":..,"rc":..},"pc":70}]}]}.
struct DailyPuzzleRewardConfigurationText {
  std::string Text;
};

struct DailyPuzzleRewardJson {
  int32_t NbGrids = 0;
  std::vector<::Rewardables::RewardableProbabilityJson> DailyPuzzleRewardables;
};

/// Throws std::invalid_argument or the JSON reader's errors for a table not of that form.
std::vector<DailyPuzzleRewardJson> ParseDailyPuzzleRewardsConfiguration(const std::string& text);

class IDailyPuzzleRewardController {
 public:
  virtual ~IDailyPuzzleRewardController() = default;
  /// A reward drawn for the month's count, or none when no gift stands there.
  virtual Common::Optional<::Rewardables::RewardablePtr> GetRewardForNbGridsComplete(int32_t nbGrids,
                                                                                     int32_t daysInMonth) = 0;
  virtual void ConsumeDailyPuzzleReward(const ::Rewardables::RewardablePtr& reward) = 0;
  virtual int32_t GetMaxGridForLastGifts(int32_t daysInMonth) const = 0;
  virtual int32_t GetNbIntermediateGifts() const = 0;
  virtual int32_t GetIntermediateGiftByIndex(int32_t index) const = 0;
  /// The gift of the month's count, drawn and sent, unless it was granted already: then none.
  virtual Common::Optional<::Rewardables::RewardablePtr> TakeGiftOnce(int32_t year, int32_t month, int32_t nbGrids,
                                                                      int32_t daysInMonth) = 0;
};

class DailyPuzzleRewardController final : public Common::AbstractController,
                                          public IDailyPuzzleRewardController,
                                          public virtual Common::IObservable<DailyPuzzleEndGameReward> {
 public:
  // The registry is read lazily: its currency rewards reach the balances, which hear this controller's gifts,
  // and an owning edge kept the whole scene alive through that loop.
  using Inject = engine::di::Deps<engine::di::Lazy<::Rewardables::IRewardablesController>,
                                  Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>,
                                  DailyPuzzleRewardConfigurationText, engine::io::IPreferences,
                                  ::Localization::ILocalizationManager, engine::di::Optional<engine::core::IRandom>>;
  using Interfaces = engine::di::Interfaces<IDailyPuzzleRewardController, Common::IObservable<DailyPuzzleEndGameReward>>;

  DailyPuzzleRewardController(
      engine::di::Lazy<::Rewardables::IRewardablesController> rewardables,
      std::shared_ptr<Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> configurationReady,
      std::shared_ptr<DailyPuzzleRewardConfigurationText> table, std::shared_ptr<engine::io::IPreferences> preferences,
      std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<engine::core::IRandom> random = nullptr);

  Common::Optional<::Rewardables::RewardablePtr> GetRewardForNbGridsComplete(int32_t nbGrids, int32_t daysInMonth) override;
  void ConsumeDailyPuzzleReward(const ::Rewardables::RewardablePtr& reward) override;
  int32_t GetMaxGridForLastGifts(int32_t daysInMonth) const override;
  int32_t GetNbIntermediateGifts() const override { return static_cast<int32_t>(nbGridsForGifts.size()); }
  int32_t GetIntermediateGiftByIndex(int32_t index) const override { return nbGridsForGifts.at(index); }
  Common::Optional<::Rewardables::RewardablePtr> TakeGiftOnce(int32_t year, int32_t month, int32_t nbGrids,
                                                              int32_t daysInMonth) override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzleEndGameReward> observer) override {
    return dailyPuzzleEndGame.SubscribeObserver(std::move(observer));
  }

  /// The first reward whose running total of weights reaches a draw from 0 to the total, both included; none for no reward.
  static Common::Optional<::Rewardables::RewardablePtr> GetRandomReward(
      const std::vector<::Rewardables::RewardableProbability>& rewards, engine::core::IRandom& random);

  /// Reads the table (also done when the daily configuration is ready).
  void LoadTable();

 protected:
  void InitializeController() override;

 private:
  engine::di::LazyRef<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> configurationReady;
  std::shared_ptr<DailyPuzzleRewardConfigurationText> table;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<engine::core::IRandom> random;
  std::map<int32_t, std::vector<::Rewardables::RewardableProbability>> dailyPuzzleRewardables;
  std::vector<int32_t> nbGridsForGifts;
  int32_t lastGiftNbGrid = -1;
  std::vector<::Rewardables::RewardableProbability> lastGiftRewards;
  engine::rx::Subject<DailyPuzzleEndGameReward> dailyPuzzleEndGame;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
