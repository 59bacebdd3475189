#pragma once
/// The home screen's button signals that the menu flow reads: Play, the daily
/// puzzle, options and themes.

namespace Lettora::Scripts::Runtime::Menus::Splash {

struct WantToPlayClassicFromSplashMenu {
  bool operator==(const WantToPlayClassicFromSplashMenu&) const = default;
};
struct WantToPlayDailyPuzzleFromSplashMenu {
  bool operator==(const WantToPlayDailyPuzzleFromSplashMenu&) const = default;
};
struct WantToDisplayOptionsMenuFromSplashMenu {
  bool operator==(const WantToDisplayOptionsMenuFromSplashMenu&) const = default;
};
struct WantToDisplayThemeMenuFromSplashMenu {
  bool operator==(const WantToDisplayThemeMenuFromSplashMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
