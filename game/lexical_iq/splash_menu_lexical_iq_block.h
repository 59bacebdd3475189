#pragma once
/// The lexical IQ block on the home screen's lexical IQ button: the player's
/// lexical IQ in words and as a number, shown once the player is eligible
/// and the statistics are known.
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "game/home/splash_menu_button_services.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "game/lexical_iq/lexical_iq_controllers.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

class SplashMenuLexicalIQContainerService final : public Menus::Splash::ISplashMenuLexicalIQContainerService {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/ProfileButtonLexicalIQTextDescription", engine::scene::Text>,
                                  engine::di::Id<"SplashMenu/ProfileButtonLexicalIQValueText", engine::scene::Text>,
                                  engine::di::Id<"SplashMenu/ProfileButtonLexcialIQContainer", engine::scene::GameObject>,
                                  engine::di::Lazy<LexicalIQNextThresholdController>,
                                  engine::di::Lazy<LexicalIQCurrentIQStatisticsValuesController>,
                                  engine::di::Optional<InGame::ILexicalIQEligibilityService>, Localisation>;
  using Interfaces = engine::di::Interfaces<Menus::Splash::ISplashMenuLexicalIQContainerService>;
  SplashMenuLexicalIQContainerService(std::shared_ptr<engine::scene::Text> description, std::shared_ptr<engine::scene::Text> value,
                                      std::shared_ptr<engine::scene::GameObject> root,
                                      engine::di::LazyRef<LexicalIQNextThresholdController> nextThreshold,
                                      engine::di::LazyRef<LexicalIQCurrentIQStatisticsValuesController> statistics,
                                      std::shared_ptr<InGame::ILexicalIQEligibilityService> eligibility,
                                      std::shared_ptr<Localisation> localization)
      : description(std::move(description)),
        value(std::move(value)),
        root(std::move(root)),
        nextThreshold(std::move(nextThreshold)),
        statistics(std::move(statistics)),
        eligibility(std::move(eligibility)),
        localization(std::move(localization)) {}

  /// Hidden until the statistics and the next threshold are known; then the
  /// texts are written, and the block shows while the player is eligible.
  void UpdateContainer() override;

 private:
  std::shared_ptr<engine::scene::Text> description;
  std::shared_ptr<engine::scene::Text> value;
  std::shared_ptr<engine::scene::GameObject> root;
  // Lazy: the statistics follow the level loads, which the home screen's Play leads to.
  engine::di::LazyRef<LexicalIQNextThresholdController> nextThreshold;
  engine::di::LazyRef<LexicalIQCurrentIQStatisticsValuesController> statistics;
  std::shared_ptr<InGame::ILexicalIQEligibilityService> eligibility;
  std::shared_ptr<Localisation> localization;
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
