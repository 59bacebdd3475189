// Stand-in: leaves out the home screen's controller; its Play, daily puzzle, options and themes signals never come.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "game/home/splash_menu_signals.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class NoSplashMenuSignals final : public Common::SilentStream<WantToPlayClassicFromSplashMenu>,
                                  public Common::SilentStream<WantToPlayDailyPuzzleFromSplashMenu>,
                                  public Common::SilentStream<WantToDisplayOptionsMenuFromSplashMenu>,
                                  public Common::SilentStream<WantToDisplayThemeMenuFromSplashMenu> {
 public:
  using Interfaces = engine::di::Interfaces<
      Common::IObservable<WantToPlayClassicFromSplashMenu>, Common::IObservable<WantToPlayDailyPuzzleFromSplashMenu>,
      Common::IObservable<WantToDisplayOptionsMenuFromSplashMenu>,
      Common::IObservable<WantToDisplayThemeMenuFromSplashMenu>>;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
