// Stand-in: the debug panel's streams never emit, and the profile and collection menu requests never emit.
#pragma once
/// What the main scene's container needs of features not built yet, one
/// binding function each, so the feature that replaces one deletes its call in
/// the composition root's row.

#include "shared/startup/startup_signals.h"
#include "shared/startup/startup_stand_in.h"
#include "shared/user/user_contracts.h"
#include "engine/di/container.h"
#include "foundations/streams/silent_stream.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::StandIns {

/// The debug panel: no level id is forced and no daily save is cleared.
class SilentDebugPanel final : public ::User::IDebugPanelLastCompletedLevelIdStream,
                               public ::User::IDebugPanelDailyGameSaveClearStream,
                               public ::Common::SilentStream<int32_t>,
                               public ::Common::SilentStream<engine::rx::Unit> {
 public:
  using Interfaces =
      engine::di::Interfaces<::User::IDebugPanelLastCompletedLevelIdStream, ::User::IDebugPanelDailyGameSaveClearStream>;
};

/// The profile and collection menus are never asked for.
template <class TRequest>
class SilentMenuRequest final : public TRequest, public ::Common::SilentStream<::Transitions::WantToDisplayMenuParameters> {
 public:
  using Interfaces = engine::di::Interfaces<TRequest>;
};

inline void BindSilentDebugPanel(engine::di::Container& c) { c.BindInterfacesTo<SilentDebugPanel>().AsSingle(); }
template <class TRequest>
void BindSilentMenuRequest(engine::di::Container& c) {
  c.BindInterfacesTo<SilentMenuRequest<TRequest>>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
