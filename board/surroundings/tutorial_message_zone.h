#pragma once
/// A message zone of the in-game scene that tips fade in and out, with an
/// optional grey or highlight background behind the current message. The
/// buttons are wired by the features that use the zone.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/tween/tween_manager.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Proto {

class TutorialMessageZoneExposer {
 public:
  static constexpr float kShowSeconds = 0.1f;
  static constexpr float kHideSeconds = 0.3f;

  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
  engine::scene::Ref<engine::scene::Text> Textfield;
  std::shared_ptr<Common::Component::Runtime::IButton> Button;
  std::shared_ptr<Common::Component::Runtime::IButton> SecondButton;  ///< the two-button zone's; none otherwise
  std::shared_ptr<engine::tween::TweenManager> tweens;

  /// Fades the zone in with `text`, over `background` when one is given (its fade group, if any, blocks touches).
  void Show(const std::string& text, engine::scene::GameObject* background = nullptr);
  /// Fades the zone out; when the fade ends the background and the zone are deactivated and `done` runs.
  void Hide(std::function<void()> done = {});

 private:
  engine::scene::Ref<engine::scene::GameObject> background;
  engine::scene::Ref<engine::scene::CanvasGroup> highlightAreaCavasGroup;
};

}  // namespace Lettora::Scripts::Runtime::Proto
