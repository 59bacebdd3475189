#pragma once
/// The home screen's quit request as the popup router takes it: each
/// WantToShowApplicationQuitPopupFromSplashMenu asks for the ApplicationQuit
/// popup. The signal comes from the home screen's controller, which waits on
/// the popup queue, so it is reached lazily, at the router's subscription.

#include <memory>

#include "engine/di/inject.h"
#include "game/home/splash_menu_signals.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class ApplicationQuitPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Signal = Common::IObservable<WantToShowApplicationQuitPopupFromSplashMenu>;
  using Inject = engine::di::Deps<engine::di::Lazy<Signal>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit ApplicationQuitPopupRequests(engine::di::LazyRef<Signal> quitRequests) : quitRequests(std::move(quitRequests)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  engine::di::LazyRef<Signal> quitRequests;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
