#pragma once
/// The grey background shared by the full-screen menus: shown while one of
/// them is visible (opening, open or closing) and no popup is opening or
/// open, faded in and out over 0.3 s.
///
///   options open                 -> 1
///   options -> shop              -> stays 1 (no new fade)
///   a popup starts opening       -> 0;  it starts closing -> 1
///   home, level, in-game menus   -> 0

#include <array>
#include <memory>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::scene {
class CanvasGroup;
}
namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::InGame {

class MenusGrayBackgroundController final : public Common::AbstractController {
 public:
  static constexpr float FadeSeconds = 0.3f;
  static constexpr std::array<::Transitions::MenuType, 8> GrayBackgroundMenu{
      ::Transitions::MenuType::EndGameMenu, ::Transitions::MenuType::OptionMenu,
      ::Transitions::MenuType::ShopMenu,    ::Transitions::MenuType::ThemeMenu,
      ::Transitions::MenuType::QuizMenu,    ::Transitions::MenuType::DailyPuzzleMenu,
      ::Transitions::MenuType::LeaderboardMenu, ::Transitions::MenuType::ProfileMenu};

  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  using Inject = engine::di::Deps<::Transitions::ICurrentMenuStateController, PopupController,
                                  engine::di::Id<"MenusGrayBackground/Canvas", engine::scene::CanvasGroup>,
                                  engine::tween::TweenManager>;
  MenusGrayBackgroundController(std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState,
                                std::shared_ptr<PopupController> popups,
                                std::shared_ptr<engine::scene::CanvasGroup> canvasGroup,
                                std::shared_ptr<engine::tween::TweenManager> tweens)
      : currentMenuState(std::move(currentMenuState)),
        popups(std::move(popups)),
        canvasGroup(std::move(canvasGroup)),
        tweens(std::move(tweens)) {}

  /// Whether the background shows for this menu state and popup state.
  static bool ShouldShow(const ::Transitions::MenuState& menus, const ::Popups::PopupState<Popups::PopupType>& popup);

 protected:
  void InitializeController() override;

 private:
  void Recompute();

  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuState;
  std::shared_ptr<PopupController> popups;
  std::shared_ptr<engine::scene::CanvasGroup> canvasGroup;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  engine::rx::ReactiveProperty<bool> grayBackgroundShouldBeActivated{false};
};

class MenusGrayBackgroundInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::InGame
