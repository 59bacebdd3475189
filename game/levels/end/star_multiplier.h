#pragma once
/// The end-of-level star multiplier: its block (x2 and x3 rewarded buttons,
/// the ad-free booster badges with their timers, the multiplied stars), the
/// buy-booster button, and the credit of the multiplied share of a level's
/// stars: after a rewarded ad (tripled, spending one TripleStars item, when
/// the player owns one) or while an ad-free booster runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "game/levels/end/end_game_parts.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "shared/currencies/currencies_contracts.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::EndGame {

/// The multiplier block, made in the scene; no logic beyond its two operations.
class EndGameStarMultiplierExposer : public engine::scene::Behaviour {
 public:
  enum class VisualState : int32_t { AdsX2 = 0, AdsX3 = 1, BoosterX2 = 2, BoosterX3 = 3, RewardedStars = 4 };

  engine::scene::RectTransform* tutorialZone = nullptr;
  engine::scene::Ref<engine::scene::CanvasGroup> canvasGroup;
  engine::scene::GameObject* adsX2ButtonRoot = nullptr;
  engine::scene::Ref<engine::scene::Selectable> adsX2Button;
  engine::scene::Ref<engine::scene::Text> adsX2ButtonText;
  engine::scene::GameObject* adsX3ButtonRoot = nullptr;
  engine::scene::Ref<engine::scene::Selectable> adsX3Button;
  engine::scene::Ref<engine::scene::Text> adsX3ButtonText;
  engine::scene::Ref<engine::scene::Text> adsX3ButtonCountText;
  engine::scene::GameObject* boosterX2ButtonRoot = nullptr;
  engine::scene::Ref<engine::scene::Text> boosterX2ButtonText;
  engine::scene::Ref<engine::scene::Text> boosterX2ButtonTimerText;
  engine::scene::GameObject* boosterX3ButtonRoot = nullptr;
  engine::scene::Ref<engine::scene::Text> boosterX3ButtonText;
  engine::scene::Ref<engine::scene::Text> boosterX3ButtonTimerText;
  engine::scene::Ref<engine::scene::CanvasGroup> rewardedStarsCanvasGroup;
  engine::scene::Ref<engine::scene::Text> rewardedStarsCountText;
  engine::scene::GameObject* rewardedStarsTimerRoot = nullptr;
  engine::scene::Ref<engine::scene::Text> rewardedStarsTimerText;
  engine::scene::Ref<engine::scene::PlayableDirector> timelineButtonToRewardedStars;

  /// Transparent, deaf to taps, the transition to the multiplied stars at its start.
  void Reset();
  /// Shows the part of the block for the state; another value throws naming "visualState".
  void SetVisualState(VisualState visualState);
};

/// The button that opens the ad-free booster offer.
class EndGameBuyBoosterExposer : public engine::scene::Behaviour {
 public:
  enum class VisualState : int32_t { Disabled = 0, Enabled = 1 };

  engine::scene::GameObject* buyBoosterPopupButtonRoot = nullptr;
  engine::scene::RectTransform* buyBoosterPopupTutorialZone = nullptr;
  engine::scene::Ref<engine::scene::Selectable> buyBoosterPopupButton;
  VisualState visualState = VisualState::Enabled;

  void SetVisualState(VisualState state);
};

class EndGameStarMultiplier final : public IEndGameStarMultiplier {
 public:
  using VisualState = EndGameStarMultiplierExposer::VisualState;
  using BoosterState = EndGameBuyBoosterExposer::VisualState;

  using Inject = engine::di::Deps<
      engine::di::Id<"EndGameMenu/StarMultiplier", EndGameStarMultiplierExposer>,
      engine::di::Id<"EndGameMenu/BuyBooster", EndGameBuyBoosterExposer>, ::DefaultConfig::Runtime::IConfigValuesService,
      ::Localization::ILocalizationManager, Currencies::ICurrenciesCurrentValueController,
      Currencies::ICurrenciesBalanceController, IAdFreeStarMultiplierDiscounts, ::Localization::IRemainingTimeTextController,
      IEndGameTutorialService>;
  using Interfaces = engine::di::Interfaces<IEndGameStarMultiplier>;

  EndGameStarMultiplier(std::shared_ptr<EndGameStarMultiplierExposer> exposer,
                        std::shared_ptr<EndGameBuyBoosterExposer> buyBoosterExposer,
                        std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                        std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                        std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currentValues,
                        std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                        std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts,
                        std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController,
                        std::shared_ptr<IEndGameTutorialService> tutorialService);
  ~EndGameStarMultiplier() override;

  void PrepareLabels() override;
  void ResetAndPrepareButton(int32_t levelIndex) override;
  engine::tasks::Task<> HandleAdFreeStarMultiplierActivation(engine::tasks::CancellationToken token) override;
  bool ApplyMultiplier(const GameResult& gameResult) override;
  void DisableInput() override;
  void StopTimers() override;

  VisualState GetStarMultiplierVisualState() const;
  bool HasTripleStarsCurrency() const;
  void PrepareStarMultiplierButton();
  /// Credits Score x (value - 1) stars; false when that is nothing, so no
  /// star report will come.
  bool HandleStarMultiplier(const GameResult& gameResult, bool triple, bool booster);

 private:
  std::shared_ptr<EndGameStarMultiplierExposer> exposer;
  std::shared_ptr<EndGameBuyBoosterExposer> buyBoosterExposer;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currentValues;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
  std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts;
  std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController;
  std::shared_ptr<IEndGameTutorialService> tutorialService;

  int32_t currentLevelIndex = 0;
  TimedDiscount lastAdFreeStarMultiplier;
  std::vector<::Localization::RemainingTimeTextEntity> starMultiplierTimeEntities;
  engine::rx::Disposable grantedSubscription;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
