/*
 * Registers the settings' controllers and popup views in the dependency container, with one
 * installer per feature. Controllers go through BindController, while the store review and the due
 * check are bound by their interfaces as single instances. The two installers that bring a popup
 * also register a FeaturePopupView, which pairs a popup kind with the root object to show. Those
 * views come from lambdas that look the object up in the scene's bindings when a view is made.
 */
#pragma once
/// The settings' installers, one per composition row: privacy popup, privacy
/// web page, contact, help page, sharing, version line and rating request.
/// The rating popup's controller comes with the rating request: the popup
/// installer of the router leaves feature popups to their features.

#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "meta/settings/contact_help_share.h"
#include "meta/settings/privacy_policy.h"
#include "meta/settings/rate_application.h"
#include "meta/settings/store_page_review.h"

namespace Lettora::Scripts::Runtime::Settings {

class PrivacyPolicyInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<PrivacyPolicyGdprToggleController>(container);
    B::BindController<PrivacyPolicyPopupController>(container);
    container.Bind<Popups::FeaturePopupView>()
        .FromMethod([](const engine::di::InjectContext& context) {
          // The root object is looked up when the view is made, not while the installer runs. This
          // id names the object itself, whereas the rating popup is found through its script.
          return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
              Popups::PopupType::PrivacyPolicy, context.TryResolve<engine::scene::GameObject>("Popup/PrivacyPolicy/Root")});
        })
        .AsCached();
  }
};

class WebPrivacyPolicyInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<WebPrivacyPolicyController>(container);
  }
};

class ContactUsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<ContactUsController>(container);
  }
};

class FAQInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<FAQController>(container);
  }
};

class NativeSharingInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<NativeSharingController>(container);
  }
};

class ApplicationVersionInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<ApplicationVersionUIController>(container);
  }
};

class RateApplicationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    // Registered under IStoreReview, the one interface it lists, so whatever asks for a review
    // depends on that interface and not on the store page behind it.
    container.BindInterfacesTo<StorePageReview>().AsSingle();
    container.BindInterfacesTo<RateApplicationPopupShouldBeShownController>().AsSingle();
    B::BindController<RateApplicationController>(container);
    B::BindController<RateTheGamePopupController>(container);
    // The three rating kinds share one view; the queue shows none of them without it.
    for (const Popups::PopupType kind : {Popups::PopupType::RateApplicationAfterEndGameRetry,
                                         Popups::PopupType::RateApplicationAfterEndGameSplash,
                                         Popups::PopupType::RateApplicationAfterEndGameNext}) {
      // Each turn of the loop adds another binding of the same type. `kind` is captured by value
      // because the lambda outlives the turn that made it.
      container.Bind<Popups::FeaturePopupView>()
          .FromMethod([kind](const engine::di::InjectContext& context) {
            // All three kinds look up the same id and so show one object. When no popup is bound
            // there, the kind still gets a view, but with a null root.
            const auto view = context.TryResolve<RatePopupScript>("Popup/RateApplication");
            return std::make_shared<Popups::FeaturePopupView>(
                Popups::FeaturePopupView{kind, view ? view->GetGameObject().Shared() : nullptr});
          })
          .AsCached();
    }
  }
};

}  // namespace Lettora::Scripts::Runtime::Settings
