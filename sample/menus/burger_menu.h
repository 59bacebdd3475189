/*
 * Slides a side panel in and out and fades a backdrop, driven by one reactive state. Two streams
 * turn clicks and the back key into show and hide requests; the state controller accepts or
 * ignores each by the current state and stores the new one, and its own subscription to that
 * property places or animates the panel. A finished animation stores the steady state, which comes
 * back through the same subscription. The hide stream in turn watches the controller's state, so
 * the two depend on each other.
 */
#pragma once
/// The home screen's burger panel: its own four-state life, not a menu of the
/// menu machine. The burger button shows it, its close button or the back
/// key (only while fully Open) hide it.
///
/// | state   | show     | hide     |
/// |---------|----------|----------|
/// | Closed  | Opening  | -        |
/// | Closing | Opening  | -        |
/// | Opening | -        | Closing  |
/// | Open    | -        | Closing  |
///
/// Opening and Closing stop the running animation where it is, then animate
/// the panel's anchors and the backdrop's opacity for 0.5 s from wherever
/// they are, ending Open or Closed. Closed and Open place them at once.
#include <memory>
#include <optional>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/merge.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::BurgerMenu {

namespace tr = ::Transitions;
using tr::BurgerMenuInfos;
using tr::BurgerMenuState;

/// The panel in the scene, bound "BurgerMenu".
class BurgerMenuExposer : public engine::scene::Behaviour {
 public:
  // Must be set in the scene: the hide stream uses it without a check, whereas the controller
  // tolerates an unset container or backdrop.
  engine::scene::Ref<engine::scene::Button> closeButton;
  engine::scene::Ref<engine::scene::RectTransform> burgerMenuContainer;
  engine::scene::Ref<engine::scene::CanvasGroup> grayBackCanvasGroup;
};

using Exposer = engine::di::Id<"BurgerMenu", BurgerMenuExposer>;

class BurgerMenuStateController final : public Common::AbstractController, public Common::IObservable<BurgerMenuInfos> {
 public:
  static constexpr double kSeconds = 0.5;
  using Inject = engine::di::Deps<engine::di::Lazy<tr::IWantToDisplayBurgerMenuStream>, engine::di::Lazy<tr::IWantToHideBurgerMenuStream>,
                                  Exposer, engine::tween::TweenManager>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<BurgerMenuInfos>>;

  // The streams come in lazily because WantToHideBurgerMenuStream itself needs this controller;
  // resolving them waits until InitializeController, which breaks the circle.
  BurgerMenuStateController(engine::di::LazyRef<tr::IWantToDisplayBurgerMenuStream> display,
                            engine::di::LazyRef<tr::IWantToHideBurgerMenuStream> hide, std::shared_ptr<BurgerMenuExposer> exposer,
                            std::shared_ptr<engine::tween::TweenManager> tweens)
      : display(std::move(display)), hide(std::move(hide)), exposer(std::move(exposer)), tweens(std::move(tweens)) {}

  const BurgerMenuInfos& Value() const { return burgerMenuState.Value(); }
  // True from the start, as the property is created holding Closed.
  bool HasValue() const { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BurgerMenuInfos> observer) override {
    return burgerMenuState.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    // Subscribed ahead of the requests, so React is already listening when one of them changes the
    // state.
    Disposable.Add(burgerMenuState.Subscribe([this](const BurgerMenuInfos& infos) { React(infos.State); }));
    Disposable.Add(display.Get()->Subscribe([this](engine::rx::Unit) {
      const BurgerMenuState now = Value().State;
      // A show while Opening or Open is ignored, so repeated taps don't restart the slide.
      if (now == BurgerMenuState::Closed || now == BurgerMenuState::Closing) Set(BurgerMenuState::Opening);
    }));
    Disposable.Add(hide.Get()->Subscribe([this](engine::rx::Unit) {
      const BurgerMenuState now = Value().State;
      // Accepts Opening as well, though the hide stream below emits only while Open.
      if (now == BurgerMenuState::Opening || now == BurgerMenuState::Open) Set(BurgerMenuState::Closing);
    }));
  }

