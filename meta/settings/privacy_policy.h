#pragma once
/// The privacy entry of the options and burger menus. With the tracking
/// result Unavailable (always on this platform) it opens the in-game privacy
/// popup (PrivacyPolicy, 3); with any other result it opens the privacy web
/// page, "https://<host>/privacy/<language>/index.html?consent=<allowed|denied>".
///
/// | source                                          | while result | does                            |
/// |-------------------------------------------------|--------------|---------------------------------|
/// | "OptionsMenu/OpenPrivacyPolicyPopupButton",     | Unavailable  | show PrivacyPolicy              |
/// | "BurgerMenu/PrivacyPolicyButton" clicks         | Restricted,  | the web page, consent "denied"  |
/// |                                                 | Denied       |                                 |
/// |                                                 | Authorized   | the web page, consent "allowed" |
/// |                                                 | NotDetermined, NotInitialized: one error line, nothing opened |
/// | the popup's back button, while it is Opened     | -            | hide, Back (32)                 |
/// | the popup's page button, while it is Opened     | -            | the web page, with the consent  |
/// |                                                 |              | the player gave in the game     |
///
/// The toggle's look follows the stored consent at all times, one 0.2 s
/// animation at a time: a change cuts the running one where it stands.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/privacy_policy_popup_exposer.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/settings/settings_links.h"
#include "monetisation/consent/tracking_authorization.h"
#include "platform/localisation/localization_manager.h"
#include "platform/net/open_url_service.h"
#include "shared/account/user_account_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Settings {

using TrackingResult = Common::iOSATTPopup::Runtime::iOSATTResult;
using TrackingResultProperty = Common::iOSATTPopup::Runtime::IiOSATTResultProperty;

/// "https://" host "/privacy/" the language's first two letters, lower-cased,
/// "/index.html?consent=" consent.
std::string PrivacyPageAddress(std::string_view host, std::string_view gameLanguage, std::string_view consent);

/// The privacy popup: requested from the privacy buttons while the tracking
/// result is Unavailable, closed by its back button (the back key closes it
/// through the router), and its page button.
class PrivacyPolicyPopupController final : public Common::AbstractController,
                                           public Popups::Streams::IFeaturePopupRequests,
                                           public Popups::Streams::IFeaturePopupHides {
 public:
  using IButton = Common::Component::Runtime::IButton;
  template <engine::di::FixedString Name>
  using OptionalButton = engine::di::Optional<engine::di::Id<Name, IButton>>;
  // Lazy: the popup queue reads the router, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Id<"Popup/PrivacyPolicy", Popups::PrivacyPolicyPopupExposer>,
                                  TrackingResultProperty, engine::di::Lazy<::Popups::IPopupController<Popups::PopupType>>,
                                  User::IUserAccountAndPreferencesController, ::Localization::ILocalizationManager,
                                  Common::Web::IOpenUrlService, SettingsLinks,
                                  OptionalButton<"OptionsMenu/OpenPrivacyPolicyPopupButton">,
                                  OptionalButton<"BurgerMenu/PrivacyPolicyButton">>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests, Popups::Streams::IFeaturePopupHides>;

  PrivacyPolicyPopupController(std::shared_ptr<Popups::PrivacyPolicyPopupExposer> popupExposer,
                               std::shared_ptr<TrackingResultProperty> tracking,
                               engine::di::LazyRef<::Popups::IPopupController<Popups::PopupType>> popups,
                               std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                               std::shared_ptr<::Localization::ILocalizationManager> localization,
                               std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links,
                               std::shared_ptr<IButton> optionsButton = nullptr,
                               std::shared_ptr<IButton> burgerButton = nullptr);

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> o) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> o) override {
    return hides_.AsObservable().SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  bool IsOpened() const;

  std::shared_ptr<Popups::PrivacyPolicyPopupExposer> popupExposer_;
  std::shared_ptr<TrackingResultProperty> tracking_;
  engine::di::LazyRef<::Popups::IPopupController<Popups::PopupType>> popups_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
  std::shared_ptr<SettingsLinks> links_;
  std::shared_ptr<IButton> optionsButton_;
  std::shared_ptr<IButton> burgerButton_;
  engine::rx::Subject<::Popups::WantToHidePopup> hides_;
};

/// A game's look of the consent toggle: the knob's distance from the middle and its two colours.
struct PrivacyToggleLook {
  float knobX = 23;
  engine::core::Color on{1, 1, 1, 1};
  engine::core::Color off{49 / 255.0f, 115 / 255.0f, 223 / 255.0f, 1};
};

/// Animates the popup's consent toggle from the stored consent.
class PrivacyPolicyGdprToggleController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/PrivacyPolicy", Popups::PrivacyPolicyPopupExposer>,
                                  User::IUserAccountAndPreferencesController, engine::tween::TweenManager,
                                  engine::di::Optional<PrivacyToggleLook>>;

  static constexpr float kSeconds = 0.2f;
  static constexpr float kKnobX = 23;
  static inline const engine::core::Color KnobColorEnable{1, 1, 1, 1};
  static inline const engine::core::Color KnobColorDisable{49 / 255.0f, 115 / 255.0f, 223 / 255.0f, 1};

  /// Without a look, the shipped game's.
  PrivacyPolicyGdprToggleController(std::shared_ptr<Popups::PrivacyPolicyPopupExposer> exposer,
                                    std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                    std::shared_ptr<engine::tween::TweenManager> tweens,
                                    std::shared_ptr<PrivacyToggleLook> look = nullptr);

  bool IsAnimating() const { return currentSequence_.has_value(); }

 protected:
  void InitializeController() override;

 private:
  void Show(User::ConsentType consent);

  std::shared_ptr<Popups::PrivacyPolicyPopupExposer> exposer_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<engine::tween::TweenManager> tweens_;
  PrivacyToggleLook look_;
  std::optional<engine::tween::Sequence> currentSequence_;
};

/// The privacy web page from the privacy buttons, for a tracking result other than Unavailable.
class WebPrivacyPolicyController final : public Common::AbstractController {
 public:
  using IButton = Common::Component::Runtime::IButton;
  template <engine::di::FixedString Name>
  using OptionalButton = engine::di::Optional<engine::di::Id<Name, IButton>>;
  using Inject = engine::di::Deps<TrackingResultProperty, ::Localization::ILocalizationManager,
                                  Common::Web::IOpenUrlService, SettingsLinks,
                                  OptionalButton<"OptionsMenu/OpenPrivacyPolicyPopupButton">,
                                  OptionalButton<"BurgerMenu/PrivacyPolicyButton">>;

  WebPrivacyPolicyController(std::shared_ptr<TrackingResultProperty> tracking,
                             std::shared_ptr<::Localization::ILocalizationManager> localization,
                             std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links,
                             std::shared_ptr<IButton> optionsButton = nullptr,
                             std::shared_ptr<IButton> burgerButton = nullptr);

 protected:
  void InitializeController() override;

 private:
  void OnClick();

  std::shared_ptr<TrackingResultProperty> tracking_;
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
  std::shared_ptr<SettingsLinks> links_;
  std::shared_ptr<IButton> optionsButton_;
  std::shared_ptr<IButton> burgerButton_;
};

}  // namespace Lettora::Scripts::Runtime::Settings
