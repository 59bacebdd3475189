// The sample's collection example on its real composition: the home screen's
// button opens the collection menu, whose list shows the visible categories
// of the packaged configuration, each with its items' progress.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/collection/basic_collection.h"

namespace SampleGame::Scripts::Root::CollectionTests {
namespace {

using Launch = LaunchTesting::SampleLaunch;

TEST(SampleCollection, TheHomeButtonOpensTheMenuWithTheVisibleCategories) {
  Launch launch;
  launch.Home();
  launch.Tap("SplashMenu/OpenCollectionButton");
  ASSERT_TRUE(launch.Reaches("CollectionMenu")) << launch.boot->Report().menu;
  auto& list = launch.Object<Collection::CollectionScrollAdapter>("CollectionMenu/List");
  std::vector<std::string> names;
  for (const auto& model : list.Models()) names.push_back(model.CollectionName);
  EXPECT_EQ(names, (std::vector<std::string>{"Cats", "Monsters", "Dolphins"}));
  launch.bed.RunFrames(10);
  std::vector<Collection::CollectionScrollCategoryExposer*> rows;
  list.Container->GetGameObject().GetComponentsInChildren(rows);
  std::map<std::string, Collection::CollectionScrollCategoryExposer*> shown;
  for (auto* row : rows) shown[row->TitleText->GetText()] = row;
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_TRUE(shown.contains("Cats"));
  EXPECT_EQ(shown["Cats"]->itemExposers[1]->text->GetText(), "1/2");
  EXPECT_EQ(shown["Dolphins"]->itemExposers[0]->text->GetText(), "1/1") << "a complete item reads as its whole target";
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::CollectionTests
