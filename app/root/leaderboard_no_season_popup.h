#pragma once
/// The ranking's no-season popup in the game: its controller (tap to continue
/// or back closes it), its show requests in the popup queue (kind
/// LeaderboardNoSeason) and its view, found as "LeaderboardNoSeasonPopUp".

#include <memory>

#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "services/leaderboards/leaderboard_popups.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

class LeadearboardNoSeasonPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"LeaderboardNoSeasonPopUp", Popups::PopupWithBackButtonExposer> view;
  };
  explicit LeadearboardNoSeasonPopupController(Dependencies deps)
      : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                                std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
        view(std::move(deps.view)) {}

 protected:
  void InitializeController() override {
    myPopupType = Popups::PopupType::LeaderboardNoSeason;
    popupWithBackButtonExposer = view;
    Base::InitializeController();
  }
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = true;
  }

 private:
  std::shared_ptr<Popups::PopupWithBackButtonExposer> view;
};

class LeaderboardNoSeasonPopupRouting final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToShowLeaderboardNoSeasonPopup>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit LeaderboardNoSeasonPopupRouting(std::shared_ptr<Common::IObservable<WantToShowLeaderboardNoSeasonPopup>> shows)
      : shows(std::move(shows)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override {
    return (shows->AsObservable() | engine::rx::Select([](const WantToShowLeaderboardNoSeasonPopup&) {
              return ::Popups::WantToShowPopup<Popups::PopupType>{Popups::PopupType::LeaderboardNoSeason};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<Common::IObservable<WantToShowLeaderboardNoSeasonPopup>> shows;
};

inline void InstallLeaderboardNoSeasonPopup(engine::di::Container& container) {
  Common::BindingExtensions::BindController<LeadearboardNoSeasonPopupController>(container);
  container.BindInterfacesTo<LeaderboardNoSeasonPopupRouting>().AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& c) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::LeaderboardNoSeason,
            c.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/LeaderboardNoSeason/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
