#pragma once
/// The values in which every part of the game speaks about screens: which
/// menu, the state of the one transition between two menus, the inputs of
/// the menu state machine and the small values around it. Plain values,
/// copied freely.

#include <cstdint>
#include <string>

namespace Transitions {

/// One bit per menu (0 and 1 unused). A bitwise OR of several serves only as a
/// mask for MenuState::IsInterstitial and IsVisible.
enum class MenuType : int32_t {
  LoadingMenu = 2,
  SplashMenu = 4,  ///< the home screen
  LevelMenu = 8,
  OptionMenu = 16,
  InGameMenu = 32,
  PauseMenu = 64,
  EndGameMenu = 128,
  AdvertisementMenu = 256,
  ShopMenu = 512,
  AchievementsMenu = 1024,  ///< has no canvas, camera or request source
  ThemeMenu = 2048,
  QuizMenu = 4096,
  DailyPuzzleMenu = 8192,
  LeaderboardMenu = 16384,
  ProfileMenu = 32768,
  CollectionMenu = 65536,
};

/// The state machine holds one of: Opening (4, start-up only), Closing|Opening
/// (6, both animations run), Done (8), TryingToShowInterstitial (16); Closing
/// (2) alone is accepted by the rules but never produced.
enum class TransitionState : int32_t {
  Closing = 2,
  Opening = 4,
  Done = 8,
  TryingToShowInterstitial = 16,
};

constexpr MenuType operator|(MenuType a, MenuType b) {
  return static_cast<MenuType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MenuType operator&(MenuType a, MenuType b) {
  return static_cast<MenuType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr TransitionState operator|(TransitionState a, TransitionState b) {
  return static_cast<TransitionState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr TransitionState operator&(TransitionState a, TransitionState b) {
  return static_cast<TransitionState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

/// A value by name; a combination of known bits as their names in ascending
/// order joined by ", " ("Closing, Opening"); anything else as its number.
std::string ToString(MenuType value);
std::string ToString(TransitionState value);

/// The one transition between two menus.
struct MenuState {
  MenuType Previous = MenuType::LoadingMenu;  ///< the menu being left
  MenuType Current = MenuType::LoadingMenu;   ///< the menu being opened or shown
  Transitions::TransitionState TransitionState = Transitions::TransitionState::Opening;
  bool TryToShowInterstitial = false;  ///< the request that began it asked for one

  /// m is Previous and the Closing bit is set.
  bool IsClosing(MenuType m) const;
  /// m is Current and the Opening bit is set.
  bool IsOpening(MenuType m) const;
  /// m is Current and the Done bit is set.
  bool IsOpen(MenuType m) const;
  /// m shares a bit with Previous | Current and TryingToShowInterstitial is set.
  bool IsInterstitial(MenuType m) const;
  /// Closing it, or Current while opening or done, or in an interstitial try.
  bool IsVisible(MenuType m) const;
  /// Every bit of s is set.
  bool HasState(Transitions::TransitionState s) const;

  /// "From {0} To {1}, state {2}, interstitial {3}" (logs and breadcrumbs).
  std::string ToString() const;
  bool operator==(const MenuState&) const = default;
};

enum class ChangeMenuIntentType : int32_t {
  OpenAnimationFinished = 1,          ///< the loading menu reached its shown state
  CloseAnimationFinished = 2,         ///< never produced
  BeginTransition = 3,                ///< inside the state machine, from a SetUp
  InterstitialFinished = 4,           ///< the interstitial ended, whatever its result
  CloseAndOpenAnimationFinished = 5,  ///< any other menu reached its shown state
  SetUp = 6,                          ///< a feature asks for a menu
};

std::string ToString(ChangeMenuIntentType value);

/// One input of the menu state machine.
struct ChangeMenuIntent {
  MenuType State = MenuType::LoadingMenu;  ///< the menu the input is about
  ChangeMenuIntentType IntentType = ChangeMenuIntentType::SetUp;
  bool ShowInterstitial = false;

  /// "Intent : <type>, TargetMenu : <menu>".
  std::string ToString() const;
  bool operator==(const ChangeMenuIntent&) const = default;
};

/// What every "want to display a menu" stream emits: the requester's own wish
/// that an interstitial be tried during this transition.
struct WantToDisplayMenuParameters {
  bool WantToDisplayInterstitial = false;
  bool operator==(const WantToDisplayMenuParameters&) const = default;
};

/// Emitted for every set-up request before it is applied.
struct PreviousAndCurrentMenu {
  MenuType PreviousMenu = MenuType::LoadingMenu;  ///< current at that moment
  MenuType CurrentMenu = MenuType::LoadingMenu;   ///< the requested menu
  bool operator==(const PreviousAndCurrentMenu&) const = default;
};

enum class BurgerMenuState : int32_t { Closed = 0, Closing = 1, Opening = 2, Open = 3 };

struct BurgerMenuInfos {
  BurgerMenuState State = BurgerMenuState::Closed;
  bool operator==(const BurgerMenuInfos&) const = default;
};

}  // namespace Transitions
