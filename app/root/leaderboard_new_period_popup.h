#pragma once
/// The ranking's new-period presentation in the game: the controller that
/// decides (services/leaderboards), fed the board's generated grids; its
/// popup (kind LeaderboardNewPeriodPresentation, tap to continue closes it),
/// its show requests in the popup queue and its view, found as
/// "LeaderboardNewPeriodPresentationPopUp".

#include <memory>

#include "board/state/board_signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "services/leaderboards/new_period_presentation.h"

namespace Lettora::Scripts::Runtime::Root {

using Leaderboard::LeaderboardGridGenerated;
using Leaderboard::WantToShowLeaderboardNewPeriodPresentationPopup;

/// The board's grids as the presentation reads them.
class LeaderboardGridGeneratedStream final : public Common::AbstractHotStream<LeaderboardGridGenerated> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Proto::GridGeneratedInfo>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<LeaderboardGridGenerated>>;
  explicit LeaderboardGridGeneratedStream(std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids)
      : grids(std::move(grids)) {}

 protected:
  engine::rx::Observable<LeaderboardGridGenerated> Describe() override {
    return grids->AsObservable() |
           engine::rx::Select([](const Proto::GridGeneratedInfo& grid) { return LeaderboardGridGenerated{grid.Shuffled}; });
  }

 private:
  std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids;
};

class LeaderboardNewPeriodPresentationPopupView final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"LeaderboardNewPeriodPresentationPopUp", Popups::PopupWithBackButtonExposer> view;
  };
  explicit LeaderboardNewPeriodPresentationPopupView(Dependencies deps)
      : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                                deps.popupCurrentStateStream, std::move(deps.scheduler)}),
        states(std::move(deps.popupCurrentStateStream)),
        view(std::move(deps.view)) {}

 protected:
  void InitializeController() override {
    myPopupType = Popups::PopupType::LeaderboardNewPeriodPresentation;
    popupWithBackButtonExposer = view;
    Base::InitializeController();
    Disposable.Add(states->Subscribe([](const ::Popups::PopupState<Popups::PopupType>& state) {
      if (state.CustomInfo != Popups::PopupType::LeaderboardNewPeriodPresentation) return;
      if (state.TransitionState == ::Popups::PopupTransitionState::Opened)
        engine::core::Log::Info("[Leaderboard] new-period popup open");
      if (state.TransitionState == ::Popups::PopupTransitionState::Closed)
        engine::core::Log::Info("[Leaderboard] new-period popup closed");
    }));
  }
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = true;
  }

 private:
  std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> states;
  std::shared_ptr<Popups::PopupWithBackButtonExposer> view;
};

class LeaderboardNewPeriodPopupRouting final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToShowLeaderboardNewPeriodPresentationPopup>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit LeaderboardNewPeriodPopupRouting(
      std::shared_ptr<Common::IObservable<WantToShowLeaderboardNewPeriodPresentationPopup>> shows)
      : shows(std::move(shows)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override {
    return (shows->AsObservable() | engine::rx::Select([](const WantToShowLeaderboardNewPeriodPresentationPopup&) {
              return ::Popups::WantToShowPopup<Popups::PopupType>{Popups::PopupType::LeaderboardNewPeriodPresentation};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<Common::IObservable<WantToShowLeaderboardNewPeriodPresentationPopup>> shows;
};

inline void InstallLeaderboardNewPeriodPopup(engine::di::Container& container) {
  Common::BindingExtensions::BindStream<LeaderboardGridGeneratedStream>(container);
  Common::BindingExtensions::BindController<Leaderboard::LeaderboardNewPeriodPresentationPopupController>(container);
  Common::BindingExtensions::BindController<LeaderboardNewPeriodPresentationPopupView>(container);
  container.BindInterfacesTo<LeaderboardNewPeriodPopupRouting>().AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& c) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::LeaderboardNewPeriodPresentation,
            c.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/LeaderboardNewPeriodPresentation/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
