#pragma once
/// The level types the board speaks in and its scene id, for headers that
/// name them without the board component itself (whose header costs more to
/// compile than most of the files that include it).

#include "board/state/busy_rules.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Proto {

using LevelConfigData = Lettora::Scripts::Runtime::Levels::LevelConfigData;
using CategoryConfigurationData = Lettora::Scripts::Runtime::Levels::CategoryConfigurationData;
using LevelConfiguration = ::Transitions::LevelConfigurationPtr<LevelConfigData>;
using LoadedLevel = ::Transitions::LoadedLevelData<LevelConfigData, float>;
using BoardPopupState = ::Popups::PopupState<GamePopup>;

class DataOrientedLetterSolverScript;

/// The board's scene id; its contracts and streams are served from it without an id.
inline constexpr const char* kBoardId = "Game/Proto/Board";

}  // namespace Lettora::Scripts::Runtime::Proto
