// Stand-in: leaves out the themes unlocked with stars; no theme is ever next and no icon loads.
#pragma once

#include "engine/di/inject.h"
#include "meta/themes/theme_unlock.h"

namespace Lettora::Scripts::Runtime::Themes {

class NoThemeToUnlock final : public IThemeUnlockedController, public IThemeBackgroundsIconsServices {
 public:
  using Interfaces = engine::di::Interfaces<IThemeUnlockedController, IThemeBackgroundsIconsServices>;
  Common::Optional<ColorsAndBackGround> GetNextThemeToUnlockWithStars(int32_t) const override {
    return Common::Optionals::Empty<ColorsAndBackGround>();
  }
  void GetBackgroundIcon(const std::string&, std::function<void(engine::scene::SpriteRef)>) override {}
};

}  // namespace Lettora::Scripts::Runtime::Themes
