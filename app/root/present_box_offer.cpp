/*
 * Connects requests for a present box to the card and its buy button to the shop. A request is
 * looked up in the catalogue, remembered in boxShow and drawn by the card; a later click buys
 * whatever boxShow then holds. The popup's own states drive the bump timeline, and the installer
 * binds the controller, its requests and its view.
 */
#include "app/root/present_box_offer.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "engine/rx/throttle_first.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

// Members are built in the order the class declares them, so flashSales takes its copy before card
// moves the same pointer out of deps. Declaring card first would leave flashSales null.
PresentBoxPopupController::PresentBoxPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), deps.scheduler}),
      shop(std::move(deps.shop)),
      catalogue(std::move(deps.catalogue)),
      flashSales(deps.flashSales),
      shows(std::move(deps.shows)),
      exposer(std::move(deps.exposer)),
      card(PresentBoxCard::Dependencies{std::move(deps.localization), std::move(deps.remainingTime), std::move(deps.flashSales),
                                        std::move(deps.twoForOne)}) {}

void PresentBoxPopupController::InitializeController() {
  myPopupType = PopupType::ShopPresentBox;
  // The empty owner makes this a non-owning pointer: it deletes nothing and is valid only as long
  // as the scene's exposer. It is set, like the type, before the base initializes.
  popupWithBackButtonExposer = std::shared_ptr<Popups::PopupWithBackButtonExposer>(
      std::shared_ptr<void>(), exposer->popupWithBackButtonExposer.Get());
  Base::InitializeController();
  Disposable.Add(shows->Subscribe([this](const WantToShowPresentBoxPopup& intention) {
    ShopProductPtr product = catalogue->ShopRemoteConfig().Find(intention.ProductId);
    // An unknown id changes nothing: the card and boxShow keep the previous box.
    if (!product) return;
    boxShow = product;
    SetProduct(intention.OfferType, *product);
  }));
  if (auto& buy = exposer->presentBoxItemExposer.Get()->BuyButton) {
    // Clicks at 0, 0.4 and 1.2 seconds pass the first and the third. Unscaled time keeps the
    // second real even when game time is slowed or paused.
    Disposable.Add((buy->OnClickAsObservable() | engine::rx::ThrottleFirst(engine::core::Seconds(1), deps.scheduler->Unscaled()))
                       .Subscribe([this](engine::rx::Unit) {
                         if (boxShow) HandleButton(*boxShow);
                       }));
  }
  Disposable.Add(OwnStates().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    // The window roads wait for these lines.
    if (state.TransitionState == PopupTransitionState::Opened) engine::core::Log::Info("ShopPresentBox opened", "[PresentBox]");
    if (state.TransitionState == PopupTransitionState::Closed) engine::core::Log::Info("ShopPresentBox closed", "[PresentBox]");
    // The timeline is optional, so this exit stays below the log lines, which are written without
    // it too.
    auto* bump = exposer->BumpTimeline.Get();
    if (!bump) return;
    if (state.TransitionState == PopupTransitionState::Closing) bump->Stop();
    if (state.TransitionState == PopupTransitionState::Opened) bump->Play();
  }));
  // The countdown is no subscription of this controller, so its end is tied to the disposal here;
  // otherwise the label would stay managed afterwards.
  Disposable.Add(engine::rx::Disposable::Create([this] { card.StopCountdown(); }));
}

void PresentBoxPopupController::SetProduct(PresentBoxOfferType offerType, const ShopProduct& product) {
  card.SetProduct(*exposer->presentBoxItemExposer.Get(), offerType, product);
}

void PresentBoxPopupController::HandleButton(const ShopProduct& box) {
  if (auto* bump = exposer->BumpTimeline.Get()) bump->Stop();
  // The sale flag is read at the click, not when the box was shown, so a sale that ends while the
  // popup is open changes the id asked for.
  shop->AddPurchaseIntent(PurchaseIdOf(box, flashSales->ShopFlashSales().Value().IsActive));
}

void PresentBoxOfferInstaller::InstallBindings(engine::di::Container& container) {
  // Rebind replaces earlier bindings of these two interfaces, so this installer has to run after
  // the one that made them.
  container.Rebind<IShopPresentBoxController>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<ShopPresentBoxAbstractController>(); })
      .AsSingle();
  container.Rebind<Common::IObservable<PresentBoxPopupFlowCompleted>>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<ShopPresentBoxAbstractController>(); })
      .AsSingle();
  container.BindInterfacesTo<PresentBoxPopupRequests>().AsSingle();
  Common::BindingExtensions::BindController<PresentBoxPopupController>(container);
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::ShopPresentBox,
            context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/ShopPresentBox/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
