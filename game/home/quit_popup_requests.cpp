/*
 * Turns each quit request from the splash menu into a request to show the ApplicationQuit popup.
 */
#include "game/home/quit_popup_requests.h"

#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

engine::rx::Disposable ApplicationQuitPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) {
  // The source is fetched on each subscription, not at construction; the request's content is not
  // used.
  return (quitRequests.Get()->AsObservable() | engine::rx::Select([](const WantToShowApplicationQuitPopupFromSplashMenu&) {
            return ::Popups::WantToShowPopup<Popups::PopupType>{Popups::PopupType::ApplicationQuit};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
