#pragma once
/// Test kit of the safe area: whether a menu's canvas carries both safe-area
/// components, set up as AddMenuSafeZone sets them and running (a frame after
/// the scene started).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Common::Component::testkit {

inline ::testing::AssertionResult CarriesMenuSafeZone(const engine::scene::Canvas& canvas) {
  const engine::scene::GameObject& root = canvas.GetGameObject();
  std::vector<SafeZoneScript*> zones;
  root.GetComponentsInChildren(zones, true);
  std::vector<SafeZoneMarginsScript*> margins;
  root.GetComponentsInChildren(margins, true);
  if (zones.size() != 1) return ::testing::AssertionFailure() << root.Name() << ": " << zones.size() << " SafeZoneScript";
  if (margins.size() != 1) {
    return ::testing::AssertionFailure() << root.Name() << ": " << margins.size() << " SafeZoneMarginsScript";
  }
  if (!zones[0]->rectTransform || !zones[0]->rectMask2D || !zones[0]->canvasScaler) {
    return ::testing::AssertionFailure() << root.Name() << ": the safe zone lacks its rectangle, mask or scaler";
  }
  const SafeZoneMarginsScript& m = *margins[0];
  if (!m.topRectTransform || !m.bottomRectTransform || !m.leftRectTransform || !m.rightRectTransform) {
    return ::testing::AssertionFailure() << root.Name() << ": a margin rectangle is missing";
  }
  // Laid out at least once: the top margin reaches the screen's top right corner.
  if (m.topRectTransform->AnchorMax() != engine::core::Vector2{1, 1}) {
    return ::testing::AssertionFailure() << root.Name() << ": the margins were never laid out";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace Common::Component::testkit
