/*
 * Feeds the purchase result popups into the popup queue and tells it when to hide them. The
 * controller answers two kinds of subscriber, told apart by the observer's type: one receives show
 * requests, the other hide requests. The installer binds the controller and one view for each
 * popup, linking its kind to its root object.
 */
#include "app/root/purchase_popups.h"

#include <vector>

#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Root {

using PopupType = Popups::PopupType;
using Show = ::Popups::WantToShowPopup<PopupType>;
using Hide = ::Popups::WantToHidePopup;

engine::rx::Disposable PurchaseResultPopupsController::SubscribeObserver(engine::rx::ObserverPtr<Show> observer) {
  std::vector<engine::rx::Observable<Show>> shows{
      deps.successes->AsObservable() |
          engine::rx::Select([](const Shop::WantToShowPurchaseSuccessPopup&) { return Show{PopupType::PurchaseProductSuccess}; }),
      deps.failures->AsObservable() |
          engine::rx::Select([](const engine::sdk::PurchaseFailure&) { return Show{PopupType::PurchaseProductFail}; })};
  return engine::rx::Merge(std::move(shows)).SubscribeObserver(std::move(observer));
}

engine::rx::Disposable PurchaseResultPopupsController::SubscribeObserver(engine::rx::ObserverPtr<Hide> observer) {
  // Only the lazy handle is copied here. Get runs inside the predicate, when a press arrives,
  // because resolving the queue during subscription would close the dependency circle.
  auto popups = deps.popups;
  // The tap and the back key pass only while the success popup is fully open, so a back press
  // meant for another popup or a menu does not send a hide from here.
  const auto successShown = [popups](engine::rx::Unit) {
    const auto& state = popups.Get()->CurrentPopupState().Value();
    return state.CustomInfo == PopupType::PurchaseProductSuccess &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  const auto close = [](engine::rx::Unit) { return Hide{::Popups::PopupClosingReason::Close}; };
  // The failure popup's close button is not filtered by popup state.
  std::vector<engine::rx::Observable<Hide>> hides{
      deps.tapToContinue->OnClickAsObservable() | engine::rx::Where(successShown) | engine::rx::Select(close),
      deps.backKey->AsObservable() | engine::rx::Where(successShown) | engine::rx::Select(close),
      deps.failClose->OnClickAsObservable() | engine::rx::Select(close)};
  return engine::rx::Merge(std::move(hides)).SubscribeObserver(std::move(observer));
}

void PurchaseResultPopupsInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<PurchaseResultPopupsController>().AsSingle();
  for (const auto& [kind, root] : {std::pair{PopupType::PurchaseProductSuccess, "Popup/PurchaseSuccess/Root"},
                                   std::pair{PopupType::PurchaseProductFail, "Popup/PurchaseFail/Root"}}) {
    // The factory may run after the loop, whose list is gone by then, so it captures its own
    // copies of the kind and the id.
    const PopupType shown = kind;
    const std::string id = root;
    container.Bind<Popups::FeaturePopupView>()
        .FromMethod([shown, id](const engine::di::InjectContext& context) {
          return std::make_shared<Popups::FeaturePopupView>(
              Popups::FeaturePopupView{shown, context.Resolve<engine::scene::GameObject>(engine::di::BindingId(id))});
        })
        .AsSingle();
  }
}

}  // namespace Lettora::Scripts::Runtime::Root
