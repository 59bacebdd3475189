#pragma once
/// What the end-of-level menu reads of the step reward tables and of the
/// themes unlocked by stars; both contracts belong to the reward animations
/// and themes.

#include "meta/rewards/end_game_reward_steps.h"
#include "meta/themes/theme_unlock.h"

namespace Lettora::Scripts::Runtime::EndGame {

using Themes::IStarThemesUnlocks;

}  // namespace Lettora::Scripts::Runtime::EndGame
