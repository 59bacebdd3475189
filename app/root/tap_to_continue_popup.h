/*
 * Turns a signal into a popup through template arguments alone. The routing maps each signal to a
 * show request for `Kind`, while the controller hands its view and kind to the shared base and
 * sets how the card is closed. The kind is what joins request, controller and view root, so the
 * install function takes it once and passes it to all three bindings.
 */
#pragma once
/// The plumbing of a popup card that tap to continue closes: its controller
/// over the card's view (found by `ViewId`), its show requests in the popup
/// queue (each `TSignal` asks for kind `Kind`) and its view's root (found by
/// `RootId`). With a `LogName` its opening and its closing are logged.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/velmora_popup_presenter.h"

namespace Lettora::Scripts::Runtime::Root {

template <Popups::PopupType Kind, engine::di::FixedString ViewId, engine::di::FixedString LogName = "">
class TapToContinuePopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;
  using States = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<States> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<ViewId, Popups::PopupWithBackButtonExposer> view;
  };
  // The state stream is copied into the base and moved afterwards into `states`. The base is
  // initialised before the members, so moving it there would leave `states` null for the logging
  // below.
  explicit TapToContinuePopupController(Dependencies deps)
      : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                                deps.popupCurrentStateStream, std::move(deps.scheduler)}),
        states(std::move(deps.popupCurrentStateStream)),
        view(std::move(deps.view)) {}

 protected:
  void InitializeController() override {
    myPopupType = Kind;
    popupWithBackButtonExposer = view;
    Base::InitializeController();
    const std::string name(LogName.View());
    if (name.empty()) return;
    // This stream can carry other popups' states, hence the test on the kind. The name is captured
    // by value because the subscription outlives this call; a `LogName` of "Card" logs "Card open"
    // and "Card closed".
    Disposable.Add(states->Subscribe([name](const ::Popups::PopupState<Popups::PopupType>& state) {
      if (state.CustomInfo != Kind) return;
      if (state.TransitionState == ::Popups::PopupTransitionState::Opened) engine::core::Log::Info(name + " open");
      if (state.TransitionState == ::Popups::PopupTransitionState::Closed) engine::core::Log::Info(name + " closed");
    }));
  }
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = true;
  }

 private:
  std::shared_ptr<States> states;
  std::shared_ptr<Popups::PopupWithBackButtonExposer> view;
};

template <class TSignal, Popups::PopupType Kind>
class SignalPopupRouting final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<Common::IObservable<TSignal>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit SignalPopupRouting(std::shared_ptr<Common::IObservable<TSignal>> shows) : shows(std::move(shows)) {}
  // The signal's content is dropped and the request carries just the kind. Signals are not merged
  // here: two in a row give two requests. Disposing the result ends the forwarding for that
  // observer.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override {
    return (shows->AsObservable() |
            engine::rx::Select([](const TSignal&) { return ::Popups::WantToShowPopup<Popups::PopupType>{Kind}; }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<Common::IObservable<TSignal>> shows;
};

/// Binds the popup's controller, its routing and its view's root.
template <class TSignal, Popups::PopupType Kind, engine::di::FixedString ViewId, engine::di::FixedString LogName = "">
void InstallTapToContinuePopup(engine::di::Container& container, const std::string& rootId) {
  Common::BindingExtensions::BindController<TapToContinuePopupController<Kind, ViewId, LogName>>(container);
  container.BindInterfacesTo<SignalPopupRouting<TSignal, Kind>>().AsSingle();
  // `rootId` is captured by value because the factory runs when the view is resolved, by which
  // time the caller's string may be gone.
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([rootId](const engine::di::InjectContext& c) {
        return std::make_shared<Popups::FeaturePopupView>(
            Popups::FeaturePopupView{Kind, c.Resolve<engine::scene::GameObject>(engine::di::BindingId(rootId))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
