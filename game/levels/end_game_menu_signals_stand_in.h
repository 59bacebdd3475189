// Stand-in: leaves out the end-of-level menu; it never closes.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "game/levels/end_game_menu_signals.h"

namespace Lettora::Scripts::Runtime::EndGame {

template <class TLevelConfigData>
class NoEndGameMenuClosing final : public Common::SilentStream<WantToHideEndGameMenu<TLevelConfigData>> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideEndGameMenu<TLevelConfigData>>>;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
