// Stand-in: leaves out the leaderboard menu; it never closes and never starts a level.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

// The two SilentStream bases differ in element type, which makes them distinct classes that one
// type can inherit together. Interfaces names the quit stream and the level stream, the two types
// consumers ask for; TLevelConfigData must match theirs, since each argument makes a separate
// class.
template <class TLevelConfigData>
class NoLeaderboardMenuSignals final
    : public Common::SilentStream<WantToQuitLeaderboardMenu>,
      public ::Transitions::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>,
      public Common::SilentStream<::Transitions::LevelConfigurationPtr<TLevelConfigData>> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitLeaderboardMenu>,
                                            ::Transitions::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>>;
};

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
