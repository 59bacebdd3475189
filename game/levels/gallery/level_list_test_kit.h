#pragma once
/// Test code: the level items a composed game's level list shows now, found
/// through its scene objects, over a game's level list types.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_menu_views.h"

namespace Lettora::Scripts::Runtime::Levels::testkit {

/// The item views of the list bound as "Splash/LevelList" that show a level now.
template <class TGame>
std::vector<BasicLevelListItemView<TGame>*> ShownItems(engine::di::Container& scene) {
  auto list = scene.Resolve<BasicLevelListConfiguration<TGame>>("Splash/LevelList");
  std::vector<BasicLevelListItemView<TGame>*> views;
  list->ContainerTransform().GetGameObject().GetComponentsInChildren(views);
  std::vector<BasicLevelListItemView<TGame>*> shown;
  for (auto* view : views) {
    auto* row = view->row.Get();
    if (view->item.Get() && view->item.Get()->ActiveInHierarchy() && row && row->HasItem(view->side) &&
        row->Item(view->side).LevelConf())
      shown.push_back(view);
  }
  return shown;
}

/// The shown item of the level of index `index`, or null.
template <class TGame>
BasicLevelListItemView<TGame>* ItemOf(engine::di::Container& scene, int32_t index) {
  for (auto* view : ShownItems<TGame>(scene))
    if (view->row.Get()->Item(view->side).LevelConf()->LevelIndex() == index) return view;
  return nullptr;
}

}  // namespace Lettora::Scripts::Runtime::Levels::testkit
