#pragma once
/// What the game's advert rules offer the menu flow: the rewarded placements,
/// whether an interstitial may be tried for a transition's switch, and the
/// placements about to ask for a rewarded advert.

#include <cstdint>
#include <string_view>

#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::Ads {

/// The shipped game's rewarded placements.
enum class RewardedAdSourceType : int32_t {
  LevelUnlock = 0,
  InGameAd = 1,
  EndGame = 2,
  PostShop = 3,
  DailyReward = 4,
  ThemeUnlock = 5,
  ThemeUnlockSplashscreenPopup = 6,
  BonusWordStarBoostUpgrade = 7,
  ShuffleDiscountUpgrade = 8,
  RevealLetterDiscountUpgrade = 9,
  RevealWordDiscountUpgrade = 10,
  QuizTryAgain = 11,
  HourglassBuyPopup = 12,
};

class IInterstitialAllowedService {
 public:
  virtual ~IInterstitialAllowedService() = default;
  /// False when the boolean configuration value of `key` is false; otherwise
  /// the pacing rules' answer. Asked at the moment a request is made.
  virtual bool CanShowInterstitialWithConfigKey(std::string_view key) = 0;
  /// The pacing rules alone.
  virtual bool CanShowInterstitial() = 0;
};

}  // namespace Lettora::Scripts::Runtime::Ads

namespace AdsPackageToTemplateWrapper {

/// Placements about to request a rewarded advert.
template <class T>
class IWantToPrepareForShowRewardedStream : public virtual Common::IObservable<T> {};

}  // namespace AdsPackageToTemplateWrapper
