#pragma once
/// Small pieces around the board that follow the menus and popups: the
/// in-game footer put back in place when a level is left for the home screen
/// or the leaderboard, and the bonus-rack camera switched with the menus and
/// popups that show it.
///
/// | bonus-rack camera on when                                      |
/// |----------------------------------------------------------------|
/// | the in-game menu is open or opening, or the end-of-level or daily-puzzle menu is visible |
/// | on the home screen: exactly while the daily reward popup shows (placed at (0, 0, -10), size 5) |

#include <memory>

#include "board/state/busy_rules.h"
#include "engine/scene/camera.h"
#include "engine/scene/director.h"
#include "engine/scene/component.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/popups/popup_controller.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The footer's reset plays on this menu state.
bool FooterResetWanted(const ::Transitions::MenuState& menu);
/// The bonus-rack camera is wanted with this menu and popup.
bool BonusRackCameraWanted(const ::Transitions::MenuState& menu, const ::Popups::PopupState<GamePopup>& popup);

class FooterElementsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"InGame/ResetElementsPositionTimeline", engine::scene::PlayableDirector>,
                                  ::Transitions::ICurrentMenuStateController>;
  FooterElementsController(const std::shared_ptr<engine::scene::PlayableDirector>& resetElementsPositionTimeline,
                           std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController);

 protected:
  void InitializeController() override;

 private:
  engine::scene::Ref<engine::scene::PlayableDirector> resetElementsPositionTimeline;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
};

class GameBonusRackCameraController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Game/Proto/ProtoBonusRackCamera", engine::scene::Camera>,
                                  ::Popups::IPopupController<GamePopup>, ::Transitions::ICurrentMenuStateController>;
  GameBonusRackCameraController(const std::shared_ptr<engine::scene::Camera>& bonusRackCamera,
                                std::shared_ptr<::Popups::IPopupController<GamePopup>> popupController,
                                std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController);

 protected:
  void InitializeController() override;

 private:
  void Evaluate();

  engine::scene::Ref<engine::scene::Camera> bonusRackCamera;
  std::shared_ptr<::Popups::IPopupController<GamePopup>> popupController;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
};

}  // namespace Lettora::Scripts::Runtime::Proto
