#pragma once
/// The shipped game's navigation streams: the shared shape of every source
/// (boot/navigation/navigation_sources.h) over the shipped game's levels,
/// popup kinds and configuration keys.

#include "boot/navigation/navigation_sources.h"
#include "shared/config_values/default_config_keys.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/popups/popup_type.h"

namespace Lettora::Scripts::Runtime::Transitions {

namespace tr = ::Transitions;
using Keys = DefaultConfig::DefaultConfigKeys;
using GameLevel = tr::LevelConfigurationPtr<Levels::LevelConfigData>;
using GamePopupState = ::Popups::PopupState<Popups::PopupType>;
using GamePopupController = ::Popups::IPopupController<Popups::PopupType>;
// `detail::` names the shared shape's helpers (AskingFor, WithoutInterstitial, ToDisplayRequest, Choose,
// NoPopupShown), as boot/navigation/navigation_sources.h opens them there.

}  // namespace Lettora::Scripts::Runtime::Transitions
