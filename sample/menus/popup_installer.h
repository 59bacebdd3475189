#pragma once
/// The sample's popup installer: the router's streams, the view of the open
/// popup, then the queue of the sample's kinds (after the router, so the
/// router's sources have connected before the queue listens).
///
/// Views so far: "Popup/Gdpr/Root" is active from the GDPR popup's Opening
/// to its Closed; the choice popup shows the quit question, the three
/// rating requests and the two refusals of a locked level (no rewarded video
/// to unlock it, more levels to complete first, with how many); the tracking
/// pre-popup shows its own root. The queue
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
#include "shared/saves/user_save_data.h"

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
    return kind == Entities::PopupType::ApplicationQuit || kind == Entities::PopupType::UnlockLevelRewardedAdUnavailable ||
           kind == Entities::PopupType::MustCompleteMoreLevels || RateApplication::RateApplicationPopupHelper::IsRateApplicationPopup(kind);
  }
};

class SampleGamePopupController final : public Common::AbstractController {
 public:
  using TextsReady = Common::IObservable<::Localization::LocalizationInitializedInfo>;
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<Levels::LevelConfigData>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/Root", engine::scene::GameObject>, Streams::SamplePopupController,
                                  engine::di::Id<"ChoicePopup", ChoicePopup>, ::Localization::ILocalizationManager, TextsReady,
                                  engine::di::Optional<Clicks>, engine::di::Optional<Save>>;
  SampleGamePopupController(std::shared_ptr<engine::scene::GameObject> gdprRoot, std::shared_ptr<Streams::SamplePopupController> popups,
                            const std::shared_ptr<ChoicePopup>& choice, std::shared_ptr<::Localization::ILocalizationManager> texts,
                            std::shared_ptr<TextsReady> textsReady, std::shared_ptr<Clicks> clicks = nullptr,
                            std::shared_ptr<Save> save = nullptr)
      : gdprRoot(std::move(gdprRoot)),
        popups(std::move(popups)),
        choice(choice.get()),
        texts(std::move(texts)),
        textsReady(std::move(textsReady)),
        clicks(std::move(clicks)),
        save(std::move(save)) {}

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
    } else if (kind == Entities::PopupType::UnlockLevelRewardedAdUnavailable) {
      view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts->Get("Notification_Popup_Ok_Button"), std::string());
      view->SetChoicePopupTexts(texts->Get("WarningPopup_BonusVideo_NoVideoLeft"));
    } else if (kind == Entities::PopupType::MustCompleteMoreLevels) {
      view->SetButtonsConfiguration(Buttons::AcceptAndCloseButton, texts->Get("Notification_Popup_Ok_Button"), std::string());
      view->SetChoicePopupTexts(
          texts->Get("LevelMenu_Popup_MustCompleteMoreLevels_Text", "Must complete {0} more levels!", {std::to_string(LevelsStillToComplete())}));
    }
  }
  /// The clicked level's requirement less the levels the player's save holds.
  int32_t LevelsStillToComplete() const {
    const auto& level = clicks ? clicks->LastClickedLevel().Value().LevelConfiguration : nullptr;
    if (!level) return 0;
    const auto& saved = save ? save->Value().UserSaveData : nullptr;
    return level->RequiredCompletedLevels() - (saved ? saved->NbLevels() : 0);
  }

  std::shared_ptr<engine::scene::GameObject> gdprRoot;
  std::shared_ptr<Streams::SamplePopupController> popups;
  engine::scene::Ref<ChoicePopup> choice;  // a scene object: the container's handle does not own it
  std::shared_ptr<::Localization::ILocalizationManager> texts;
  std::shared_ptr<TextsReady> textsReady;
  std::shared_ptr<Clicks> clicks;
  std::shared_ptr<Save> save;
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
