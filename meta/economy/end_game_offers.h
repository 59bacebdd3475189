#pragma once
/// What the end-of-level menu and the home screen ask of the shop's offers:
/// the present box chosen for a level or for now and the ad-removal offer,
/// each opened on request and reporting the end of its flow.

#include <cstdint>
#include <string>

#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::Shop {

enum class PresentBoxOfferType : int32_t { Starter = 0, TwoForOne = 1, Regular = 2, FlashSale = 3 };

/// The present box offer to open: its pack (by id, the catalogue holds the
/// product) and the kind of box it is shown as.
struct WantToShowPresentBoxPopup {
  std::string ProductId;
  PresentBoxOfferType OfferType = PresentBoxOfferType::Starter;
  bool operator==(const WantToShowPresentBoxPopup&) const = default;
};
/// The box flow opened by the last intention is over.
struct PresentBoxPopupFlowCompleted {
  std::string ProductId;
  PresentBoxOfferType OfferType = PresentBoxOfferType::Starter;
  bool operator==(const PresentBoxPopupFlowCompleted&) const = default;
};
struct StopAdsPopupFlowCompleted {
  bool operator==(const StopAdsPopupFlowCompleted&) const = default;
};

class IShopPresentBoxController {
 public:
  virtual ~IShopPresentBoxController() = default;
  /// The box after the level of that index, or none when none is due.
  virtual Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t levelIndex) = 0;
  virtual void OpenPresentBox(const WantToShowPresentBoxPopup& intention) = 0;
};

/// The home screen's question: the box to propose now, due or not. Asking may
/// start a two-for-one offer.
class IPresentBoxToShow {
 public:
  virtual ~IPresentBoxToShow() = default;
  virtual Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShow() = 0;
};

class IStopAdsPopupDisplayController {
 public:
  virtual ~IStopAdsPopupDisplayController() = default;
  virtual bool CanOpenPopupAtEndGame(int32_t levelIndex) = 0;
  virtual void Open() = 0;
};

}  // namespace Lettora::Scripts::Runtime::Shop
