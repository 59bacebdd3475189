#pragma once
/// The sample's popup installer: the router's streams, the view of the open
/// popup, then the queue of the sample's kinds (after the router, so the
/// router's sources have connected before the queue listens).
///
/// Views so far: "Popup/Gdpr/Root" is active from the GDPR popup's Opening
/// to its Closed; every other kind shows nothing yet.
#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/menus/popup_rules.h"

namespace SampleGame::Scripts::Popups {

class SampleGamePopupController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/Root", engine::scene::GameObject>, Streams::SamplePopupController>;
  SampleGamePopupController(std::shared_ptr<engine::scene::GameObject> gdprRoot, std::shared_ptr<Streams::SamplePopupController> popups)
      : gdprRoot(std::move(gdprRoot)), popups(std::move(popups)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(popups->CurrentPopupState().Subscribe([this](const Streams::SamplePopupState& state) {
      if (state.TransitionState == ::Popups::PopupTransitionState::Closed) gdprRoot->SetActive(false);
      if (state.TransitionState == ::Popups::PopupTransitionState::Opening)
        gdprRoot->SetActive(state.CustomInfo == Entities::PopupType::GDPR);
    }));
  }

 private:
  std::shared_ptr<engine::scene::GameObject> gdprRoot;
  std::shared_ptr<Streams::SamplePopupController> popups;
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
    container.Install<::Popups::PopupInstaller<Entities::PopupType>>();
  }
};

}  // namespace SampleGame::Scripts::Popups
