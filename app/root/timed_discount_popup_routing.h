#pragma once
/// The timed discount popup (TimedDiscount, 35) in the popup queue: each
/// discount its controller fills the view with asks for the popup, and each of
/// its own hide requests closes it with Close. The back key leaves it alone
/// (the router's back-exempt kinds): its collect button closes it.

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "meta/economy/discounts/timed_discount_popup.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::Root {

class TimedDiscountPopupRequests final : public Popups::Streams::IFeaturePopupRequests,
                                         public Popups::Streams::IFeaturePopupHides {
 public:
  using Popup = TimedDiscounts::TimedDiscountPopupController;
  // Lazy: the controller waits on the popup queue, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Lazy<Popup>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  explicit TimedDiscountPopupRequests(engine::di::LazyRef<Popup> popup) : popup(std::move(popup)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  engine::di::LazyRef<Popup> popup;
};

/// The controller, its requests and its view "Popup/TimedDiscount/Root".
class TimedDiscountPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Root
