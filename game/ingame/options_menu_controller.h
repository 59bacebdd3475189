#pragma once
/// The options menu's way out: the device's back key or the menu's back
/// button, while the options menu is open, asks to go back to the menu the
/// options were opened from (the Previous menu of the current menu state).
///
///   home -> options, back pressed  -> WantToBackFromOptionsMenu{SplashMenu}
///   options opening or closing     -> nothing
///   the back key under an open popup (privacy) -> nothing: the popup takes it

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/ingame/ingame_menu_signals.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::InGame {

class OptionsMenuController final : public Common::AbstractController,
                                    public Common::IObservable<WantToBackFromOptionsMenu> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using PopupQueue = ::Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;
  // Lazy: the popup queue is built by a later row of the composition.
  using Inject = engine::di::Deps<::Transitions::IWantToBackStream, ::Transitions::ICurrentMenuStateController,
                                  engine::di::Id<"OptionsMenu/BackButton", IButton>, engine::di::Lazy<PopupQueue>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToBackFromOptionsMenu>>;

  OptionsMenuController(std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream,
                        std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
                        std::shared_ptr<IButton> backButton, engine::di::LazyRef<PopupQueue> popups = {});

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToBackFromOptionsMenu> observer) override {
    return wantToQuitPauseMenu.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState;
  std::shared_ptr<IButton> backButton;
  engine::di::LazyRef<PopupQueue> popups;
  engine::rx::Subject<WantToBackFromOptionsMenu> wantToQuitPauseMenu;
};

}  // namespace Lettora::Scripts::Runtime::InGame