 private:
  void Set(BurgerMenuState state) { burgerMenuState.SetValue(BurgerMenuInfos{state}); }
  // Both anchors share x, which shifts the panel in parent widths: 0 is its open place and -1 is
  // one full width to the left. The y anchors 0 and 1 tie its height to the parent's.
  void Place(float x, float alpha) {
    if (auto* panel = exposer->burgerMenuContainer.Get()) {
      panel->SetAnchorMin({x, 0});
      panel->SetAnchorMax({x, 1});
    }
    if (auto* backdrop = exposer->grayBackCanvasGroup.Get()) backdrop->SetAlpha(alpha);
  }
  void Animate(float x, float alpha, BurgerMenuState end) {
    namespace tw = engine::tween;
    // A show during the fold stops the fold where it is before the panel comes back from there.
    if (currentSequence) currentSequence->Kill(false);
    tw::Sequence sequence = tweens->CreateSequence();
    if (auto* panel = exposer->burgerMenuContainer.Get()) {
      // The tweens are all inserted at time 0 and so run side by side. The time is fixed, not the
      // speed: stopped at x = -0.5, the panel still takes the full 0.5 s to reach 0.
      sequence.Insert(0, tw::AnchorMax(*tweens, *panel, {x, 1}, kSeconds));
      sequence.Insert(0, tw::AnchorMin(*tweens, *panel, {x, 0}, kSeconds));
    }
    if (auto* backdrop = exposer->grayBackCanvasGroup.Get()) sequence.Insert(0, tw::Fade(*tweens, *backdrop, alpha, kSeconds));
    sequence.OnComplete([this, end] {
      // Dropped before Set, because Set notifies observers at once: if one of them started a new
      // animation, a reset after it would discard the new sequence and leave nothing to stop it
      // by.
      currentSequence.reset();
      Set(end);
    });
    currentSequence = sequence;
  }
  // From Closed, a show stores Opening, React starts Animate(0, 1, Open), and on completion
  // Set(Open) leads back here to Place(0, 1). The steady states thus put panel and backdrop
  // exactly on their end values.
  void React(BurgerMenuState state) {
    switch (state) {
      case BurgerMenuState::Closed: Place(-1, 0); return;
      case BurgerMenuState::Open: Place(0, 1); return;
      case BurgerMenuState::Opening: Animate(0, 1, BurgerMenuState::Open); return;
      case BurgerMenuState::Closing: Animate(-1, 0, BurgerMenuState::Closed); return;
    }
  }

  engine::di::LazyRef<tr::IWantToDisplayBurgerMenuStream> display;
  engine::di::LazyRef<tr::IWantToHideBurgerMenuStream> hide;
  std::shared_ptr<BurgerMenuExposer> exposer;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  engine::rx::ReactiveProperty<BurgerMenuInfos> burgerMenuState{BurgerMenuInfos{BurgerMenuState::Closed}};
  // Holds a value only while a slide runs; empty means there is nothing to stop.
  std::optional<engine::tween::Sequence> currentSequence;
};

class WantToDisplayBurgerMenuStream final : public Common::AbstractHotStream<engine::rx::Unit>, public tr::IWantToDisplayBurgerMenuStream {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/BurgerMenuButton", Common::Component::Runtime::IButton>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayBurgerMenuStream>;
  explicit WantToDisplayBurgerMenuStream(std::shared_ptr<Common::Component::Runtime::IButton> button) : button(std::move(button)) {}

 protected:
  // Passes on clicks in any state; the controller decides whether one counts.
  engine::rx::Observable<engine::rx::Unit> Describe() override { return button->OnClickAsObservable(); }

 private:
  std::shared_ptr<Common::Component::Runtime::IButton> button;
};

/// The close button and the back key, only while the panel is fully Open.
class WantToHideBurgerMenuStream final : public Common::AbstractHotStream<engine::rx::Unit>, public tr::IWantToHideBurgerMenuStream {
 public:
  using Inject = engine::di::Deps<BurgerMenuStateController, Exposer, tr::IWantToBackStream>;
  using Interfaces = engine::di::Interfaces<tr::IWantToHideBurgerMenuStream>;
  WantToHideBurgerMenuStream(std::shared_ptr<BurgerMenuStateController> state, std::shared_ptr<BurgerMenuExposer> exposer,
                             std::shared_ptr<tr::IWantToBackStream> back)
      : state(std::move(state)), exposer(std::move(exposer)), back(std::move(back)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override {
    auto requests = engine::rx::Merge(exposer->closeButton.Get()->OnClick(), back->AsObservable());
    // The state becomes a yes or no for Open, and DistinctUntilChanged drops repeats: Closed,
    // Opening, Open, Closing gives false, true, false. Switch follows only the newest inner
    // stream, so leaving Open cuts off the requests.
    return state->AsObservable() | engine::rx::Select([](const BurgerMenuInfos& infos) { return infos.State == BurgerMenuState::Open; }) |
           engine::rx::DistinctUntilChanged() | engine::rx::Select([requests](bool open) {
             // Never neither emits nor completes, so a close tap or back press while the panel
             // isn't fully open is dropped here, not kept for later.
             return open ? requests : engine::rx::Never<engine::rx::Unit>();
           }) |
           engine::rx::Switch();
  }

 private:
  std::shared_ptr<BurgerMenuStateController> state;
  std::shared_ptr<BurgerMenuExposer> exposer;
  std::shared_ptr<tr::IWantToBackStream> back;
};

class BurgerMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<BurgerMenuStateController>(container);
    B::BindStream<WantToDisplayBurgerMenuStream>(container);
    B::BindStream<WantToHideBurgerMenuStream>(container);
  }
};

}  // namespace SampleGame::Scripts::BurgerMenu
