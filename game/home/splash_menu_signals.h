#pragma once
/// The home screen's intent signals: the next menu when a menu life ends, and
/// the popups the home screen asks for. Each is an empty value; the
/// navigation intents and the popup router turn them into menu changes and
/// popups.

namespace Lettora::Scripts::Runtime::Menus::Splash {

#define LETTORA_SPLASH_SIGNAL(Name) \
  struct Name {                     \
    bool operator==(const Name&) const = default; \
  }

LETTORA_SPLASH_SIGNAL(WantToPlayClassicFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToPlayDailyPuzzleFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayDailyPuzzleListMenuFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayThemeMenuFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayOptionsMenuFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowLeaderboardMenuFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayProfileMenuFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowApplicationQuitPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowLexicalIQPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayQuizListFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowAchievementsPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToDisplayPrivacyPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowDailyRewardPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowDailyPuzzlePresentationPopup);
LETTORA_SPLASH_SIGNAL(WantToShowProfilePresentationPopupFromSplashMenu);
LETTORA_SPLASH_SIGNAL(WantToShowLeaderboardPresentationPopupFromSplashMenu);
/// Offered to the premium wheel; the home screen never sends it.
LETTORA_SPLASH_SIGNAL(WantToShowPremiumDailyRewardPopupFromSplashMenu);

}  // namespace Lettora::Scripts::Runtime::Menus::Splash

namespace Lettora::Scripts::Runtime::DailyReward {

/// The prize wheel button pressed while the wheel is not available.
LETTORA_SPLASH_SIGNAL(WantToShowDailyRewardPresentationPopup);

}  // namespace Lettora::Scripts::Runtime::DailyReward

#undef LETTORA_SPLASH_SIGNAL
