/*
 * Fades a message zone and its optional background in and out through the alpha of their canvas
 * groups. Show stores the background and its group, so that Hide, which is given neither, can fade
 * and switch off the same ones. A zone with a canvas group needs tweens to be set before the first
 * call.
 */
#include "board/surroundings/tutorial_message_zone.h"

#include "engine/tween/helpers.h"

namespace Lettora::Scripts::Runtime::Proto {

void TutorialMessageZoneExposer::Show(const std::string& text, engine::scene::GameObject* backgroundRoot) {
  background = backgroundRoot;
  if (backgroundRoot) {
    backgroundRoot->SetActive(true);
    if (auto* group = backgroundRoot->GetComponent<engine::scene::CanvasGroup>()) {
      highlightAreaCavasGroup = group;
      group->SetBlocksRaycasts(true);
      tweens->Complete(group);
      engine::tween::Fade(*tweens, *group, 1, kShowSeconds);
    }
  }
  if (auto* root = Root.Get()) root->SetActive(true);
  if (auto* group = CanvasGroup.Get()) {
    tweens->Complete(group);
    engine::tween::Fade(*tweens, *group, 1, kShowSeconds);
  }
  if (auto* field = Textfield.Get()) field->SetText(text);
}

void TutorialMessageZoneExposer::Hide(std::function<void()> done) {
  if (auto* highlight = highlightAreaCavasGroup.Get()) {
    highlight->SetBlocksRaycasts(false);
    tweens->Complete(highlight);
    engine::tween::Fade(*tweens, *highlight, 0, kHideSeconds);
  }
  // The closure holds its own copies and does not use this. Each object is looked up again when
  // the fade ends, in case it has gone by then.
  auto finish = [root = Root, back = background, done = std::move(done)] {
    if (auto* b = back.Get()) b->SetActive(false);
    if (auto* r = root.Get()) r->SetActive(false);
    if (done) done();
  };
  auto* group = CanvasGroup.Get();
  // Without a group there is no fade to wait for, so the objects are switched off and done runs
  // within this call.
  if (!group) {
    finish();
    return;
  }
  tweens->Complete(group);
  engine::tween::Fade(*tweens, *group, 0, kHideSeconds).OnComplete(std::move(finish));
}

}  // namespace Lettora::Scripts::Runtime::Proto
