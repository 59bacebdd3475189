/*
 * Turns theme popup signals into requests for the popup queue and passes themes from two menus to
 * the popup's controller. A menu's signal leads to Show on the controller, and the controller's
 * own show and hide signals are mapped here to queue requests. The binding function registers both
 * directions along with the popup's view.
 */
#include "app/root/theme_popup_routing.h"

#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "meta/themes/theme_picto.h"

namespace Lettora::Scripts::Runtime::Root {

// The lazy controller is resolved at subscription, not at construction. The signal's content is
// dropped: the queue learns only the popup kind.
engine::rx::Disposable ThemePopupRequests::SubscribeObserver(engine::rx::ObserverPtr<Popups::Streams::ShowRequest> observer) {
  return (popup.Get()->ShowRequests() | engine::rx::Select([](const Themes::WantToShowThemePopup&) {
            return Popups::Streams::ShowRequest{Popups::PopupType::ThemeUnlock};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable ThemePopupRequests::SubscribeObserver(engine::rx::ObserverPtr<Popups::Streams::HideRequest> observer) {
  return (popup.Get()->AsObservable() | engine::rx::Select([](const Themes::WantToHideThemePopup&) {
            return Popups::Streams::HideRequest{::Popups::PopupClosingReason::Close};
          }))
      .SubscribeObserver(std::move(observer));
}

void EndGameThemePopups::InitializeController() {
  // Reached lazily: the end-of-level menu is made after the popup.
  requests.Get()->Subscribe([this](const EndGame::WantToShowThemePopupFromEndGame& request) { popup->Show(request.Theme, true); })
      .AddTo(Disposable);
  // False marks a tapped theme as not just unlocked, unlike the crossed theme above.
  menu->Subscribe([this](const Themes::WantToShowThemePopupFromThemeMenu& request) { popup->Show(request.Theme, false); })
      .AddTo(Disposable);
}

void BindThemeUnlockPopup(engine::di::Container& c) {
  Common::BindingExtensions::BindController<Themes::ThemeUnlockPopupController>(c);
  c.BindInterfacesTo<ThemePopupRequests>().AsSingle();
  Common::BindingExtensions::BindController<EndGameThemePopups>(c);
  Common::BindingExtensions::BindStream<Themes::ThemePictoVisibleStream>(c);
  Common::BindingExtensions::BindController<Themes::MenuThemesButtonController>(c);
  // The root object is looked up by its id when the view is first made, so that id must be
  // resolvable by then.
  c.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::ThemeUnlock, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/ThemeUnlock/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
