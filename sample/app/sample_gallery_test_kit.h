#pragma once
/// The sample's category gallery as its tests read and tap it.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "sample/app/sample_gallery.h"

namespace SampleGame::Scripts::Levels::testkit {

/// The gallery's tiles on screen, in the order of their categories.
inline std::vector<CategoryTileView*> GalleryTiles(engine::di::Container& scene) {
  auto list = scene.Resolve<SampleCategoryListConfiguration>("Splash/CategoryList");
  std::vector<CategoryTileView*> views;
  list->ContainerTransform().GetGameObject().GetComponentsInChildren(views);
  std::vector<CategoryTileView*> shown;
  for (auto* view : views)
    if (view->GetGameObject().ActiveInHierarchy() && view->tile->CategoryConfiguration()) shown.push_back(view);
  std::sort(shown.begin(), shown.end(),
            [](auto* a, auto* b) { return a->tile->CategoryConfiguration()->Index() < b->tile->CategoryConfiguration()->Index(); });
  return shown;
}

/// Taps the gallery's tile named `name` and lets the entry play out (the tile glides into the header,
/// the list fades in and the carousel slides in: 0.7 s, then 1 s); false when no such tile shows.
inline bool EnterCategoryTile(engine::testing::TestBed& bed, engine::di::Container& scene, const std::string& name) {
  CategoryTileView* chosen = nullptr;
  for (auto* tile : GalleryTiles(scene))
    if (tile->name->GetText() == name) chosen = tile;
  if (!chosen) return false;
  engine::scene::testkit::InputSimulator(bed).TapOn(*chosen->select.Get());
  bed.RunFrames(150);
  return true;
}

}  // namespace SampleGame::Scripts::Levels::testkit
