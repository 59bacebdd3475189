#pragma once
/// PopupController<T>: one popup at a time in the scene's single popup root,
/// the other requests queued first in, first out. It owns the popup state,
/// drives the root's show/hide animator and publishes every change; T is the
/// game's popup kind (the game decides from CustomInfo what the root shows).
///
/// One popup cycle:
///
/// | when                          | what happens                                       |
/// |-------------------------------|----------------------------------------------------|
/// | show request, nothing open    | breadcrumb; state Opening, published at once        |
/// | next dispatch                 | "Show" trigger on the popup root                    |
/// | the animator enters "Shown"   | breadcrumb; state Opened                            |
/// | hide request while Opened     | breadcrumb; state Closing with the request's reason |
/// | next dispatch                 | "Hide" trigger                                      |
/// | the animator enters "Hidden"  | breadcrumb; state Closed, same reason               |
/// | next dispatch                 | the queue's head, if any, opens                     |
///
/// A show request that finds a popup open, a request waiting, or a Closed
/// state not handled yet joins the queue, so requests open in the order they
/// came. A hide request outside Opened is dropped: one that comes while the
/// popup still opens is lost, and the popup stays open until the next one.
/// The queue is never cleared; a popup's OriginMenu is the menu current when
/// it starts to open. With a view directory, a request whose kind has no view
/// is refused with one warning and never queued.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/merge.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/select.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Popups {

using PopupRootDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;
using PopupRootReceiver = Kiv::GeneratedParameterManipulation::ShowHideAC::ShowHideACReceiver;

