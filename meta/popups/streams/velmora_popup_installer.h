#pragma once
/// The game's popup installer: the router's three streams, the presenter,
/// the notices about the game's files, then the popup queue of the game's popup kinds.
///
/// The presenter shows the one view of the open popup's kind. Views so far:
///
/// | view                               | kind                      | active                         |
/// |------------------------------------|---------------------------|--------------------------------|
/// | "Popup/Gdpr/Root"                  | GDPR (2)                  | from its Opening to its Closed |
/// | "Popup/ReinitSaveAskConfirm/Root"  | ReinitSaveAskConfirm (46) | the same (when in the scene)   |
/// | "Popup/ReinitSaveConfirm/Root"     | ReinitSaveConfirm (47)    | the same (when in the scene)   |
/// | "Popup/BonusWords/Root"            | BonusWords                | the same (when in the scene)   |
/// | "Popup/ApplicationQuit/Root"       | ApplicationQuit (1)       | the same (when in the scene)   |
/// | "Popup/StorageNotice/Root"         | StorageNotice (62)        | the same (when in the scene)   |
///
/// On Closed every view goes inactive; on each Opening every view is set,
/// active exactly when the kind is its own; Opened and Closing change nothing.
/// The background, the shared choice and notification popups, their texts
/// and the popup animations are not built yet.

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/popups/popup_type.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/storage_notice_popup.h"
#include "ui/flow/popups/popup_installer.h"

namespace Lettora::Scripts::Runtime::Popups {

/// A feature's own popup view, switched like the table's above: a feature
/// binds one instance per kind (the root found by the scene's id) and the
/// presenter needs no edit.
struct FeaturePopupView {
  PopupType kind;
  std::shared_ptr<engine::scene::GameObject> root;
};

template <class TLevelSaveData, class TLevelConfigData>
class VelmoraPopupController final : public Common::AbstractController {
 public:
  template <engine::di::FixedString Name>
  using OptionalRoot = engine::di::Optional<engine::di::Id<Name, engine::scene::GameObject>>;
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/Root", engine::scene::GameObject>,
                                  ::Popups::IPopupController<PopupType>, OptionalRoot<"Popup/ReinitSaveAskConfirm/Root">,
                                  OptionalRoot<"Popup/ReinitSaveConfirm/Root">, OptionalRoot<"Popup/BonusWords/Root">,
                                  OptionalRoot<"Popup/ApplicationQuit/Root">,

                                  OptionalRoot<"Popup/StorageNotice/Root">, engine::di::All<FeaturePopupView>>;

  VelmoraPopupController(std::shared_ptr<engine::scene::GameObject> gdprPopupRoot,
                         std::shared_ptr<::Popups::IPopupController<PopupType>> popupController,
                         std::shared_ptr<engine::scene::GameObject> reinitAskRoot = nullptr,
                         std::shared_ptr<engine::scene::GameObject> reinitConfirmRoot = nullptr,
                         std::shared_ptr<engine::scene::GameObject> bonusWordsRoot = nullptr,
                         std::shared_ptr<engine::scene::GameObject> quitRoot = nullptr,

                         std::shared_ptr<engine::scene::GameObject> storageNoticeRoot = nullptr,
                         const std::vector<std::shared_ptr<FeaturePopupView>>& features = {})
      : views{{std::move(gdprPopupRoot), PopupType::GDPR},
              {std::move(reinitAskRoot), PopupType::ReinitSaveAskConfirm},
              {std::move(reinitConfirmRoot), PopupType::ReinitSaveConfirm},
              {std::move(bonusWordsRoot), PopupType::BonusWords},
              {std::move(quitRoot), PopupType::ApplicationQuit},

              {std::move(storageNoticeRoot), PopupType::StorageNotice}},
        popupController(std::move(popupController)) {
    for (const auto& feature : features) {
      if (feature && feature->root) views.emplace_back(feature->root, feature->kind);
    }
  }

 protected:
  void InitializeController() override {
    Disposable.Add(popupController->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
      switch (state.TransitionState) {
        case ::Popups::PopupTransitionState::Closed:
          for (const auto& [root, kind] : views) {
            if (root) root->SetActive(false);
          }
          return;
        case ::Popups::PopupTransitionState::Opening:
          for (const auto& [root, kind] : views) {
            if (root) root->SetActive(state.CustomInfo == kind);
          }
          return;
        case ::Popups::PopupTransitionState::Opened:
        case ::Popups::PopupTransitionState::Closing:
          return;
      }
    }));
  }

 private:
  std::vector<std::pair<std::shared_ptr<engine::scene::GameObject>, PopupType>> views;
  std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
};

template <class TLevelSaveData, class TLevelConfigData>
class VelmoraPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<Streams::WantToShowPopupStream<TLevelConfigData>>(container);
    B::BindStream<Streams::WantToHidePopupStream<TLevelConfigData>>(container);
    B::BindStream<Streams::WantToHidePopupWhenChangingMenuStream>(container);
    B::BindController<VelmoraPopupController<TLevelSaveData, TLevelConfigData>>(container);
    B::BindController<StorageNoticePopup>(container);
    container.Install<::Popups::PopupInstaller<PopupType>>();
  }
};

}  // namespace Lettora::Scripts::Runtime::Popups
