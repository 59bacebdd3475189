#pragma once
/// The help popup (HelpPopup, 45), opened from the options menu's help
/// button and closed by its close button, a tap anywhere on it (tap to
/// continue), the back key (the router's), or a request to reset the
/// current level while it opens or shows.
///
///   "OptionsMenu/HelpButton" click             -> show HelpPopup
///   "Popup/Help/CloseButton", "…/TapToContinue" -> hide, Close
///   level-reset request, help Opening/Opened   -> WantToHideHelpPopup -> hide, Close
///   level-reset request, otherwise             -> nothing

#include <memory>

#include "board/reset/reinit_current_level.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/streams/popup_streams.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Help {

using IButton = Common::Component::Runtime::IButton;
using PopupController = ::Popups::IPopupController<Popups::PopupType>;

struct WantToShowHelpPopup {
  bool operator==(const WantToShowHelpPopup&) const = default;
};
struct WantToHideHelpPopup {
  bool operator==(const WantToHideHelpPopup&) const = default;
};

class WantToShowHelpPopupStream final : public Common::AbstractHotStream<WantToShowHelpPopup> {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/HelpButton", IButton>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowHelpPopup>>;
  explicit WantToShowHelpPopupStream(std::shared_ptr<IButton> helpButton) : helpButton(std::move(helpButton)) {}

 protected:
  engine::rx::Observable<WantToShowHelpPopup> Describe() override;

 private:
  std::shared_ptr<IButton> helpButton;
};

class WantToHideHelpPopupStream final : public Common::AbstractHotStream<WantToHideHelpPopup> {
 public:
  using ResetRequests = ReinitCurrentLevel::IWantToShowAskConfirmationDeleteCurrentLevelSaveStream;
  // Lazy: the popup queue reads this stream's hides through the router.
  using Inject = engine::di::Deps<engine::di::Lazy<PopupController>, engine::di::Lazy<ResetRequests>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideHelpPopup>>;
  WantToHideHelpPopupStream(engine::di::LazyRef<PopupController> popups, engine::di::LazyRef<ResetRequests> resetRequests)
      : popups(std::move(popups)), resetRequests(std::move(resetRequests)) {}

  /// The help popup is opening or showing in this state.
  static bool HelpActive(const ::Popups::PopupState<Popups::PopupType>& state);

 protected:
  engine::rx::Observable<WantToHideHelpPopup> Describe() override;

 private:
  engine::di::LazyRef<PopupController> popups;
  engine::di::LazyRef<ResetRequests> resetRequests;
};

/// The popup's own controls as the router takes them: shows from the show
/// stream, hides from its close button, its tap-anywhere area and the hide
/// stream. It has no back button of its own: the back key closes it through
/// the router like any popup that is not back-exempt.
class HelpPopupController final : public Popups::Streams::IFeaturePopupRequests,
                                  public Popups::Streams::IFeaturePopupHides {
 public:
  static constexpr bool useBackButton = false;
  static constexpr bool useTapToContinue = true;
  using Inject = engine::di::Deps<Common::IObservable<WantToShowHelpPopup>, Common::IObservable<WantToHideHelpPopup>,
                                  engine::di::Id<"Popup/Help/CloseButton", IButton>,
                                  engine::di::Id<"Popup/Help/TapToContinue", IButton>>;
  using Interfaces =
      engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;
  HelpPopupController(std::shared_ptr<Common::IObservable<WantToShowHelpPopup>> shows,
                      std::shared_ptr<Common::IObservable<WantToHideHelpPopup>> hides,
                      std::shared_ptr<IButton> closeButton, std::shared_ptr<IButton> tapToContinue)
      : shows(std::move(shows)),
        hides(std::move(hides)),
        closeButton(std::move(closeButton)),
        tapToContinue(std::move(tapToContinue)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  std::shared_ptr<Common::IObservable<WantToShowHelpPopup>> shows;
  std::shared_ptr<Common::IObservable<WantToHideHelpPopup>> hides;
  std::shared_ptr<IButton> closeButton;
  std::shared_ptr<IButton> tapToContinue;
};

/// The controller, the two streams, and the popup's view "Popup/Help/Root".
class HelpPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Help
