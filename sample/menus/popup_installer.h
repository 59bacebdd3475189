#pragma once
/// The sample's popup installer: the router's streams, the view of the open
/// popup, then the queue of the sample's kinds (after the router, so the
/// router's sources have connected before the queue listens).
///
/// Views so far: "Popup/Gdpr/Root" is active from the GDPR popup's Opening
/// to its Closed; the choice popup shows the quit question and the three
/// rating requests; the tracking pre-popup shows its own root. The queue
/// refuses every other kind: with no view it would stand invisible in front
/// of the menus and take their taps.
#include <memory>
#include <string>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_rules.h"

namespace SampleGame::Scripts::Popups {

/// The kinds the sample's scene can show.
class SamplePopupViews final : public ::Popups::IPopupViewDirectory<Entities::PopupType> {
 public:
  using Interfaces = engine::di::Interfaces<::Popups::IPopupViewDirectory<Entities::PopupType>>;
  bool HasView(const Entities::PopupType& kind) const override {
    using Entities::PopupType;
    return kind == PopupType::GDPR || kind == PopupType::iOSATTPrePopup || UsesTheChoicePopup(kind);
  }
  static bool UsesTheChoicePopup(Entities::PopupType kind) {
    return kind == Entities::PopupType::ApplicationQuit || RateApplication::RateApplicationPopupHelper::IsRateApplicationPopup(kind);
  }
};

class SampleGamePopupController final : public Common::AbstractController {
 public:
  using TextsReady = Common::IObservable<::Localization::LocalizationInitializedInfo>;
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/Root", engine::scene::GameObject>, Streams::SamplePopupController,
                                  engine::di::Id<"ChoicePopup", ChoicePopup>, ::Localization::ILocalizationManager, TextsReady>;
  SampleGamePopupController(std::shared_ptr<engine::scene::GameObject> gdprRoot, std::shared_ptr<Streams::SamplePopupController> popups,
                            const std::shared_ptr<ChoicePopup>& choice, std::shared_ptr<::Localization::ILocalizationManager> texts,
                            std::shared_ptr<TextsReady> textsReady)
      : gdprRoot(std::move(gdprRoot)),
        popups(std::move(popups)),
        choice(choice.get()),
        texts(std::move(texts)),
        textsReady(std::move(textsReady)) {}

 protected:
  // The views are filled with texts: they follow the popups once the texts are there.
  void InitializeController() override {
    Disposable.Add(textsReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
      if (!following) Follow();
    }));
  }

 private:
  void Follow() {
    following = true;
    Disposable.Add(popups->CurrentPopupState().Subscribe([this](const Streams::SamplePopupState& state) {
      if (state.TransitionState == ::Popups::PopupTransitionState::Closed) {
        gdprRoot->SetActive(false);
        if (auto* view = choice.Get()) {
          view->Clear(texts->Get("ChoicePopup_Accept_Button"), texts->Get("ChoicePopup_Decline_Button"));
          view->GetGameObject().SetActive(false);
        }
      }
      if (state.TransitionState == ::Popups::PopupTransitionState::Opening) {
        FillChoicePopup(state.CustomInfo);
        gdprRoot->SetActive(state.CustomInfo == Entities::PopupType::GDPR);
        if (auto* view = choice.Get()) view->GetGameObject().SetActive(SamplePopupViews::UsesTheChoicePopup(state.CustomInfo));
      }
    }));
  }

  void FillChoicePopup(Entities::PopupType kind) {
    using Buttons = ::Popups::ChoicePopupButtonsConfiguration;
    auto* view = choice.Get();
    if (!view) return;
    if (kind == Entities::PopupType::ApplicationQuit) {
      view->SetButtonsConfiguration(Buttons::AcceptAndDeclineButton, texts->Get("ChoicePopup_Accept_Button"),
                                    texts->Get("ChoicePopup_Decline_Button"));
      view->SetChoicePopupTexts(texts->Get("Splash_ConfirmExitGameDescription"));
    } else if (RateApplication::RateApplicationPopupHelper::IsRateApplicationPopup(kind)) {
      view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts->Get("EvaluationPopup_Button"), std::string());
      view->SetChoicePopupTexts(texts->Get("ChoicePopup_RateTheGame"),
                                texts->Get("EvaluationPopup_Description", "Souhaitez-vous prendre un moment pour évaluer ce jeu ?"));
    }
  }

  std::shared_ptr<engine::scene::GameObject> gdprRoot;
  std::shared_ptr<Streams::SamplePopupController> popups;
  engine::scene::Ref<ChoicePopup> choice;  // a scene object: the container's handle does not own it
  std::shared_ptr<::Localization::ILocalizationManager> texts;
  std::shared_ptr<TextsReady> textsReady;
  bool following = false;
};

template <class TLevelSaveData, class TLevelConfigData>
class SampleGamePopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<Streams::WantToShowPopupStream<TLevelConfigData>>(container);
    B::BindStream<Streams::WantToHidePopupStream>(container);
    B::BindStream<Streams::WantToHidePopupWhenChangingMenuStream>(container);
    B::BindStream<Streams::WantToHideSubscriptionManagementStream>(container);
    B::BindController<SampleGamePopupController>(container);
    container.BindInterfacesTo<SamplePopupViews>().AsSingle();
    container.Install<::Popups::PopupInstaller<Entities::PopupType>>();
  }
};

}  // namespace SampleGame::Scripts::Popups
