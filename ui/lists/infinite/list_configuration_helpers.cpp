/*
 * Turns a signed over-drag into the vertical scale of two optional end marks.
 */
#include "ui/lists/infinite/list_configuration_helpers.h"

#include <cmath>

namespace Plugins::RxInfiniteListV3 {

void ScaleOverDragMarks(engine::scene::RectTransform* top, engine::scene::RectTransform* bottom, float overDrag) {
  // A logistic curve shifted to pass through 0: an over-drag of 2 gives pull(1), about 0.46.
  auto pull = [](float x) { return (1.0f / (1.0f + std::exp(-x)) - 0.5f) * 2.0f; };
  auto scale = [](engine::scene::RectTransform* band, float y) {
    if (!band) return;
    auto s = band->GetTransform().LocalScale();
    band->GetTransform().SetLocalScale({s.x, y, s.z});
  };
  // At exactly 0 both branches run, so both marks go back to 0.
  if (overDrag >= 0) scale(top, pull(0.5f * overDrag));
  if (overDrag <= 0) scale(bottom, pull(-0.5f * overDrag));
}

}  // namespace Plugins::RxInfiniteListV3
