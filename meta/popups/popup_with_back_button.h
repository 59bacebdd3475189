#pragma once
/// The base of the popups that close through a back button, a tap-to-continue
/// area or the device's back key. Their controls come only once the popup is
/// open and a delay has passed (their appear timeline played to its end);
/// then one back action asks for the close, through BackButtonPopupController.
///
/// | popup state (own kind) | effect                                                       |
/// |------------------------|--------------------------------------------------------------|
/// | Opening                | the four timelines back to time 0; no back                   |
/// | Opened                 | a pending appearance is cut; after the delay the controls     |
/// |                        | in use play their appear timeline, whose end allows back      |
/// | Closing                | no back; controls off; their disappear timelines play        |
///
/// A derived class sets `myPopupType` and `popupWithBackButtonExposer`, then
/// runs the base's InitializeController; it may choose its controls in
/// SetUpBackOptions (default: the tap-to-continue area only).

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/popup_close_relays.h"
#include "meta/popups/popup_exposers.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Popups {

class PopupWithBackButtonAbstractController : public Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  explicit PopupWithBackButtonAbstractController(Dependencies deps) : deps(std::move(deps)) {}

  virtual bool CanBack() { return canBack; }

 protected:
  void InitializeController() override {
    SetUpBackOptions();
    HandleBack();
  }
  virtual void SetUpBackOptions() {
    useBackButton = false;
    useTapToContinue = true;
  }
  virtual void HandleBack();
  virtual void HandleShowHideBackButtons();
  virtual void ForceResetBackButtons();
  virtual void ClosePopup();

  /// The state stream kept to this popup's kind.
  engine::rx::Observable<::Popups::PopupState<PopupType>> OwnStates() const;

  Dependencies deps;
  PopupType myPopupType = PopupType::InGameRewarded;
  std::shared_ptr<PopupWithBackButtonExposer> popupWithBackButtonExposer;
  bool canBack = false;
  bool useBackButton = false;
  bool useTapToContinue = false;
  engine::rx::Subject<engine::rx::Unit> cancelBackAppearSubject;

 private:
  /// True from the appear timelines' play to their end: a stop of the closing
  /// (or of the reset at opening) is no appearance.
  bool appearing = false;
};

/// A back-button popup whose banner button bumps and whose particles play
/// while it is open. Nothing derives from it yet.
class PopupBannerAbstractController : public PopupWithBackButtonAbstractController {
 public:
  using PopupWithBackButtonAbstractController::PopupWithBackButtonAbstractController;

 protected:
  void InitializeController() override;

  std::shared_ptr<BannerPopupExposer> bannerPopupExposer;
};

}  // namespace Lettora::Scripts::Runtime::Popups
