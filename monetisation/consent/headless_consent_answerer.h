#pragma once
/// For a run without a player: presses the consent popup's accept button
/// once the popup has opened and settled, down on one frame and up on the
/// next, where a player's finger would be. Call Update once a frame; the
/// popup is the GDPR kind of the game's popup queue over `TPopupType`.
#include <functional>
#include <memory>
#include <utility>

#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/selectable.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Gdpr {

template <class TPopupType>
class HeadlessConsentAnswerer {
 public:
  /// The main scene's container, or null while there is none.
  using MainScene = std::function<std::shared_ptr<engine::di::Container>()>;

  HeadlessConsentAnswerer(MainScene mainScene, engine::scene::SceneManager& scenes)
      : mainScene_(std::move(mainScene)), scenes_(&scenes) {}

  void Update() {
    if (stage_ == Stage::Done) return;
    if (stage_ == Stage::Pressed) {
      scenes_->GetInput().PointerUp(at_, 0);
      stage_ = Stage::Done;
      return;
    }
    auto container = mainScene_();
    if (!container) return;
    auto popups = container->TryResolve<::Popups::IPopupController<TPopupType>>();
    if (!popups) return;
    const auto state = popups->CurrentPopupState().Value();
    if (state.CustomInfo != TPopupType::GDPR || state.TransitionState != ::Popups::PopupTransitionState::Opened) {
      openedFrames_ = 0;
      return;
    }
    // The button listens once the popup's opening has finished; a few frames more cost nothing.
    if (++openedFrames_ < kSettleFrames) return;
    auto accept = container->TryResolve<AcceptDispatcher>("Popup/Gdpr/AcceptButton");
    const engine::scene::Button* button = accept ? accept->template GetComponent<engine::scene::Button>() : nullptr;
    if (!button) return;
    const engine::scene::RectTransform& rect = *button->GetRectTransform();
    const engine::scene::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
    at_ = engine::scene::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                                  rect.WorldCenter());
    scenes_->GetInput().PointerDown(at_, 0);
    stage_ = Stage::Pressed;
  }
  bool Answered() const { return stage_ == Stage::Done; }

 private:
  using AcceptDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;
  static constexpr int kSettleFrames = 10;
  enum class Stage { Waiting, Pressed, Done };
  MainScene mainScene_;
  engine::scene::SceneManager* scenes_;
  Stage stage_ = Stage::Waiting;
  int openedFrames_ = 0;
  engine::scene::Vector2 at_{};
};

}  // namespace Gdpr
