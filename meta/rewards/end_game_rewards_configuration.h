#pragma once
/// The reward bar's step table: read from the packaged asset
/// "EndGameRewardsNoThemes" when the start-up chain asks, its rewards built by
/// the registry, then EndGameRewardsNoThemeInitializedInfo (replayed to late
/// subscribers). An asset that fails to load or parse is logged and nothing
/// is announced. Main thread only.
///
/// | frame | what happens                                                  |
/// |-------|---------------------------------------------------------------|
/// | N     | WantToInitializeEndGameRewardsCurrenciesInfo: the load starts  |
/// | N+k   | the asset is read: table built, handle released, signal sent   |

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/rewards/game_rewards.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::EndGame {

class EndGameRewardsNoThemeConfigurationController final
    : public Common::AbstractController,
      public IEndGameRewardsService,
      public virtual Common::IObservable<Startup::EndGameRewardsNoThemeInitializedInfo> {
 public:
  static constexpr const char* kAssetKey = "EndGameRewardsNoThemes";
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeEndGameRewardsCurrenciesInfo>,
                                  ::Rewardables::IRewardablesController, engine::io::IAssetLoader>;
  using Interfaces =
      engine::di::Interfaces<IEndGameRewardsService, Common::IObservable<Startup::EndGameRewardsNoThemeInitializedInfo>>;
  EndGameRewardsNoThemeConfigurationController(
      std::shared_ptr<Common::IObservable<Startup::WantToInitializeEndGameRewardsCurrenciesInfo>> requests,
      std::shared_ptr<::Rewardables::IRewardablesController> rewardables,
      std::shared_ptr<engine::io::IAssetLoader> assets)
      : requests(std::move(requests)), rewardables(std::move(rewardables)), assets(std::move(assets)) {}

  // Before the table is read: no step (the chain reads the table only after the signal).
  Step FirstStep() const override { return table ? table->FirstStep() : Step{}; }
  Common::Optional<Step> GetCurrentStep(int32_t stars) const override {
    return table ? table->GetCurrentStep(stars) : Common::Optional<Step>{};
  }
  Common::Optional<Step> GetNextStep(int32_t id) const override {
    return table ? table->GetNextStep(id) : Common::Optional<Step>{};
  }
  int32_t ZeroStarsFromNbStars(int32_t stars) const override { return table ? table->ZeroStarsFromNbStars(stars) : 0; }
  int32_t MaxStarsStepFromStars(int32_t stars) const override { return table ? table->MaxStarsStepFromStars(stars) : 0; }

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::EndGameRewardsNoThemeInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Loaded(engine::io::AssetHandle& handle);

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeEndGameRewardsCurrenciesInfo>> requests;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<engine::io::AssetHandle> loading;
  std::optional<GameRewards> table;
  engine::rx::ReplaySubject<Startup::EndGameRewardsNoThemeInitializedInfo> initialized;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
