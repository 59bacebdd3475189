#include "app/root/ad_free_star_multiplier_offer.h"

#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::InGame {

using Popups::PopupType;

void AdFreeStarMultiplierPopupController::InitializeController() {
  myPopupType = PopupType::AdFreeStarMultiplierPopup;
  // An aliasing pointer with an empty owner: it neither deletes the exposer nor keeps it alive, so
  // the exposer has to outlast its use here.
  popupWithBackButtonExposer = std::shared_ptr<Popups::PopupWithBackButtonExposer>(
      std::shared_ptr<void>(), exposer->popupWithBackButtonExposer.Get());
  // The popup type and the frame's exposer are set first, so the base finds them in place when it
  // initializes.
  Base::InitializeController();
  offer->SetItems(exposer->items);
}

engine::rx::Disposable AdFreeStarMultiplierPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  // Binding to this one interface chooses which of the offer's signals AsObservable gives; the
  // hide and close subscriptions choose theirs the same way.
  const Common::IObservable<Shop::WantToShowAdFreeStarMultiplierPopup>& shows = *offer.Get();
  return (shows.AsObservable() | engine::rx::Select([](const Shop::WantToShowAdFreeStarMultiplierPopup&) {
            return ::Popups::WantToShowPopup<PopupType>{PopupType::AdFreeStarMultiplierPopup};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable AdFreeStarMultiplierPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  const Common::IObservable<Shop::WantToHideAdFreeStarMultiplierPopup>& hides = *offer.Get();
  // The hide request is built empty, unlike the show request, which names its popup.
  return (hides.AsObservable() |
          engine::rx::Select([](const Shop::WantToHideAdFreeStarMultiplierPopup&) { return ::Popups::WantToHidePopup{}; }))
      .SubscribeObserver(std::move(observer));
}

void AdFreeStarMultiplierEndGameLink::InitializeController() {
  // The lazy source is first read here, not in the constructor, so the link can be built before
  // the menu that sends the requests. The handler captures this, which is why its subscription is
  // held in Disposable.
  Disposable.Add(requests.Get()->Subscribe(
      [this](const EndGame::WantToShowAdFreeStarMultiplierPopupFromEndGame&) { offer->RequestShow(); }));
}

engine::rx::Disposable AdFreeStarMultiplierEndGameLink::SubscribeObserver(
    engine::rx::ObserverPtr<AdFreeStarMultiplierPopupCloseReason> observer) {
  const Common::IObservable<Shop::AdFreeStarMultiplierOfferClosed>& closed = *offer;
  // The purchase flag is carried over unchanged, so a subscriber gets true after a purchase and
  // false when the offer closes without one.
  return (closed.AsObservable() | engine::rx::Select([](const Shop::AdFreeStarMultiplierOfferClosed& c) {
            return AdFreeStarMultiplierPopupCloseReason{c.purchased};
          }))
      .SubscribeObserver(std::move(observer));
}

void AdFreeStarMultiplierOfferInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<Shop::AdFreeStarMultiplierOfferController>(container);
  B::BindController<AdFreeStarMultiplierTutorialController>(container);
  container.BindInterfacesTo<AdFreeStarMultiplierPopupRequests>().AsSingle();
  B::BindController<AdFreeStarMultiplierPopupController>(container);
  B::BindController<AdFreeStarMultiplierEndGameLink>(container);
  // Over the end of level's stand-ins: the offer answers for itself and its tip comes due.
  container.Rebind<Common::IObservable<AdFreeStarMultiplierPopupCloseReason>>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<AdFreeStarMultiplierEndGameLink>(); })
      .AsSingle();
  // Resolves the link, as the close reason above does, so the tip and the close reason are
  // answered by the same class.
  container.Rebind<EndGame::IAdFreeStarMultiplierTutorialController>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<AdFreeStarMultiplierEndGameLink>(); })
      .AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The root object is looked up when the view is resolved, not while bindings are
        // installed, so it may be bound later than this.
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::AdFreeStarMultiplierPopup,
            context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/AdFreeStarMultiplier/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::InGame
