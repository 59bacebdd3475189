#pragma once
/// The purchase result popups in the popup queue: a success request opens
/// the success popup (PurchaseProductSuccess), a failed or cancelled purchase
/// the failure popup (PurchaseProductFail). The success popup closes on a tap
/// or the back key once it shows (the router leaves it the back key); the
/// failure popup by its close button or, through the router, the back key.

#include <memory>

#include "engine/di/installer.h"
#include "meta/economy/shop/purchase_result_views.h"
#include "meta/popups/streams/popup_streams.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Root {

class PurchaseResultPopupsController final : public Popups::Streams::IFeaturePopupRequests,
                                             public Popups::Streams::IFeaturePopupHides {
 public:
  using IButton = Common::Component::Runtime::IButton;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<Shop::WantToShowPurchaseSuccessPopup>> successes;
    std::shared_ptr<Common::IObservable<engine::sdk::PurchaseFailure>> failures;
    engine::di::Id<"Popup/PurchaseSuccess/TapToContinue", IButton> tapToContinue;
    engine::di::Id<"Popup/PurchaseFail/CloseButton", IButton> failClose;
    std::shared_ptr<::Transitions::IWantToBackStream> backKey;
    // Lazy: the popup queue reads this controller's hides.
    engine::di::Lazy<Shop::ShopPopups> popups;
  };
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit PurchaseResultPopupsController(Dependencies deps) : deps(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  Dependencies deps;
};

class PurchaseResultPopupsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Root
