#pragma once
/// The theme unlock popup: while it opens, the background previews its theme;
/// its valid button closes it choosing the theme, its deny button closes it
/// leaving the choice as it was (the background fades back).

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/themes/theme_controller.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Themes {

struct WantToShowThemePopup {
  ColorsAndBackGround Theme;
  bool JustUnlocked = false;
};
struct WantToHideThemePopup {
  bool JustUnlocked = false;
  bool Applied = false;
};

/// The popup's scene part.
class ThemeUnlockPopupExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::GameObject* Root = nullptr;
  engine::scene::Button* ButtonValid = nullptr;
  engine::scene::Button* ButtonDeny = nullptr;
  engine::scene::CanvasGroup* CanvasGroupConfirmPopup = nullptr;
};

class ThemeUnlockPopupController final : public Common::AbstractController,
                                         public virtual Common::IObservable<WantToHideThemePopup> {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  using PopupState = ::Popups::PopupState<Popups::PopupType>;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"Popup/ThemeUnlock", ThemeUnlockPopupExposer>>,
                                  ThemeController, Common::IObservable<PopupState>, engine::tween::TweenManager>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideThemePopup>>;
  ThemeUnlockPopupController(std::shared_ptr<ThemeUnlockPopupExposer> exposer, std::shared_ptr<ThemeController> themes,
                             std::shared_ptr<Common::IObservable<PopupState>> popupStates,
                             std::shared_ptr<engine::tween::TweenManager> tweens);

  /// Asks for the popup of `theme`; `justUnlocked` when the stars just earned it.
  void Show(const ColorsAndBackGround& theme, bool justUnlocked);
  /// Every request of Show, for the popup queue.
  engine::rx::Observable<WantToShowThemePopup> ShowRequests() const { return shows.AsObservable(); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideThemePopup> observer) override {
    return hides.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void OnState(const PopupState& state);
  void Answer(bool apply);

  std::shared_ptr<ThemeUnlockPopupExposer> exposer;
  std::shared_ptr<ThemeController> themes;
  std::shared_ptr<Common::IObservable<PopupState>> popupStates;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  WantToShowThemePopup shown;
  bool applyOnClose = false;
  engine::rx::Subject<WantToShowThemePopup> shows;
  engine::rx::Subject<WantToHideThemePopup> hides;
};

}  // namespace Lettora::Scripts::Runtime::Themes
