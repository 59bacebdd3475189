#include "app/scene_description/home_look.h"

#include <functional>
#include <string_view>

#include "app/scene_description/art.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "shared/look/look.h"
#include "ui/widgets/images/packaged_picture.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;

namespace {

void EachDescendant(Transform& parent, const std::function<void(GameObject&)>& visit) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    Transform& child = parent.GetChild(i);
    visit(child.GetGameObject());
    EachDescendant(child, visit);
  }
}

GameObject* Child(GameObject& parent, std::string_view name) {
  Transform& t = parent.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    if (t.GetChild(i).GetGameObject().Name() == name) return &t.GetChild(i).GetGameObject();
  }
  return nullptr;
}

}  // namespace

void DressHomeScreen(SceneBuilder& b, GameObject& menu) {
  // Each lock's two shapes give way to the padlock picture, kept only as the fallback until it loads.
  std::vector<GameObject*> locks;
  EachDescendant(menu.GetTransform(), [&locks](GameObject& object) {
    if (object.Name() == "Lock" && Child(object, "Body")) locks.push_back(&object);
  });
  for (GameObject* lock : locks) {
    for (const char* part : {"Shackle", "Body"}) {
      if (GameObject* shape = Child(*lock, part)) shape->SetActive(false);
    }
    Art::AddPicture(b, *lock, "Padlock", UiRect::Stretch(), Art::kLockIconSprite, Palette::kInk);
  }
  // Each labelled button that opens a place shows that place's icon before its words.
  const struct {
    const char* button;
    std::string_view icon;
    float side;
  } kIcons[] = {{"DailyPuzzleButton", Art::kDailyIconSprite, 72},
                {"LeaderboardImage", Art::kRankingIconSprite, 60},
                {"ProfileButton", Art::kProfileIconSprite, 80}};
  for (const auto& entry : kIcons) {
    if (GameObject* button = Child(menu, entry.button)) {
      Misc::AddPictureBeforeLabel(b, *button, std::string(entry.icon), entry.side);
    }
  }
  // The profile picture sits in a dark frame rather than on a gold square.
  if (GameObject* picture = Child(menu, "ProfilePicture")) {
    if (GameObject* face = Child(*picture, "Face")) {
      if (auto* shape = face->GetComponent<Common::UI::PolygonRoundCorner>()) shape->SetColors(Palette::kPaper, Palette::kHidden);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
