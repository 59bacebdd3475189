#pragma once
/// The options menu's frame. Its way out: the device's back key (while the
/// languages panel is closed: the key closes the panel first) or the menu's
/// back button, while the options menu is open and no popup shows, asks to go
/// back to the menu the options were opened from (the Previous menu).
/// Its content fades out while the privacy or help popup covers it.
///
///   home -> options, back pressed  -> WantToBackFromOptionsMenu{SplashMenu}
///   options opening or closing     -> nothing
///   back key, languages panel open -> nothing (the panel closes)
///   help popup opening / closing   -> content alpha to 0 / to 1 in 0.2 s

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "game/ingame/ingame_menu_signals.h"
#include "shared/popups/language_panel.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace engine::scene {
class CanvasGroup;
}
namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::InGame {

using PopupController = ::Popups::IPopupController<Popups::PopupType>;

class OptionsMenuController final : public Common::AbstractController,
                                    public Common::IObservable<WantToBackFromOptionsMenu> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<::Transitions::IWantToBackStream, ::Transitions::ICurrentMenuStateController,
                                  engine::di::Id<"OptionsMenu/BackButton", IButton>,
                                  Localization::ILanguagePanelController, PopupController>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToBackFromOptionsMenu>>;

  OptionsMenuController(std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream,
                        std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
                        std::shared_ptr<IButton> backButton,
                        std::shared_ptr<Localization::ILanguagePanelController> languagePanel,
                        std::shared_ptr<PopupController> popups);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToBackFromOptionsMenu> observer) override {
    return wantToQuitPauseMenu.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState;
  std::shared_ptr<IButton> backButton;
  std::shared_ptr<Localization::ILanguagePanelController> languagePanel;
  std::shared_ptr<PopupController> popups;
  engine::rx::Subject<WantToBackFromOptionsMenu> wantToQuitPauseMenu;
};

class OptionsMenuVisibilityController final : public Common::AbstractController {
 public:
  static constexpr float FadeSeconds = 0.2f;
  using Inject = engine::di::Deps<::Transitions::ICurrentMenuStateController, PopupController,
                                  engine::di::Id<"OptionsMenu/SubContainer/CanvasGroup", engine::scene::CanvasGroup>,
                                  engine::tween::TweenManager>;
  OptionsMenuVisibilityController(std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
                                  std::shared_ptr<PopupController> popups,
                                  std::shared_ptr<engine::scene::CanvasGroup> content,
                                  std::shared_ptr<engine::tween::TweenManager> tweens)
      : currentMenuState(std::move(currentMenuState)),
        popups(std::move(popups)),
        content(std::move(content)),
        tweens(std::move(tweens)) {}

 protected:
  void InitializeController() override;

 private:
  void CompleteFade();
  void FadeTo(float alpha);

  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState;
  std::shared_ptr<PopupController> popups;
  std::shared_ptr<engine::scene::CanvasGroup> content;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  engine::rx::Disposable popupSource;
  Common::Optional<engine::tween::Sequence> currentSequence;
};

}  // namespace Lettora::Scripts::Runtime::InGame
