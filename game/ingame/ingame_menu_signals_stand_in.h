// Stand-in: leaves out the shop menu and the foreground header; none of their signals ever comes.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "game/ingame/ingame_menu_signals.h"

namespace Lettora::Scripts::Runtime::InGame {

template <class TLevelConfigData>
class NoInGameMenuSignals final : public Common::SilentStream<WantToBackFromShopMenu>,
                                  public Common::SilentStream<ForegroundShopIconClickedInfo> {
 public:
  using Interfaces = engine::di::Interfaces<
      Common::IObservable<WantToBackFromShopMenu>, Common::IObservable<ForegroundShopIconClickedInfo>>;
};

}  // namespace Lettora::Scripts::Runtime::InGame
