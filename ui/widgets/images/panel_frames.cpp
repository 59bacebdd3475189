/*
 * Walks the tree under a root and lays a sliced frame image inside each rounded shape that matches
 * a colour and is large enough. The frame starts transparent, and its PackagedPicture makes it
 * visible once the sprite is there. Sizes are read from the current rectangles, so panels need
 * their final size before the call.
 */
#include "ui/widgets/images/panel_frames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/transform.h"
#include "ui/widgets/images/packaged_picture.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Misc {

using namespace engine::scene;

namespace panel_frames {

bool HasChild(GameObject& parent, std::string_view name) {
  Transform& t = parent.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    if (t.GetChild(i).GetGameObject().Name() == name) return true;
  }
  return false;
}

// The tolerance is just under half an 8-bit colour step, so rounding passes but neighbouring
// shades differ. Alpha counts too.
bool SameColour(engine::core::Color a, engine::core::Color b) {
  constexpr float kClose = 1.0f / 512;
  return std::abs(a.r - b.r) < kClose && std::abs(a.g - b.g) < kClose && std::abs(a.b - b.b) < kClose &&
         std::abs(a.a - b.a) < kClose;
}

void FrameEach(SceneBuilder& b, Transform& parent, engine::core::Color panelColour, std::string_view frameSprite) {
  // The frame's corners are 64 units each way: a smaller panel would show them overlapping.
  constexpr float kSmallest = 160;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    GameObject& object = parent.GetChild(i).GetGameObject();
    // Recursing before the checks reaches panels nested in objects that are themselves skipped,
    // and before this object gains its own frame.
    FrameEach(b, object.GetTransform(), panelColour, frameSprite);
    auto* shape = object.GetComponent<Common::UI::PolygonRoundCorner>();
    auto* rect = object.GetRectTransform();
    // An existing "Frame" child means the panel is done, so a repeated call adds no second one.
    if (!shape || !rect || !SameColour(shape->ColorOne(), panelColour) || HasChild(object, "Frame")) continue;
    const float shorter = std::min(rect->Rect().width, rect->Rect().height);
    if (shorter < kSmallest) continue;
    // The shape under the frame rounds its corners at least as much as the frame's outline (40 units), so no
    // corner of it shows outside the outline.
    const float round = std::min(0.5f, std::max(shape->TopLeftRoundEdges, 44 / (shorter / 2)));
    // The value is a fraction of half the shorter side: 400 units gives 44 / 200 = 0.22, while 160
    // gives 0.55, capped to 0.5.
    shape->TopLeftRoundEdges = shape->TopRightRoundEdges = shape->BottomLeftRoundEdges = shape->BottomRightRoundEdges = round;
    Image& frame = b.AddImage(object, "Frame", UiRect::Stretch(), {}, {1, 1, 1, 0});
    frame.SetRaycastTarget(false);
    frame.SetType(ImageType::Sliced);
    // First among the children, the frame draws beneath the panel's own content.
    frame.GetGameObject().GetTransform().SetAsFirstSibling();
    frame.GetGameObject().AddComponent<PackagedPicture>().key = std::string(frameSprite);
  }
}

}  // namespace panel_frames

void FramePanels(SceneBuilder& b, GameObject& root, engine::core::Color panelColour, std::string_view frameSprite) {
  // The root itself is not tested, only its descendants.
  panel_frames::FrameEach(b, root.GetTransform(), panelColour, frameSprite);
}

}  // namespace Misc
