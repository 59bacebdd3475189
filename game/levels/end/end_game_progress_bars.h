#pragma once
/// EndGameProgressBars: the end-of-level menu's two step bars in motion. At
/// the menu's preparation the bars are put where the level's stars start;
/// the collect sequence then grants every step the gain completes (before
/// anything moves, so a cancelled or fast-forwarded sequence never loses a
/// reward), flies the stars in while the counters count up, plays one box and
/// reward animation per completed reward step and one theme popup per
/// completed theme step, refilling the bar after each, then plays the
/// leaderboard rank display and fades in the multiplier block and the Next
/// button. A rewarded multiplier runs the same bar sequence for its extra
/// stars.
///
/// The collect sequence, in phases:
///
/// | phase | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | A     | completed steps granted, the menu told; wait 1 s                   |
/// | B     | star flight and counters to their targets, together; bars at end  |
/// | C     | per reward step: box, reward animation, box, fade, refill          |
/// | D     | per theme step: theme popup (awaited until it closes), fade, refill|
///
/// A cancelled sequence stops where it stands: its current tween completes,
/// its current timeline is shown at its end, and the rest is skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/streams/observable_contract.h"
#include "game/levels/end/end_game_bar_steps.h"
#include "game/levels/end/end_game_menu_exposer.h"
#include "game/levels/end/end_game_parts.h"
#include "game/levels/end/leaderboard_button_controller.h"
#include "game/levels/end/star_multiplier.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "shared/popups/popup_type.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "meta/rewards/progress_bar_timeline_script.h"
#include "meta/themes/theme_unlock.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/popup_models.h"

namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::EndGame {

/// One bar's scene parts.
struct EndGameBar {
  std::shared_ptr<Animations::ProgressBarTimelineScript> fill;
  std::shared_ptr<engine::scene::CanvasGroup> maskFill;
  std::shared_ptr<engine::scene::Text> text;
  std::shared_ptr<engine::scene::ParticleSystem> particles;
};

/// The scene elements of the bars, by their injection ids.
struct EndGameBarsElements {
  using Bar = Animations::ProgressBarTimelineScript;
  using Inject = engine::di::Deps<
      engine::di::Id<"EndGameMenu/Timelines", EndGameMenuExposer>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarNoTheme", Bar>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarNoTheme/MaskFill", engine::scene::CanvasGroup>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarNoTheme/Text", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/ProgressBar/NoThemeParticle", engine::scene::ParticleSystem>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarOnlyTheme", Bar>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarOnlyTheme/MaskFill", engine::scene::CanvasGroup>,
      engine::di::Id<"EndGameMenu/EndGamePopup/ProgressBarOnlyTheme/Text", engine::scene::Text>,
      engine::di::Id<"EndGameMenu/ProgressBar/OnlyThemeParticle", engine::scene::ParticleSystem>,
      engine::di::Id<"EndGameMenu/EndGamePopup/IconThemeMain", engine::scene::Image>,
      engine::di::Id<"EndGameMenu/StarMultiplier", EndGameStarMultiplierExposer>,
      engine::di::Id<"EndGameMenu/Leaderboard/Timelines", EndGameLeaderboardButtonExposer>>;
  EndGameBarsElements(std::shared_ptr<EndGameMenuExposer> exposer, std::shared_ptr<Bar> noThemeFill,
                      std::shared_ptr<engine::scene::CanvasGroup> noThemeMask, std::shared_ptr<engine::scene::Text> noThemeText,
                      std::shared_ptr<engine::scene::ParticleSystem> noThemeParticles, std::shared_ptr<Bar> onlyThemeFill,
                      std::shared_ptr<engine::scene::CanvasGroup> onlyThemeMask,
                      std::shared_ptr<engine::scene::Text> onlyThemeText,
                      std::shared_ptr<engine::scene::ParticleSystem> onlyThemeParticles,
                      std::shared_ptr<engine::scene::Image> iconThemeMain,
                      std::shared_ptr<EndGameStarMultiplierExposer> starMultiplier,
                      std::shared_ptr<EndGameLeaderboardButtonExposer> leaderboard)
      : endGameMenuExposer(std::move(exposer)),
        noTheme{std::move(noThemeFill), std::move(noThemeMask), std::move(noThemeText), std::move(noThemeParticles)},
        onlyTheme{std::move(onlyThemeFill), std::move(onlyThemeMask), std::move(onlyThemeText),
                  std::move(onlyThemeParticles)},
        endGameMenuIconThemeMain(std::move(iconThemeMain)),
        starMultiplierExposer(std::move(starMultiplier)),
        leaderboardButtonExposer(std::move(leaderboard)) {}

  std::shared_ptr<EndGameMenuExposer> endGameMenuExposer;
  EndGameBar noTheme;
  EndGameBar onlyTheme;
  std::shared_ptr<engine::scene::Image> endGameMenuIconThemeMain;
  std::shared_ptr<EndGameStarMultiplierExposer> starMultiplierExposer;
  std::shared_ptr<EndGameLeaderboardButtonExposer> leaderboardButtonExposer;
};

/// The features the bars ask things of.
struct EndGameBarsNeighbours {
  using PopupState = ::Popups::PopupState<Popups::PopupType>;
  using Inject = engine::di::Deps<IGameCompletedLeaderboardButtonController, Animations::IAnimationRewardsController,
                                  Themes::IThemeUnlockedController, Themes::IStarThemesUnlocks,
                                  Themes::IThemeBackgroundsIconsServices, Themes::IThemesServices,
                                  IAdFreeStarMultiplierDiscounts, Common::IObservable<PopupState>>;
  EndGameBarsNeighbours(std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboard,
                        std::shared_ptr<Animations::IAnimationRewardsController> animations,
                        std::shared_ptr<Themes::IThemeUnlockedController> themeUnlocked,
                        std::shared_ptr<Themes::IStarThemesUnlocks> starThemes,
                        std::shared_ptr<Themes::IThemeBackgroundsIconsServices> themeIcons,
                        std::shared_ptr<Themes::IThemesServices> themes,
                        std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts,
                        std::shared_ptr<Common::IObservable<PopupState>> popupStates)
      : leaderboardButtonController(std::move(leaderboard)),
        animationRewardsController(std::move(animations)),
        themeUnlockedController(std::move(themeUnlocked)),
        starThemesUnlocks(std::move(starThemes)),
        themeBackgroundsIconsServices(std::move(themeIcons)),
        themesServices(std::move(themes)),
        adFreeDiscounts(std::move(discounts)),
        popupStateStream(std::move(popupStates)) {}

  std::shared_ptr<IGameCompletedLeaderboardButtonController> leaderboardButtonController;
  std::shared_ptr<Animations::IAnimationRewardsController> animationRewardsController;
  std::shared_ptr<Themes::IThemeUnlockedController> themeUnlockedController;
  std::shared_ptr<Themes::IStarThemesUnlocks> starThemesUnlocks;
  std::shared_ptr<Themes::IThemeBackgroundsIconsServices> themeBackgroundsIconsServices;
  std::shared_ptr<Themes::IThemesServices> themesServices;
  std::shared_ptr<IAdFreeStarMultiplierDiscounts> adFreeDiscounts;
  std::shared_ptr<Common::IObservable<PopupState>> popupStateStream;
};

class EndGameProgressBars final : public IEndGameProgressBars {
 public:
  using Interfaces = engine::di::Interfaces<IEndGameProgressBars>;
  using Inject = engine::di::Deps<EndGameBarsElements, EndGameBarsNeighbours, EndGameBarSteps,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::Localization::ILocalizationManager,
                                  engine::tween::TweenManager>;
  EndGameProgressBars(std::shared_ptr<EndGameBarsElements> elements, std::shared_ptr<EndGameBarsNeighbours> neighbours,
                      std::shared_ptr<EndGameBarSteps> barSteps,
                      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                      std::shared_ptr<engine::tween::TweenManager> tweens);
  ~EndGameProgressBars() override;

  void ConnectMenu(EndGameBarsMenu menu) override { this->menu = std::move(menu); }
  void SetProgressBarsAtRest(const Currencies::CurrencyUpdate& update) override;
  engine::tasks::Task<> SetAnimations(Currencies::CurrencyUpdate update, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> AnimateAddedStars(Currencies::CurrencyUpdate update) override;
  bool GainReward() const override { return gainReward; }
  void ResetBars() override;

  const ProgressBarConfig& Config() const { return progressBarConfig; }
  int32_t NoThemeCounter() const { return currentAnimationBarNoThemeValue; }
  int32_t OnlyThemeCounter() const { return currentAnimationBarOnlyThemeValue; }

 private:
  ProgressBarConfig InitProgressionBars(int32_t totalStars, int32_t score);
  engine::tasks::Task<> BarAnimationSequence(int32_t totalStars, int32_t score, bool collect,
                                             engine::tasks::CancellationToken token);
  engine::tasks::Task<> GetRewardNoThemeAnimationSequence(::Rewardables::RewardablePtr reward);
  engine::tasks::Task<> GetRewardThemeAnimationSequence(int32_t totalStars, int32_t score,
                                                        engine::tasks::CancellationToken token);
  engine::tasks::Task<> WaitForThemePopupClosing(engine::tasks::CancellationToken token);
  engine::tasks::Task<> DisplayLeaderboardRankSequence(engine::tasks::CancellationToken token);
  void SetRewardThemeToLastUnLockableTheme();
  void SetThemProgressBarThemeTextToCompleted();
  void LoadThemeIcon(const std::string& spriteName);
  std::function<void(engine::scene::SpriteRef)> IconSetter() const;
  void SetNoThemeCounter(int32_t value);
  void SetOnlyThemeCounter(int32_t value);
  void FadeLayer(engine::scene::CanvasGroup& layer, float alpha, double seconds, engine::tasks::CancellationToken token);
  void RenewAnimationToken(const engine::tasks::CancellationToken& parent);

  std::shared_ptr<EndGameBarsElements> elements;
  std::shared_ptr<EndGameBarsNeighbours> neighbours;
  std::shared_ptr<EndGameBarSteps> barSteps;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  EndGameBarsMenu menu;

  ProgressBarConfig progressBarConfig;
  int32_t maxAnimationNoThemeProgressBarTextValue = 0;
  int32_t maxAnimationOnlyThemeProgressBarTextValue = 0;
  int32_t currentAnimationBarNoThemeValue = 0;
  int32_t currentAnimationBarOnlyThemeValue = 0;
  bool gainReward = false;
  /// Ends every running step when the bars go (a reward animation is never cancelled by the menu).
  engine::tasks::CancellationTokenSource lifetime;
  std::unique_ptr<engine::tasks::CancellationTokenSource> currentAnimationToken;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
