#pragma once
/// The signals the end-of-level menu emits (one subject each, no replay),
/// the read-only view of its menu machine that other features read, and the
/// multiply-score tip's flag. Its closing signal, WantToHideEndGameMenu, is in
/// game/levels/end_game_menu_signals.h.

#include "foundations/streams/observable_contract.h"
#include "game/levels/end/game_completed_state_machines.h"
#include "meta/themes/colors_and_backgrounds.h"

namespace Lettora::Scripts::Runtime::EndGame {

struct BeginPrepareForCloseEndGameMenuSignal {
  bool operator==(const BeginPrepareForCloseEndGameMenuSignal&) const = default;
};
struct WantToShowLexicalIQProfileFromEndGame {
  bool operator==(const WantToShowLexicalIQProfileFromEndGame&) const = default;
};
struct WantToShowDailyMissionCurrentState {
  bool operator==(const WantToShowDailyMissionCurrentState&) const = default;
};
struct WantToDisplayLeaderboardFromEndGame {
  bool operator==(const WantToDisplayLeaderboardFromEndGame&) const = default;
};
struct WantToShowRewardedDoubleEndGameStarsSignal {
  bool operator==(const WantToShowRewardedDoubleEndGameStarsSignal&) const = default;
};
struct WantToShowAdFreeStarMultiplierPopupFromEndGame {
  bool operator==(const WantToShowAdFreeStarMultiplierPopupFromEndGame&) const = default;
};
struct WantToShowThemePopupFromEndGame {
  Themes::ColorsAndBackGround Theme;
};
/// The menu fades out (false) or back in (true) around a popup.
struct LexicalIQEndGameBrainyVisibility {
  bool Visible = true;
  bool operator==(const LexicalIQEndGameBrainyVisibility&) const = default;
};

/// The menu machine's state: Value() is its current state, HasValue() always
/// true, and a subscriber hears the current state at once, then each change.
class IGameCompletedMenuStateProperty : public virtual Common::IObservable<GameCompletedMenuState> {
 public:
  virtual GameCompletedMenuState Value() const = 0;
  bool HasValue() const { return true; }
};

class IEndGameMultiplyScoreTutorialController {
 public:
  virtual ~IEndGameMultiplyScoreTutorialController() = default;
  /// Writes "EndGame_Multiply_Score_Tutorial_Shown" and saves the preferences at once.
  virtual void SetEndGameMultiplyScoreTutorialShown(bool value) = 0;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
