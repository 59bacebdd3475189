#pragma once
/// The end of level's star multiplier offer in the game: its popup
/// (AdFreeStarMultiplierPopup) in the popup queue, its requests from the end
/// of level, and its close reason and tip in place of the end of level's
/// stand-ins.

#include <memory>

#include "app/scene_description/ad_free_star_multiplier_popup.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"
#include "game/ingame/ad_free_star_multiplier_tutorial.h"
#include "game/levels/end/end_game_signals.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::InGame {

/// The popup's frame (tap to leave) over the offer's items.
class AdFreeStarMultiplierPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<Shop::AdFreeStarMultiplierOfferController> offer;
    engine::di::Id<"Popup/AdFreeStarMultiplier", AdFreeStarMultiplierPopupExposer> exposer;
  };
  explicit AdFreeStarMultiplierPopupController(Dependencies deps)
      : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                                std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
        offer(std::move(deps.offer)),
        exposer(std::move(deps.exposer)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Shop::AdFreeStarMultiplierOfferController> offer;
  std::shared_ptr<AdFreeStarMultiplierPopupExposer> exposer;
};

/// The offer's show and hide requests as the router takes them.
class AdFreeStarMultiplierPopupRequests final : public Popups::Streams::IFeaturePopupRequests,
                                                public Popups::Streams::IFeaturePopupHides {
 public:
  // Lazy: the offer watches the popup queue, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Lazy<Shop::AdFreeStarMultiplierOfferController>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit AdFreeStarMultiplierPopupRequests(engine::di::LazyRef<Shop::AdFreeStarMultiplierOfferController> offer)
      : offer(std::move(offer)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  engine::di::LazyRef<Shop::AdFreeStarMultiplierOfferController> offer;
};

/// What the end of level asks of the offer and reads back: its requests, its close reason and its tip.
class AdFreeStarMultiplierEndGameLink final : public Common::AbstractController,
                                              public Common::IObservable<AdFreeStarMultiplierPopupCloseReason>,
                                              public EndGame::IAdFreeStarMultiplierTutorialController {
 public:
  using Requests = Common::IObservable<EndGame::WantToShowAdFreeStarMultiplierPopupFromEndGame>;
  // Lazy: the menu asking is the one reading the answer.
  using Inject = engine::di::Deps<engine::di::Lazy<Requests>, Shop::AdFreeStarMultiplierOfferController,
                                  AdFreeStarMultiplierTutorialController>;
  AdFreeStarMultiplierEndGameLink(engine::di::LazyRef<Requests> requests, std::shared_ptr<Shop::AdFreeStarMultiplierOfferController> offer,
                                  std::shared_ptr<AdFreeStarMultiplierTutorialController> tip)
      : requests(std::move(requests)), offer(std::move(offer)), tip(std::move(tip)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdFreeStarMultiplierPopupCloseReason> observer) override;
  bool ShouldShowTutorial() const override { return tip->ShouldShowTutorial(); }
  void SetTutorialShown(bool value) override { tip->SetTutorialShown(value); }

 protected:
  void InitializeController() override;

 private:
  engine::di::LazyRef<Requests> requests;
  std::shared_ptr<Shop::AdFreeStarMultiplierOfferController> offer;
  std::shared_ptr<AdFreeStarMultiplierTutorialController> tip;
};

class AdFreeStarMultiplierOfferInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::InGame
