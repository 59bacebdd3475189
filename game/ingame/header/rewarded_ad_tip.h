#pragma once
/// The one-time tip on the board's rewarded-ad button: the first time the
/// button shows in a level, once the board allows actions, it highlights the
/// button and tells how many coins one video gives. It counts as seen once it
/// has reached the screen ("InGame_RewardedAd_Tutorial_Shown"); a tip still
/// waiting for the board when the button hides comes back at its next showing.

#include <memory>

#include "board/ads_button/ads_button_controller.h"
#include "board/state/board_neighbours.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/foreground/tutorial_service.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/utils/transform_helper.h"

namespace Lettora::Scripts::Runtime::InGame {

class InGameRewardedAdTutorialController final : public Common::AbstractController, public IInGameRewardedAdTutorialController {
 public:
  static constexpr const char* kTutorialKey = "InGame_RewardedAd_Tutorial_Shown";
  static constexpr const char* kLocalizationKey = "InGame_RewardedAd_Tutorial";
  struct Dependencies {
    engine::di::Id<"InGame/Bonus/Ads/TransformAndContext", Utils::TransformAndContextExposer> transformAndContext;
    std::shared_ptr<Proto::IInGameAsyncActionAllowedService> inGameAsyncActionAllowedService;
    std::shared_ptr<Foreground::ITutorialService> tutorialService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Common::IObservable<Proto::InGameRewardedAdDisplayStatus>> inGameRewardedAdDisplayStatusStream;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  /// The board reads the tip's flag through IInGameRewardedAdTutorialController, bound over this by the composition root.
  using Interfaces = engine::di::Interfaces<>;
  explicit InGameRewardedAdTutorialController(Dependencies deps) : deps(std::move(deps)) {}

  bool IsDisplayingTutorial() const override { return isDisplayingTutorial; }
  void SetTutorialShown(bool value);
  bool TutorialHasBeenShown() const;

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> ShowTip(engine::tasks::CancellationToken token);

  Dependencies deps;
  engine::tasks::CancellationTokenSource lifeTimeCancellationTokenSource;
  bool isDisplayingTutorial = false;
};

}  // namespace Lettora::Scripts::Runtime::InGame
