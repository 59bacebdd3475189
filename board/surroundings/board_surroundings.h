#pragma once
/// Small pieces around the board that follow the language, the menus and the
/// popups: the exit-level timeline showing the player's language only, the
/// in-game footer put back in place when a level is left for the home screen
/// or the leaderboard, and the bonus-rack camera switched with the menus and
/// popups that show it.
///
/// | bonus-rack camera on when                                      |
/// |----------------------------------------------------------------|
/// | the in-game menu is open or opening, or the end-of-level or daily-puzzle menu is visible |
/// | on the home screen: exactly while the daily reward popup shows (placed at (0, 0, -10), size 5) |

#include <memory>
#include <string>
#include <vector>

#include "board/state/busy_rules.h"
#include "engine/scene/camera.h"
#include "engine/scene/director.h"
#include "engine/scene/component.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "ui/flow/popups/popup_controller.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The footer's reset plays on this menu state.
bool FooterResetWanted(const ::Transitions::MenuState& menu);
/// The bonus-rack camera is wanted with this menu and popup.
bool BonusRackCameraWanted(const ::Transitions::MenuState& menu, const ::Popups::PopupState<GamePopup>& popup);

/// A timeline kept for one language.
struct NameAndPlayable {
  std::string name;
  engine::scene::Ref<engine::scene::PlayableDirector> playableDirector;
};

/// The exit-level timeline, made in the scene; its group "LocalizationTracks"
/// holds one child track per language code.
class EndGameExitPlayableExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::PlayableDirector> exitGamePlayableDirector;
  engine::scene::Ref<engine::scene::PlayableDirector> defaultLanguageDirector;
  std::vector<NameAndPlayable> languageSpecificPlayableDirectors;
};

/// Leaves only the player's language playing in the exit-level timeline, once
/// the localisation is ready (a language change restarts the game).
class EndGameExitPlayableController final : public Common::AbstractController {
 public:
  static constexpr const char* LocalizationTracks = "LocalizationTracks";
  using Inject = engine::di::Deps<Common::IObservable<::Localization::LocalizationInitializedInfo>,
                                  ::Localization::ILocalizationManager,
                                  engine::di::Id<"InGame/EndGameExitPlayable", EndGameExitPlayableExposer>>;
  EndGameExitPlayableController(
      std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitializedInfo,
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      const std::shared_ptr<EndGameExitPlayableExposer>& endGameExitPlayableExposer);

  /// Mutes every child of each "LocalizationTracks" group but the one named
  /// `trackName` (all of them when none is), then rebuilds the graph.
  void SetAnimation(const std::string& trackName);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitializedInfo;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  engine::scene::Ref<EndGameExitPlayableExposer> endGameExitPlayableExposer;
};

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
