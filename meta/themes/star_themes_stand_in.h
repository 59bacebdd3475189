// Stand-in: leaves out the themes unlocked with stars; the theme table is past its end (no theme left to earn), no star gain unlocks a theme and no background loads.
#pragma once

#include "engine/di/inject.h"
#include "meta/rewards/end_game_reward_steps.h"
#include "meta/themes/theme_unlock.h"

namespace Lettora::Scripts::Runtime::Themes {

class EveryStarThemeUnlocked final : public EndGame::IEndGameRewardsService, public IStarThemesUnlocks, public IThemesServices {
 public:
  using Interfaces = engine::di::Interfaces<IStarThemesUnlocks, IThemesServices>;
  EndGame::Step FirstStep() const override { return {}; }
  Common::Optional<EndGame::Step> GetCurrentStep(int32_t) const override {
    return Common::Optionals::Empty<EndGame::Step>();
  }
  Common::Optional<EndGame::Step> GetNextStep(int32_t) const override { return Common::Optionals::Empty<EndGame::Step>(); }
  int32_t ZeroStarsFromNbStars(int32_t) const override { return 0; }
  int32_t MaxStarsStepFromStars(int32_t) const override { return 0; }
  Common::Optional<ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t, int32_t) const override {
    return Common::Optionals::Empty<ColorsAndBackGround>();
  }
  Common::Optional<ColorsAndBackGround> LastUnlockedTheme() const override {
    return Common::Optionals::Empty<ColorsAndBackGround>();
  }
  void GetBackgroundSprite(const std::string&, std::function<void(engine::scene::SpriteRef)>) override {}
};

}  // namespace Lettora::Scripts::Runtime::Themes
