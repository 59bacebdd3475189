#pragma once
/// Stream contracts of the transition library: the current menu state, the
/// set-up of each transition, the game's "want to display" requests (one per
/// menu), the extra interstitial, the sample game's burger menu and the back key.

#include "engine/rx/reactive_property.h"
#include "engine/rx/types.h"
#include "foundations/streams/observable_contract.h"
#include "ui/flow/transitions/menu_models.h"

namespace Transitions {

/// The current MenuState; a new subscriber receives it at once.
class ICurrentMenuStateStream : public virtual Common::IObservable<MenuState> {};
/// Every set-up request, before it is applied.
class IWantToSetUpForTransitionsStream : public virtual Common::IObservable<PreviousAndCurrentMenu> {};

class IWantToDisplaySplashMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayOptionMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayLevelMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayInGameMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayPauseMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayEndGameMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayAdvertisementMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayShopMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayThemeMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayQuizMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayDailyPuzzleMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayLeaderboardMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayProfileMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
class IWantToDisplayCollectionMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};
/// Nothing reads it.
class IWantToDisplayAchievementsMenuStream : public virtual Common::IObservable<WantToDisplayMenuParameters> {};

/// Show an interstitial outside any transition (the game's advert rules).
class IWantToShowExtraInterstitialStream : public virtual Common::IObservable<engine::rx::Unit> {};
/// The sample game's burger menu only.
class IWantToDisplayBurgerMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};
class IWantToHideBurgerMenuStream : public virtual Common::IObservable<engine::rx::Unit> {};
/// One value per press of the back key.
class IWantToBackStream : public virtual Common::IObservable<engine::rx::Unit> {};
/// A sheet of the platform's drawn over the game (a store's purchase sheet): while it is up it answers the back key
/// itself, as the platform's own would, and the game hears no press.
class IBackKeyTaker {
 public:
  virtual ~IBackKeyTaker() = default;
  /// True when the press was taken.
  virtual bool TakeBackKey() = 0;
};

/// The menu state machine as the game reaches it.
class ICurrentMenuStateController {
 public:
  virtual ~ICurrentMenuStateController() = default;
  /// The property holding the current MenuState.
  virtual const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const = 0;
  virtual void TransitionToMenu(MenuType menu) = 0;
};

}  // namespace Transitions