template <class T>
class PopupController final : public Common::AbstractController,
                              public IPopupController<T>,
                              public Common::IObservable<PopupState<T>> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToShowPopup<T>>, Common::IObservable<WantToHidePopup>,
                                  Transitions::ICurrentMenuStateController, IWantToHidePopupWhenChangingMenuStream,
                                  engine::di::Id<"Popup/AnimationRoot", PopupRootDispatcher>,
                                  engine::di::Id<"Popup/AnimationRoot", PopupRootReceiver>,
                                  engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler,
                                  engine::di::Optional<IPopupViewDirectory<T>>>;
  using Interfaces = engine::di::Interfaces<IPopupController<T>, Common::IObservable<PopupState<T>>>;

  PopupController(std::shared_ptr<Common::IObservable<WantToShowPopup<T>>> showRequests,
                  std::shared_ptr<Common::IObservable<WantToHidePopup>> hideRequests,
                  std::shared_ptr<Transitions::ICurrentMenuStateController> menuStateController,
                  std::shared_ptr<IWantToHidePopupWhenChangingMenuStream> hideWhenChangingMenu,
                  std::shared_ptr<PopupRootDispatcher> dispatcher, std::shared_ptr<PopupRootReceiver> receiver,
                  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring,
                  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                  std::shared_ptr<IPopupViewDirectory<T>> views = nullptr)
      : views_(std::move(views)),
        showRequests_(std::move(showRequests)),
        hideRequests_(std::move(hideRequests)),
        menuStateController_(std::move(menuStateController)),
        hideWhenChangingMenu_(std::move(hideWhenChangingMenu)),
        dispatcher_(std::move(dispatcher)),
        receiver_(std::move(receiver)),
        performanceMonitoring_(std::move(performanceMonitoring)),
        scheduler_(std::move(scheduler)) {}

  const engine::rx::IReadOnlyReactiveProperty<PopupState<T>>& CurrentPopupState() const override {
    return currentPopupState;
  }
  Common::Optional<WantToShowPopup<T>> NextPopup() const override {
    if (popupToDisplay.empty()) return Common::Optionals::Empty<WantToShowPopup<T>>();
    return Common::Optionals::Of(popupToDisplay.front());
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PopupState<T>> observer) override {
    return currentPopupState.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(menuStateController_->CurrentMenuState().Subscribe([](const Transitions::MenuState& state) {
      engine::core::Log::Info("menu state : " + state.ToString());
    }));
    auto hideWhenChangingMenu = hideWhenChangingMenu_->AsObservable() | engine::rx::Select([](engine::rx::Unit) {
                                  return WantToHidePopup{PopupClosingReason::NotClosedByUser};
                                });
    Disposable.Add(engine::rx::Merge(hideRequests_->AsObservable(), hideWhenChangingMenu)
                       .Subscribe([this](const WantToHidePopup& request) { Hide(request); }));
    Disposable.Add(showRequests_->Subscribe([this](const WantToShowPopup<T>& request) { Show(request); }));
    Disposable.Add(dispatcher_->BaseLayerHiddenEnterSubject.Subscribe([this](engine::rx::Unit) {
      if (Held().TransitionState != PopupTransitionState::Closing) return;
      Move(PopupTransitionState::Closed, Held().ClosingReason);
    }));
    Disposable.Add(dispatcher_->BaseLayerShownEnterSubject.Subscribe([this](engine::rx::Unit) {
      if (Held().TransitionState != PopupTransitionState::Opening) return;
      Move(PopupTransitionState::Opened, Held().ClosingReason);
    }));
    // The start state is a Closed waiting for this handling too.
    closedAwaitingHandling_ = true;
    Disposable.Add((currentPopupState.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
                       .Subscribe([this](const PopupState<T>& state) { HandlePopupState(state); }));
  }

 private:
  const PopupState<T>& Held() const { return currentPopupState.Value(); }

  void Show(const WantToShowPopup<T>& request) {
    if (views_ && !views_->HasView(request.CustomInfo)) {
      using Popups::ToString;
      engine::core::Log::Warning("Popup " + ToString(request.CustomInfo) + " refused: the scene has no view for it");
      return;
    }
    if (Held().TransitionState == PopupTransitionState::Closed && popupToDisplay.empty() &&
        !closedAwaitingHandling_) {
      DisplayPopup(request);
    } else {
      popupToDisplay.push_back(request);
    }
  }

  void Hide(const WantToHidePopup& request) {
    if (Held().TransitionState != PopupTransitionState::Opened) return;
    Move(PopupTransitionState::Closing, request.Reason);
  }

  void HandlePopupState(const PopupState<T>& state) {
    switch (state.TransitionState) {
      case PopupTransitionState::Closed:
        closedAwaitingHandling_ = false;
        if (!popupToDisplay.empty()) {
          WantToShowPopup<T> next = popupToDisplay.front();
          popupToDisplay.pop_front();
          DisplayPopup(next);
        }
        break;
      case PopupTransitionState::Closing:
        receiver_->HideSet();
        break;
      case PopupTransitionState::Opening:
        receiver_->ShowSet();
        break;
      case PopupTransitionState::Opened:
        break;
    }
  }

  void DisplayPopup(const WantToShowPopup<T>& request) {
    const Transitions::MenuType origin = menuStateController_->CurrentMenuState().Value().Current;
    Breadcrumb(request.CustomInfo, origin, PopupTransitionState::Opening, PopupClosingReason::NotClosedByUser);
    currentPopupState.SetValue(
        PopupState<T>{PopupClosingReason::NotClosedByUser, PopupTransitionState::Opening, origin, request.CustomInfo});
  }

  /// The held popup moves to `state` with `reason`, after its breadcrumb.
  void Move(PopupTransitionState state, PopupClosingReason reason) {
    const PopupState<T> held = Held();
    Breadcrumb(held.CustomInfo, held.OriginMenu, state, reason);
    if (state == PopupTransitionState::Closed) closedAwaitingHandling_ = true;
    currentPopupState.SetValue(PopupState<T>{reason, state, held.OriginMenu, held.CustomInfo});
  }

  void Breadcrumb(const T& customInfo, Transitions::MenuType origin, PopupTransitionState state,
                  PopupClosingReason reason) {
    using Popups::ToString;
    performanceMonitoring_->AddBreadcrumb("Popup : " + ToString(customInfo) + " in " + Transitions::ToString(origin) +
                                          ", " + ToString(state) + " because " + ToString(reason));
  }

  std::shared_ptr<IPopupViewDirectory<T>> views_;
  std::shared_ptr<Common::IObservable<WantToShowPopup<T>>> showRequests_;
  std::shared_ptr<Common::IObservable<WantToHidePopup>> hideRequests_;
  std::shared_ptr<Transitions::ICurrentMenuStateController> menuStateController_;
  std::shared_ptr<IWantToHidePopupWhenChangingMenuStream> hideWhenChangingMenu_;
  std::shared_ptr<PopupRootDispatcher> dispatcher_;
  std::shared_ptr<PopupRootReceiver> receiver_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;

  engine::rx::ReactiveProperty<PopupState<T>> currentPopupState{PopupState<T>{}};
  std::deque<WantToShowPopup<T>> popupToDisplay;
  bool closedAwaitingHandling_ = false;
};

}  // namespace Popups
