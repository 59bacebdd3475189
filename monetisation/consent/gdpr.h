#pragma once
/// The GDPR consent: the start-up step that asks for the consent popup when
/// no consent is stored, the controller that stores the popup's answer, the
/// privacy toggle's flip and the tracking result's consent, and the links of
/// the consent text.
///
/// Start-up step (GdprInitialisationController, on each request):
///
/// | tracking result            | stored consent     | what happens                                   |
/// |----------------------------|--------------------|------------------------------------------------|
/// | NotDetermined, NotInit.    | -                  | error logged, then as Unavailable              |
/// | Unavailable                | None               | popup asked; answer once No or Yes is stored    |
/// | Unavailable                | No, Yes, Close     | answer                                         |
/// | Unavailable                | anything else      | error logged, then as None                     |
/// | Restricted, Denied, Auth.  | -                  | answer                                         |
///
/// Both signals (GdprInitialisationSignals) reach their observers on a later
/// main-thread dispatch; the answer is replayed to late subscribers, the
/// popup request is not.
///
/// Stored consent (GdprValueController): the consent popup's toggle starts on
/// and flips at each click; when the GDPR popup starts closing, whatever the
/// reason, on stores Yes and off stores No. The privacy toggle turns No into
/// Yes and Yes or Close into No. The tracking result stores No for
/// Restricted or Denied and Yes for Authorized. A value a rule does not know
/// is logged as an error and changes nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/scene/camera.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "shared/popups/popup_type.h"
#include "meta/popups/privacy_policy_popup_exposer.h"
#include "shared/startup/gdpr_signals.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/net/open_url_service.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/toggle_button_script.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace Localization {
class ILocalizationManager;
}

namespace Gdpr {

using TrackingResult = Common::iOSATTPopup::Runtime::iOSATTResult;
using TrackingResultProperty = Common::iOSATTPopup::Runtime::IiOSATTResultProperty;
using GamePopupController = Popups::IPopupController<Lettora::Scripts::Runtime::Popups::PopupType>;

/// "No", "Yes" or "Close"; None or any other value raises an argument-out-of-range
/// error on "source" ("Unsupported consent type").
std::string_view GetStringValue(ConsentType source);
/// The value's name ("None", "No", "Yes", "Close"), else its number.
std::string ConsentTypeName(ConsentType value);
/// The result's name ("NotDetermined" ... "NotInitialized"), else its number.
std::string TrackingResultName(TrackingResult value);
/// The consent a tracking answer stands for: Restricted and Denied No, Authorized Yes, the
/// answers that decide nothing none. Any other value raises an argument-out-of-range error on
/// "result" ("Unsupported iOSATTResult <name>").
std::optional<ConsentType> ConsentOfTrackingResult(TrackingResult result);
/// The consent the privacy popup's toggle leaves: No becomes Yes, Yes and Close become No; None
/// (nothing stored yet) raises "GDPR Consent Type was not set correctly : None".
ConsentType ToggledConsent(ConsentType stored);

/// The start-up step's two signals, apart from the step itself: the loading
/// screen counts the answer and the player's account listens to the loading
/// screen, while the step reads the account, a circle that constructors
/// cannot build. The step alone pushes into them.
class GdprInitialisationSignals final : public virtual Common::IObservable<GdprInitializedInfo>,
                                        public virtual Common::IObservable<WantToShowGdprPopup> {
 public:
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<GdprInitializedInfo>, Common::IObservable<WantToShowGdprPopup>>;

  explicit GdprInitialisationSignals(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GdprInitializedInfo> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowGdprPopup> observer) override;
  void Answer() { initialized_.OnNext({}); }
  void AskForPopup() { showPopup_.OnNext({}); }

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReplaySubject<GdprInitializedInfo> initialized_{1};
  engine::rx::Subject<WantToShowGdprPopup> showPopup_;
};

class GdprInitialisationController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToInitializeGdprInfo>, User::IUserAccountAndPreferencesController,
                                  TrackingResultProperty, GdprInitialisationSignals>;

  GdprInitialisationController(std::shared_ptr<Common::IObservable<WantToInitializeGdprInfo>> requests,
                               std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                               std::shared_ptr<TrackingResultProperty> tracking,
                               std::shared_ptr<GdprInitialisationSignals> signals);

 protected:
  void InitializeController() override;

 private:
  void OnRequest();
  void AskAndWait();

  std::shared_ptr<Common::IObservable<WantToInitializeGdprInfo>> requests_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<TrackingResultProperty> tracking_;
  std::shared_ptr<GdprInitialisationSignals> signals_;
};

class GdprValueController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/PrivacyPolicy", Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer>,
                                  engine::di::Id<"Popup/Gdpr/ToggleConsent", Common::UI::ToggleButtonScript>,
                                  GamePopupController, User::IUserAccountAndPreferencesController, TrackingResultProperty>;

  GdprValueController(std::shared_ptr<Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer> privacyPopup,
                      std::shared_ptr<Common::UI::ToggleButtonScript> toggle, std::shared_ptr<GamePopupController> popups,
                      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                      std::shared_ptr<TrackingResultProperty> tracking);

  /// The consent popup's toggle state (on at first).
  bool ToggleState() const { return toggleState_; }

 protected:
  void InitializeController() override;

 private:
  void Store(ConsentType consent);
  void OnTrackingResult(TrackingResult result);
  void OnPrivacyToggle();

  std::shared_ptr<Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer> privacyPopup_;
  std::shared_ptr<Common::UI::ToggleButtonScript> toggle_;
  std::shared_ptr<GamePopupController> popups_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<TrackingResultProperty> tracking_;
  bool toggleState_ = true;
};

/// A tap on the consent text opens the address behind the link under the
/// pointer: the link id is a key of the text table, its text the address
/// (a missing key gives the key itself). The URL opener refuses anything but
/// http, https and mailto addresses.
class GdprOpenLinkOnlineController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager,
                                  engine::di::Id<"Popup/Gdpr/Content/TopText", engine::scene::Button>,
                                  engine::di::Id<"Popup/Gdpr/Content/TopText", engine::scene::Text>,
                                  engine::di::Optional<engine::di::Id<"Popup/Camera", engine::scene::Camera>>,
                                  Common::Web::IOpenUrlService>;

  GdprOpenLinkOnlineController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                               std::shared_ptr<engine::scene::Button> topButton,
                               std::shared_ptr<engine::scene::Text> topText,
                               std::shared_ptr<engine::scene::Camera> popupCamera,
                               std::shared_ptr<Common::Web::IOpenUrlService> openUrlService);

 protected:
  void InitializeController() override;

 private:
  void OpenLinkUnderPointer();

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<engine::scene::Button> topButton_;
  std::shared_ptr<engine::scene::Text> topText_;
  std::shared_ptr<engine::scene::Camera> popupCamera_;  ///< none: the popup layer is an overlay
  std::shared_ptr<Common::Web::IOpenUrlService> openUrlService_;
};

/// Binds the value controller, the start-up step (its signals first) and the link controller, in that order.
class GdprInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Gdpr
