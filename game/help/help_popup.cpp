/*
 * Turns button clicks and level-reset requests into the show and hide requests of the help popup.
 * The show stream maps clicks on the help button; the hide stream listens for resets while the
 * popup is opening or open. The controller passes the first on as popup requests and merges the
 * second with the popup's own close controls. The installer binds these together with the popup's
 * view.
 */
#include "game/help/help_popup.h"

#include <utility>
#include <vector>

#include "engine/rx/basic_sources.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Help {

using ::Popups::PopupTransitionState;
using Popups::PopupType;
using engine::rx::Unit;

engine::rx::Observable<WantToShowHelpPopup> WantToShowHelpPopupStream::Describe() {
  return helpButton->OnClickAsObservable() | engine::rx::Select([](Unit) { return WantToShowHelpPopup{}; });
}

// The type is checked as well as the transition, so another popup that is Opened gives false, as
// does help itself once it is Closing or Closed.
bool WantToHideHelpPopupStream::HelpActive(const ::Popups::PopupState<PopupType>& state) {
  return state.CustomInfo == PopupType::HelpPopup && (state.TransitionState == PopupTransitionState::Opening ||
                                                       state.TransitionState == PopupTransitionState::Opened);
}

engine::rx::Observable<WantToHideHelpPopup> WantToHideHelpPopupStream::Describe() {
  // Copied so that the lambda below owns its lazy reference and does not depend on this.
  auto requests = resetRequests;
  // Opening and Opened both map to true, and DistinctUntilChanged folds them into one value, so
  // Switch keeps a single reset subscription across both. On Closing the value turns false and
  // Switch moves to Never, which drops that subscription.
  return popups.Get()->CurrentPopupState().AsObservable() | engine::rx::Select([](const ::Popups::PopupState<PopupType>& s) { return HelpActive(s); }) |
         engine::rx::DistinctUntilChanged() | engine::rx::Select([requests](bool active) -> engine::rx::Observable<WantToHideHelpPopup> {
           if (!active) return engine::rx::Never<WantToHideHelpPopup>();
           // The reset stream is resolved here, when the popup becomes active, not while this
           // pipeline is being put together.
           return requests.Get()->AsObservable() |
                  engine::rx::Select([](const ReinitCurrentLevel::WantToShowAskConfirmationDeleteCurrentLevelSave&) {
                    return WantToHideHelpPopup{};
                  });
         }) |
         engine::rx::Switch();
}

engine::rx::Disposable HelpPopupController::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  return (shows->AsObservable() |
          engine::rx::Select([](const WantToShowHelpPopup&) { return ::Popups::WantToShowPopup<PopupType>{PopupType::HelpPopup}; }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable HelpPopupController::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  // Generic because the sources differ in type: Unit from the clicks, WantToHideHelpPopup from the
  // stream.
  const auto close = [](auto) { return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close}; };
  std::vector<engine::rx::Observable<::Popups::WantToHidePopup>> sources{
      closeButton->OnClickAsObservable() | engine::rx::Select(close),
      hides->AsObservable() | engine::rx::Select(close)};
  if (useTapToContinue) sources.push_back(tapToContinue->OnClickAsObservable() | engine::rx::Select(close));
  // Merge passes on what each source sends without folding it: a close click followed by a tap
  // gives two hide requests.
  return engine::rx::Merge(std::move(sources)).SubscribeObserver(std::move(observer));
}

void HelpPopupInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<HelpPopupController>().AsSingle();
  Common::BindingExtensions::BindStream<WantToShowHelpPopupStream>(container);
  Common::BindingExtensions::BindStream<WantToHideHelpPopupStream>(container);
  // The root object is looked up inside the factory, so it need not be bound yet when the
  // installer runs.
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::HelpPopup, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/Help/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Help
