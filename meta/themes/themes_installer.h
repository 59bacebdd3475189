#pragma once
/// Binds the colour themes: the classic and green-screen lists, the current
/// theme, the theme save, the unlocking (also served as "EndGameRewards/Themes"),
/// the green-screen switch and the theme icons.
#include "engine/di/installer.h"
#include "meta/themes/colors_and_backgrounds.h"

namespace Lettora::Scripts::Runtime::Themes {

class ThemesInstaller final : public engine::di::Installer {
 public:
  explicit ThemesInstaller(ColorsAndBackgroundsConfig classic = ClassicColorsAndBackgrounds(),
                           ColorsAndBackgroundsConfig greenScreen = GreenScreenColorsAndBackgrounds())
      : classic(std::move(classic)), greenScreen(std::move(greenScreen)) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  ColorsAndBackgroundsConfig classic;
  ColorsAndBackgroundsConfig greenScreen;
};

}  // namespace Lettora::Scripts::Runtime::Themes
