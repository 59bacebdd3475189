#pragma once
/// Test kit of the popup layer: a queue whose popup states the test sets (and
/// whose waiting kinds it fills), and a popup button in a scene.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/rx/reactive_property.h"
#include "engine/scene/scene_builder.h"
#include "meta/popups/popup_exposers.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Popups::testkit {

class StatesQueue final : public ::Popups::IPopupController<PopupType>,
                          public Common::IObservable<::Popups::PopupState<PopupType>> {
 public:
  using State = ::Popups::PopupState<PopupType>;
  const engine::rx::IReadOnlyReactiveProperty<State>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override {
    if (waiting.empty()) return Common::Optionals::Empty<::Popups::WantToShowPopup<PopupType>>();
    return Common::Optionals::Of(::Popups::WantToShowPopup<PopupType>{waiting.front()});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<State> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  void Set(PopupType kind, ::Popups::PopupTransitionState transition) {
    state.SetValue({::Popups::PopupClosingReason::NotClosedByUser, transition, ::Transitions::MenuType::SplashMenu, kind});
  }

  engine::rx::ReactiveProperty<State> state{State{}};
  std::deque<PopupType> waiting;
};

/// An engine button with its IButton, under `parent`.
inline PopupButton& AddPopupButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, std::string name,
                                   const engine::scene::UiRect& rect) {
  engine::scene::Button& button = b.AddButton(parent, std::move(name), rect);
  auto& wrapper = button.GetGameObject().AddComponent<PopupButton>();
  wrapper.Button = &button;
  return wrapper;
}

}  // namespace Lettora::Scripts::Runtime::Popups::testkit
