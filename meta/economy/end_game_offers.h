#pragma once
/// What the end-of-level menu asks of the shop's offers after a level: the
/// present box chosen for the level and the ad-removal offer, each opened on
/// request and reporting the end of its flow.

#include <cstdint>
#include <string>

#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::Shop {

/// The present box offer to open (its product).
struct WantToShowPresentBoxPopup {
  std::string ProductId;
  bool operator==(const WantToShowPresentBoxPopup&) const = default;
};
struct PresentBoxPopupFlowCompleted {
  bool operator==(const PresentBoxPopupFlowCompleted&) const = default;
};
struct StopAdsPopupFlowCompleted {
  bool operator==(const StopAdsPopupFlowCompleted&) const = default;
};

class IShopPresentBoxController {
 public:
  virtual ~IShopPresentBoxController() = default;
  virtual Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t levelIndex) = 0;
  virtual void OpenPresentBox(const WantToShowPresentBoxPopup& intention) = 0;
};

class IStopAdsPopupDisplayController {
 public:
  virtual ~IStopAdsPopupDisplayController() = default;
  virtual bool CanOpenPopupAtEndGame(int32_t levelIndex) = 0;
  virtual void Open() = 0;
};

}  // namespace Lettora::Scripts::Runtime::Shop
