#pragma once
/// The grey layer behind popups. It fades in (0.5 s) when a kind that wants
/// it opens, light or heavy by kind, and fades out when the last popup closes
/// or the next one in the queue does not want it; between two popups that
/// both want it, it stays and only its opacity follows the new kind.
///
/// | popup state                        | effect                                        |
/// |------------------------------------|-----------------------------------------------|
/// | Opening of an allowed kind         | opacity of the kind; fade in unless displayed |
/// | Closing, nothing waiting           | HideBackground()                               |
/// | Closing, a kind not allowed waits  | fade out when displayed                        |
/// | Closing, an allowed kind waits     | nothing                                        |
/// | anything else                      | nothing                                        |
///
/// A fade started while another runs completes the running one at once
/// (without its end step) and goes on from there; a fade-out that ran to its
/// end deactivates the root. A scene without the layer has no background;
/// without a tween manager the fades are at once.

#include <memory>

#include "engine/di/inject.h"
#include "engine/tween/tween.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/popup_exposers.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Popups {

/// The kinds that want the grey layer: all but GDPR, Premium, the two image
/// popups, Missions, Leaderboard, ThemeUnlock and the tracking pre-popup.
bool WantsBackground(PopupType kind);
/// True for the kinds shown over the light opacity, false for the heavy one.
bool WantsLightBackground(PopupType kind);

class VelmoraBackgroundPopupController final : public Common::AbstractController,
                                               public ::Popups::IBackgroundPopupController {
 public:
  static constexpr double kFadeSeconds = 0.5;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"Popup/Background", BackgroundPopupExposer>>,
                                  ::Popups::IPopupController<PopupType>, engine::di::Optional<engine::tween::TweenManager>>;
  using Interfaces = engine::di::Interfaces<::Popups::IBackgroundPopupController>;

  VelmoraBackgroundPopupController(std::shared_ptr<BackgroundPopupExposer> exposer,
                                   std::shared_ptr<::Popups::IPopupController<PopupType>> popupController,
                                   std::shared_ptr<engine::tween::TweenManager> tweens);
  ~VelmoraBackgroundPopupController() override;

  void DisplayBackground() override;
  void HideBackground() override;
  bool Displayed() const { return displayed; }

 protected:
  void InitializeController() override;

 private:
  void OnPopupState(const ::Popups::PopupState<PopupType>& state);
  void Fade(bool show);
  void CancelFade();

  std::shared_ptr<BackgroundPopupExposer> exposer;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  bool displayed = false;
  engine::tween::Tween fade;
  /// Counts the fades: a fade's end step runs only while it is the latest.
  int fadeGeneration = 0;
};

}  // namespace Lettora::Scripts::Runtime::Popups
