#pragma once
/// Keeps the sideways swipe between categories off whenever it must not act:
/// the level list is not on screen or is being scrolled, the list slides out
/// or in, an item plays its unlock or completion, the category's completion
/// plays, the carousel or the header item moves, or a popup is up. Each event
/// below sets its flag and the listener is enabled exactly when all hold;
/// switching it off cancels a drag in progress.
///
/// Also the surface the swipe is read on: a drag handler that hands the drag's
/// start and end to the listener beside it.

#include <memory>

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Levels {

/// The reactive flags and animator events the swipe listener's state is made of.
template <class TGame>
struct BasicSwipeListenerInputs {
  const engine::rx::IReadOnlyReactiveProperty<bool>* carouselPlaying = nullptr;
  const engine::rx::IReadOnlyReactiveProperty<bool>* headerPlaying = nullptr;
  const engine::rx::IReadOnlyReactiveProperty<bool>* levelListActive = nullptr;
  const engine::rx::IReadOnlyReactiveProperty<bool>* levelListDragging = nullptr;
  Components::ShowHideLeftRightDispatcher* levelListAnimator = nullptr;
  Components::ListLevelMenuDispatcher* levelMenuAnimator = nullptr;
  std::shared_ptr<typename TGame::Popups> popupStates;
  std::shared_ptr<Common::IObservable<bool>> playingLevelListItemAnimation;
};

template <class TGame>
class BasicSwipeListenerController final : public Common::AbstractController {
 public:
  using Inputs = BasicSwipeListenerInputs<TGame>;
  /// `held` keeps alive what owns the flags in `inputs`, where nothing else does.
  BasicSwipeListenerController(std::shared_ptr<SwipeListener> swipeListener, Inputs inputs, std::shared_ptr<const void> held = {})
      : swipeListener(std::move(swipeListener)), inputs(std::move(inputs)), held(std::move(held)) {}

  /// The eight conditions, in their order.
  bool ShouldEnable() const {
    return Value(inputs.levelListActive) && !Value(inputs.levelListDragging) && !isPlayingTransitionAnimation &&
           !isPlayingLevelListItemAnimation && !isPlayingCategoryCompletedAnimation && !Value(inputs.carouselPlaying) &&
           !Value(inputs.headerPlaying) && !popupDisplayed;
  }

 protected:
  void InitializeController() override {
    auto evaluateOn = [this](const engine::rx::IReadOnlyReactiveProperty<bool>* flag) {
      if (flag) Disposable.Add(flag->Subscribe([this](bool) { UpdateSwipeListener(); }));
    };
    if (inputs.playingLevelListItemAnimation) {
      Disposable.Add(inputs.playingLevelListItemAnimation->Subscribe([this](bool playing) {
        isPlayingLevelListItemAnimation = playing;
        UpdateSwipeListener();
      }));
    }
    if (auto* menu = inputs.levelMenuAnimator) {
      Disposable.Add(menu->BaseLayerCompleteCategoryEnterSubject.Subscribe([this](const engine::rx::Unit&) {
        isPlayingCategoryCompletedAnimation = true;
        UpdateSwipeListener();
      }));
      Disposable.Add(menu->BaseLayerCategoryCompletedEnterSubject.Subscribe([this](const engine::rx::Unit&) {
        isPlayingCategoryCompletedAnimation = false;
        UpdateSwipeListener();
      }));
    }
    if (auto* list = inputs.levelListAnimator) {
      auto transition = [this](bool playing) {
        return [this, playing](const engine::rx::Unit&) {
          isPlayingTransitionAnimation = playing;
          UpdateSwipeListener();
        };
      };
      Disposable.Add(list->BaseLayerHideLeftToRightEnterSubject.Subscribe(transition(true)));
      Disposable.Add(list->BaseLayerHideRightToLeftEnterSubject.Subscribe(transition(true)));
      Disposable.Add(list->BaseLayerDummyTransitionShownEnterSubject.Subscribe(transition(false)));
      Disposable.Add(list->BaseLayerShownEnterSubject.Subscribe(transition(false)));
    }
    if (inputs.popupStates) {
      Disposable.Add(inputs.popupStates->Subscribe([this](const typename TGame::PopupStateValue& state) {
        popupDisplayed = state.TransitionState != ::Popups::PopupTransitionState::Closed;
        UpdateSwipeListener();
      }));
    }
    evaluateOn(inputs.carouselPlaying);
    evaluateOn(inputs.headerPlaying);
    evaluateOn(inputs.levelListActive);
    evaluateOn(inputs.levelListDragging);
  }

 private:
  static bool Value(const engine::rx::IReadOnlyReactiveProperty<bool>* flag) { return flag && flag->Value(); }
  void UpdateSwipeListener() { swipeListener->SetEnabled(ShouldEnable()); }

  std::shared_ptr<SwipeListener> swipeListener;
  Inputs inputs;
  std::shared_ptr<const void> held;
  bool isPlayingLevelListItemAnimation = false;
  bool isPlayingTransitionAnimation = false;
  bool isPlayingCategoryCompletedAnimation = false;
  bool popupDisplayed = false;
};

/// The drag surface of the level list: the event system hands a drag to the
/// nearest drag handler above the touched object, so this one sits on the
/// list's area and passes the drag's ends to the swipe listener.
class SwipeSurface final : public engine::scene::Behaviour,
                           public engine::scene::IBeginDragHandler,
                           public engine::scene::IDragHandler,
                           public engine::scene::IEndDragHandler {
 public:
  engine::scene::Ref<SwipeListener> listener;
  void OnBeginDrag(engine::scene::PointerEventData& data) override {
    if (auto* l = listener.Get()) l->OnBeginDrag(data);
  }
  void OnDrag(engine::scene::PointerEventData&) override {}
  void OnEndDrag(engine::scene::PointerEventData& data) override {
    if (auto* l = listener.Get()) l->OnEndDrag(data);
  }
};

}  // namespace Lettora::Scripts::Runtime::Levels
