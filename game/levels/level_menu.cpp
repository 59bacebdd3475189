/*
 * Turns a drag into a category step: the begin handler records time and position, and the end
 * handler tests them against maxTime and minDistance. Enabling leaves hasBeenCanceled as it is, so
 * after a disable only a new begin revives swiping.
 */
#include "game/levels/level_menu.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lettora::Scripts::Runtime::Levels {

void SwipeListener::SetEnabled(bool value) {
  isEnabled = value;
  if (!value) hasBeenCanceled = true;
}

void SwipeListener::OnBeginDrag(engine::scene::PointerEventData& event) {
  if (!isEnabled) {
    hasBeenCanceled = true;  // a drag begun while disabled is never taken
    return;
  }
  hasBeenCanceled = false;
  beginDate = GetScene().Manager().Clocks().UtcNowMs();
  beginPosition = event.position;
}

void SwipeListener::OnEndDrag(engine::scene::PointerEventData& event) {
  if (!isEnabled || hasBeenCanceled) return;
  const double seconds = static_cast<double>(GetScene().Manager().Clocks().UtcNowMs() - beginDate) / 1000.0;
  if (!(seconds < maxTime)) return;
  // Travel equal to minDistance passes: with 100, 500 to 400 counts and 500 to 401 does not.
  if (std::fabs(beginPosition.x - event.position.x) < minDistance) return;
  if (!categoryController) return;
  if (beginPosition.x > event.position.x)
    categoryController->SetNextCategoryToCurrent();
  else
    categoryController->SetPreviousCategoryToCurrent();
}

}  // namespace Lettora::Scripts::Runtime::Levels
