#pragma once
/// The base of the features' presentation popups. While its kind is Opened,
/// one life loop waits for the player: the close button or the back key ends
/// it and asks for the close (PresentationPopupCloseController); the
/// more-info button opens the localised address and waits again. Each
/// button is interactable only while its wait runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/rx/fwd.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/popup_close_relays.h"
#include "meta/popups/popup_exposers.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Localization {
class ILocalizationManager;
}
namespace Common::Web {
class IOpenUrlService;
}

namespace Lettora::Scripts::Runtime::Popups {

enum class PresentationPopupAction : int32_t { Quit = 0, OpenMoreInfo = 1 };

/// The address the more-info text must look like: an optional http(s)
/// scheme, a dotted host, then address characters (case-insensitive).
bool IsMoreInfoUrl(const std::string& text);

class AbstractPresentationPopupController : public Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<PresentationPopupCloseController> presentationPopupCloseController;
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
    std::shared_ptr<Common::Web::IOpenUrlService> openUrlService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  };
  explicit AbstractPresentationPopupController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;
  /// The derived class sets `myPopupType` and `presentationPopupExposer` here.
  virtual void Setup() {}

  engine::tasks::Task<> PopupLifeHandler(engine::tasks::CancellationToken token);
  engine::tasks::Task<PresentationPopupAction> WaitForAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<PresentationPopupAction> WaitForQuitAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<PresentationPopupAction> WaitForOpenMoreInfoAction(engine::tasks::CancellationToken token);
  engine::tasks::Task<> QuitTask(engine::tasks::CancellationToken token);
  engine::tasks::Task<> OpenMoreInfo(engine::tasks::CancellationToken token);
  std::optional<std::string> GetMoreInfoUrl() const;

  Dependencies deps;
  std::shared_ptr<PresentationPopupExposer> presentationPopupExposer;
  PopupType myPopupType = PopupType::InGameRewarded;
};

}  // namespace Lettora::Scripts::Runtime::Popups
