#pragma once
/// Which themes the player owns. Each theme of the classic list that is not
/// free and not bought gets a star threshold from the "EndGameRewardsThemes"
/// step table (the k-th theme, in category then level order, needs the stars
/// of the k steps after the first); a theme is the player's once the Stars
/// balance reaches its threshold, or for good once bought with a rewarded
/// video or coins, which lowers the thresholds of the themes after it. Also
/// serves the table as "EndGameRewards/Themes", which stops once every star
/// theme is reached. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/io/asset_loader.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/rewards/game_rewards.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "meta/themes/theme_save_controller.h"
#include "meta/themes/theme_unlock.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Themes {

struct UnlockableTheme {
  ColorsAndBackGround config;
  int32_t requiredStars = 0;
  bool purchased = false;
  const ColorsAndBackGround& Config() const { return config; }
  int32_t RequiredStars() const { return requiredStars; }
  bool Purchased() const { return purchased; }
};

/// Where a rewarded video for a theme is asked from.
enum class UnlockThemeSource : int32_t { ThemePopup = 0, UnlockThemeSplashcreenPopup = 1 };

/// The coin price of any theme.
int32_t UnlockCoinsCost(const ::DefaultConfig::Runtime::IConfigValuesService& config);

class ThemeUnlockedController final : public Common::AbstractController,
                                      public EndGame::IEndGameRewardsService,
                                      public IStarThemesUnlocks,
                                      public IThemeUnlockedController,
                                      public virtual Common::IObservable<Startup::EndGameRewardsThemesInitializedInfo> {
 public:
  static constexpr const char* kAssetKey = "EndGameRewardsThemes";
  using Source = Ads::RewardedAdSourceType;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeEndGameRewardsThemesInfo>> requests;
    engine::di::Id<"ColorsAndBackgrounds/Classic", ColorsAndBackgroundsConfig> classic;
    std::shared_ptr<IThemeSaveServices> save;
    std::shared_ptr<Common::Application::IAdRewardedResultStream<Source>> adResults;
    std::shared_ptr<AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Source>> videos;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balance;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    std::shared_ptr<Currencies::ICurrencyUpdateStream> currencyUpdates;
    std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
    std::shared_ptr<engine::io::IAssetLoader> assets;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  };
  using Interfaces = engine::di::Interfaces<IStarThemesUnlocks, IThemeUnlockedController,
                                            Common::IObservable<Startup::EndGameRewardsThemesInitializedInfo>>;
  explicit ThemeUnlockedController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::vector<ColorsAndBackGround>>& UnlockedThemes() const { return unlockedThemes; }
  const std::vector<UnlockableTheme>& AllUnlockableThemes() const { return allUnlockableThemes; }
  const std::vector<UnlockableTheme>& RemainingUnlockableThemes() const { return remainingUnlockableThemes; }
  int32_t TotalThemesToUnlockCount() const { return totalThemesToUnlockCount; }

  Common::Optional<int32_t> GetRequiredStarsToUnlock(const ColorsAndBackGround& theme) const;
  Common::Optional<ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t before, int32_t after) const override;
  Common::Optional<ColorsAndBackGround> LastUnlockedTheme() const override;
  Common::Optional<ColorsAndBackGround> GetNextThemeToUnlockWithStars(int32_t current) const override;
  bool AllThemeUnlockedForNbStars(int32_t nbStars) const;

  /// Asks for a rewarded video; the theme is counted bought only when it completes.
  void WatchRewarded(const ColorsAndBackGround& theme, UnlockThemeSource source);
  /// Spends the coin price; the theme is counted bought when the coins go.
  void UnlockWithCurrency(const ColorsAndBackGround& theme, UnlockThemeSource source);

  // The step table, before it is read: no step (the chain reads it only after the signal).
  EndGame::Step FirstStep() const override { return table ? table->FirstStep() : EndGame::Step{}; }
  Common::Optional<EndGame::Step> GetCurrentStep(int32_t stars) const override;
  Common::Optional<EndGame::Step> GetNextStep(int32_t id) const override {
    return table ? table->GetNextStep(id) : Common::Optional<EndGame::Step>{};
  }
  int32_t ZeroStarsFromNbStars(int32_t stars) const override { return table ? table->ZeroStarsFromNbStars(stars) : 0; }
  int32_t MaxStarsStepFromStars(int32_t stars) const override { return table ? table->MaxStarsStepFromStars(stars) : 0; }

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::EndGameRewardsThemesInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }

  /// Builds the lists from a table already read (the start-up load, and tests).
  void UseTable(EndGame::GameRewards rewards);

 protected:
  void InitializeController() override;

 private:
  void Loaded(engine::io::AssetHandle& handle);
  void UpdateUnlockableThemes();
  void UpdateUnlockedThemes();
  int32_t Stars() const;

  Dependencies deps;
  std::shared_ptr<engine::io::AssetHandle> loading;
  std::optional<EndGame::GameRewards> table;
  std::vector<UnlockableTheme> allUnlockableThemes;
  std::vector<UnlockableTheme> remainingUnlockableThemes;
  engine::rx::ReactiveProperty<std::vector<ColorsAndBackGround>> unlockedThemes;
  std::optional<ColorsAndBackGround> rewardedTheme;
  Source adSource = Source::ThemeUnlock;
  int32_t totalThemesToUnlockCount = 0;
  engine::rx::ReplaySubject<Startup::EndGameRewardsThemesInitializedInfo> initialized;
};

}  // namespace Lettora::Scripts::Runtime::Themes
