// Stand-in: the profile and collection menu requests never emit (those menus are not built here).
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

/// The profile and collection menus are never asked for.
template <class TRequest>
class SilentMenuRequest final : public TRequest, public ::Common::SilentStream<::Transitions::WantToDisplayMenuParameters> {
 public:
  using Interfaces = engine::di::Interfaces<TRequest>;
};

template <class TRequest>
void BindSilentMenuRequest(engine::di::Container& c) {
  c.BindInterfacesTo<SilentMenuRequest<TRequest>>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
