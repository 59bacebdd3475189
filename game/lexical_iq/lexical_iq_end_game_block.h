#pragma once
/// The end-of-level menu's lexical IQ block: the player's IQ ("IQ {0}"), or
/// below "lexical_iq_availability_min_level" a text naming that level, beside
/// a brain figure made for the level (the one with the cup while an
/// individual leaderboard period runs, else one drawn at random). The figure
/// fades out while a popup covers the menu and back after it, and goes when
/// the menu leaves the screen.
///
/// | when                               | what happens                                         |
/// |------------------------------------|------------------------------------------------------|
/// | PrepareLexicalIQ(level)            | asks the season service (at most 1 s), then texts,   |
/// |                                    | layout and figure                                    |
/// | visibility false / true, a figure  | the running fade jumps to its end; a 0.5 s fade runs |
/// |                                    | (particles hidden at once / shown after the fade in) |
/// | the end-of-level menu not visible  | the figure is destroyed, the particles hidden        |
///
/// A visibility signal without a figure is ignored. Main thread only.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "engine/scene/transform.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/lexical_iq/lexical_iq_controllers.h"
#include "meta/quiz/quiz_progression.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "services/facade/season_contracts.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

/// The end-of-level menu's word on the figure: hidden while a popup opens over the menu, shown when it has closed.
struct LexicalIQEndGameBrainyShown {
  bool Visible = true;
  bool operator==(const LexicalIQEndGameBrainyShown&) const = default;
};

class LexicalIQEndGameExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> brainyContainer;
  engine::scene::Ref<engine::scene::GameObject> brainyParticleContainer;
  engine::scene::Ref<engine::scene::Transform> lexicalIQLockContainer;
  engine::scene::Ref<engine::scene::Text> lexicalIQLockText;
  engine::scene::Ref<engine::scene::Transform> iqContainer;
  engine::scene::Ref<engine::scene::Text> iqText;
  /// The figure while locked, the one with the cup, and those drawn from.
  std::shared_ptr<const engine::scene::Prefab> brainyDefault;
  std::shared_ptr<const engine::scene::Prefab> brainyCup;
  std::vector<std::shared_ptr<const engine::scene::Prefab>> brainyTemplates;
};

class LexicalIQEndGameMenuContainerController final : public Common::AbstractController,
                                                      public ILexicalIQEndGameMenuContainerController {
 public:
  using Inject =
      engine::di::Deps<LexicalIQCurrentIQStatisticsValuesController, ::Localization::ILocalizationManager,
                       ::DefaultConfig::Runtime::IConfigValuesService, ::Transitions::ICurrentMenuStateController,
                       Common::IObservable<LexicalIQEndGameBrainyShown>,
                       engine::di::Id<"EndGameMenu/LexicalIQ/Exposer", LexicalIQEndGameExposer>,
                       ClientBundle::IClientBundleConfigurationService, engine::tween::TweenManager>;
  using Interfaces = engine::di::Interfaces<ILexicalIQEndGameMenuContainerController>;

  LexicalIQEndGameMenuContainerController(std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics,
                                          std::shared_ptr<::Localization::ILocalizationManager> localization,
                                          std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
                                          std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState,
                                          std::shared_ptr<Common::IObservable<LexicalIQEndGameBrainyShown>> brainyShown,
                                          std::shared_ptr<LexicalIQEndGameExposer> exposer,
                                          std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons,
                                          std::shared_ptr<engine::tween::TweenManager> tweens);
  ~LexicalIQEndGameMenuContainerController() override;

  /// How long the season service may take before the block is made without its answer (unscaled seconds).
  static constexpr double kSeasonAnswerSeconds = 1.0;

  engine::tasks::Task<> PrepareLexicalIQ(int32_t currentLevelIndex, engine::tasks::CancellationToken token) override;

  /// The figure of the current level; null when there is none.
  engine::scene::GameObject* CurrentBrainy() const { return currentBrainy.Get(); }

 protected:
  void InitializeController() override;

 private:
  void PrepareAnimation(int32_t levelIndex, bool leaderboard);
  void RemoveBrainy();
  engine::tasks::Task<> FadeInBrainyTask(bool fadeIn, engine::tasks::CancellationToken token);
  void SetBrainyAlpha(float alpha);

  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
  std::shared_ptr<Common::IObservable<LexicalIQEndGameBrainyShown>> brainyShown;
  std::shared_ptr<LexicalIQEndGameExposer> exposer;
  std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons;
  std::shared_ptr<engine::tween::TweenManager> tweens;

  engine::scene::Ref<engine::scene::GameObject> currentBrainy;
  std::vector<engine::scene::Ref<engine::scene::SpriteRenderer>> brainySpriteRenders;
  std::unique_ptr<engine::tasks::CancellationTokenSource> brainySpriteToken;
  std::mt19937 random{std::random_device{}()};
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
