// Stand-in: leaves out the present box and the ad-removal offer; neither is ever due, so no flow starts or ends.
#pragma once

#include "engine/di/inject.h"
#include "foundations/streams/silent_stream.h"
#include "meta/economy/end_game_offers.h"

namespace Lettora::Scripts::Runtime::Shop {

// Gives the same refusal for every level index: an empty optional for the box and false for the
// ad-removal popup. One class takes both requests and both completion streams, but not
// IPresentBoxToShow, so the home screen's question has no answer here.
class NoEndGameOffersDue final : public IShopPresentBoxController,
                                 public IStopAdsPopupDisplayController,
                                 public Common::SilentStream<PresentBoxPopupFlowCompleted>,
                                 public Common::SilentStream<StopAdsPopupFlowCompleted> {
 public:
  using Interfaces = engine::di::Interfaces<IShopPresentBoxController, IStopAdsPopupDisplayController,
                                            Common::IObservable<PresentBoxPopupFlowCompleted>,
                                            Common::IObservable<StopAdsPopupFlowCompleted>>;
  Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t) override {
    return Common::Optionals::Empty<WantToShowPresentBoxPopup>();
  }
  // Neither open call reports a completion, so a caller must ask first and must not wait on a flow
  // it was refused.
  void OpenPresentBox(const WantToShowPresentBoxPopup&) override {}
  bool CanOpenPopupAtEndGame(int32_t) override { return false; }
  void Open() override {}
};

}  // namespace Lettora::Scripts::Runtime::Shop
