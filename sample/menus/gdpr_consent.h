#pragma once
/// The sample's GDPR consent. The start-up step and the popup text's links
/// are the shipped game's (same rules); the stored consent follows the
/// sample's own popup kinds and privacy button:
///
/// | event                                          | stored consent            |
/// |------------------------------------------------|---------------------------|
/// | tracking Restricted or Denied / Authorized     | No / Yes                  |
/// | GDPR popup starts closing (any reason)         | Yes if the toggle is on,  |
/// |                                                | else No                   |
/// | "Popup/PrivacyPolicy/ToggleGdprButton" click   | No -> Yes; Yes, Close -> No; None logged, unchanged |
///
/// The toggle starts on at each scene load and flips at each click.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/scene/selectable.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "monetisation/consent/gdpr.h"
#include "sample/menus/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/toggle_button_script.h"

namespace SampleGame::Scripts::Gdpr {

using ::Gdpr::ConsentType;
using TrackingResult = ::Gdpr::TrackingResult;
using SamplePopupController = ::Popups::IPopupController<Popups::Entities::PopupType>;

class GdprValueController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/PrivacyPolicy/ToggleGdprButton", engine::scene::Button>,
                                  engine::di::Id<"Popup/Gdpr/ToggleConsent", Common::UI::ToggleButtonScript>, SamplePopupController,
                                  ::User::IUserAccountAndPreferencesController, ::Gdpr::TrackingResultProperty>;
  GdprValueController(std::shared_ptr<engine::scene::Button> privacyToggle, std::shared_ptr<Common::UI::ToggleButtonScript> toggle,
                      std::shared_ptr<SamplePopupController> popups, std::shared_ptr<::User::IUserAccountAndPreferencesController> user,
                      std::shared_ptr<::Gdpr::TrackingResultProperty> tracking)
      : privacyToggle(std::move(privacyToggle)),
        toggle(std::move(toggle)),
        popups(std::move(popups)),
        user(std::move(user)),
        tracking(std::move(tracking)) {}

  bool ToggleState() const { return toggleState; }

 protected:
  void InitializeController() override {
    using Popups::Entities::PopupType;
    Disposable.Add(tracking->Result().Subscribe([this](TrackingResult result) { OnTrackingResult(result); }));
    toggle->SetNewStatus(toggleState);
    Disposable.Add(toggle->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      toggleState = !toggleState;
      toggle->SetNewStatus(toggleState);
    }));
    Disposable.Add(popups->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
      if (state.CustomInfo != PopupType::GDPR || state.TransitionState != ::Popups::PopupTransitionState::Closing) return;
      Store(toggleState ? ConsentType::Yes : ConsentType::No);
    }));
    Disposable.Add(privacyToggle->OnClick().Subscribe([this](engine::rx::Unit) { OnPrivacyToggle(); }));
  }

 private:
  void Store(ConsentType consent) { user->GdprConsentType().SetValue(::User::GdprConsentType{consent}); }
  // The shipped game's rules; a value they refuse is logged and changes nothing.
  void OnTrackingResult(TrackingResult result) {
    Logged([&] {
      if (const auto consent = ::Gdpr::ConsentOfTrackingResult(result)) Store(*consent);
    });
  }
  void OnPrivacyToggle() {
    Logged([&] { Store(::Gdpr::ToggledConsent(user->GdprConsentType().Value().ConsentType)); });
  }
  template <class F>
  static void Logged(F&& reaction) {
    try {
      reaction();
    } catch (const std::exception& e) {
      engine::core::Log::Error(e.what());
    }
  }

  std::shared_ptr<engine::scene::Button> privacyToggle;
  std::shared_ptr<Common::UI::ToggleButtonScript> toggle;
  std::shared_ptr<SamplePopupController> popups;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> user;
  std::shared_ptr<::Gdpr::TrackingResultProperty> tracking;
  bool toggleState = true;
};

/// The value controller, the shipped start-up step (its signals first) and the shipped link controller, in that order.
class GdprInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<GdprValueController>(container);
    container.BindInterfacesAndSelfTo<::Gdpr::GdprInitialisationSignals>().AsSingle().NonLazy();
    B::BindController<::Gdpr::GdprInitialisationController>(container);
    B::BindController<::Gdpr::GdprOpenLinkOnlineController>(container);
  }
};

}  // namespace SampleGame::Scripts::Gdpr
