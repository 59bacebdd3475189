#pragma once
/// What the game asks of the advert layer and hears back from it, as the menu
/// flow sees it: whether an interstitial is ready, the request to show one,
/// the one result of each request, and whether an advert is playing; and of
/// rewarded adverts: whether one is ready and the request to show one (its
/// result comes on the rewarded result stream).

#include <cstdint>
#include <string>

#include "engine/rx/reactive_property.h"
#include "engine/rx/types.h"
#include "foundations/streams/observable_contract.h"

namespace AdsPackageToTemplateWrapper {

enum class AdInterstitialResultType : int32_t { Completed = 0, Error = 1 };

inline std::string ToString(AdInterstitialResultType value) {
  switch (value) {
    case AdInterstitialResultType::Completed:
      return "Completed";
    case AdInterstitialResultType::Error:
      return "Error";
  }
  return std::to_string(static_cast<int32_t>(value));
}

/// One value per interstitial that should be shown now (the menu state machine's).
class IWantToShowInterstitialStream : public virtual Common::IObservable<engine::rx::Unit> {};

class IAdIsInterstitialReadyController {
 public:
  virtual ~IAdIsInterstitialReadyController() = default;
  /// True while an interstitial is loaded and the device is online; false
  /// again at every request to show one.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsInterstitialReady() const = 0;
};

/// Exactly one result per request to show an interstitial, on the main thread
/// and never inside the request.
class IAdInterstitialResultStream : public virtual Common::IObservable<AdInterstitialResultType> {};

class IRunningAdController {
 public:
  virtual ~IRunningAdController() = default;
  /// True from a request to show a full-screen advert until its result.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const = 0;
};

class IAdIsRewardedVideoReadyController {
 public:
  virtual ~IAdIsRewardedVideoReadyController() = default;
  /// True while a rewarded advert can be shown now; replays its value to a new subscriber.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const = 0;
};

/// Shows a rewarded advert for a placement. Each request gets exactly one
/// result of that placement on the rewarded result stream, on the main thread
/// and never inside the request; Error when none could be shown.
template <class TAdSourceType>
class IRewardedVideoPlayer {
 public:
  virtual ~IRewardedVideoPlayer() = default;
  virtual void Play(TAdSourceType origin) = 0;
};

}  // namespace AdsPackageToTemplateWrapper
