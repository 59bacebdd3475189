/*
 * Checks the playability rule and the completion count against a small configuration built in
 * memory. The service tests change the observed property under a live service, while the helper
 * tests vary the save records against a fixed configuration. Both rely on ThreeCategories, whose
 * categories differ in level count.
 */
#include "game/levels/category_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/levels/levels_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::Levels;
using Lettora::Scripts::Runtime::Helpers::CategoryHelper;
using User::UserLevelStatus;
using Current = Common::LevelConfig::CurrentGameConfiguration<LevelConfigData, CategoryConfigurationData>;

// The animals levels are interrupted by a food level, so grouping has to go by category id rather
// than by neighbouring rows. The category named empty has no level, for the 0 of 0 case.
std::shared_ptr<test_kit::Configuration> ThreeCategories() {
  return test_kit::Build(test_kit::Asset(
      {{"a1", "animals"}, {"a2", "animals"}, {"f1", "food"}, {"a3", "animals"}}, {"animals", "food", "empty"}));
}

TEST(CategoryService, EveryCategoryOfTheRingIsPlayableWhateverTheSave) {
  auto property = std::make_shared<engine::rx::ReactiveProperty<Current>>(Current{ThreeCategories(), nullptr});
  const CategoryService<LevelConfigData, CategoryConfigurationData> service(property);
  auto category = property->Value().Configuration->CategoryConfigurations().front().second;
  std::vector<std::string> seen;
  // Follows NextCategory from the first configured entry; three steps visit each category once, in
  // the order they were listed.
  for (int i = 0; i < 3; ++i, category = category->NextCategory()) {
    EXPECT_TRUE(service.IsCategoryPlayable(category->Id()));
    seen.push_back(category->Id());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"animals", "food", "empty"}));
}

TEST(CategoryService, AnIdOutsideTheConfigurationIsAProgrammingError) {
  // A default Current holds no configuration, so even animals is refused at first. The same
  // service accepts it after SetValue, because it reads the property on each call instead of
  // keeping a copy.
  auto property = std::make_shared<engine::rx::ReactiveProperty<Current>>();
  const CategoryService<LevelConfigData, CategoryConfigurationData> service(property);
  // Returns the exception text, or a fixed phrase when nothing is thrown, so that a missing throw
  // shows up as a plain string mismatch.
  const auto refusal = [&](const std::string& id) {
    try {
      service.IsCategoryPlayable(id);
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // Nothing loaded yet: no category at all.
  EXPECT_EQ(refusal("animals"), "Impossible to find a category with such id : animals !");
  property->SetValue(Current{ThreeCategories(), nullptr});
  EXPECT_EQ(refusal(""), "Impossible to find a category with such id :  !");
  // Ids are compared with case: Animals is not animals.
  EXPECT_EQ(refusal("Animals"), "Impossible to find a category with such id : Animals !");
  EXPECT_TRUE(service.IsCategoryPlayable("animals"));
}

TEST(CategoryHelper, CountsOnlyWinPerfectRecordsOfTheCategorysLevels) {
  const auto configuration = ThreeCategories();
  const auto& animals = *configuration->GetCategoryConfiguration("animals");
  const auto& empty = *configuration->GetCategoryConfiguration("empty");
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, UserLevelStatus>> records;
    int completed;
  };
  // Only WinPerfect counts, so a three-star win lowers the result from 3 to 2. In the last row f1
  // belongs to food and a1_loop_1 is not the id of a listed level, which leaves a2 alone.
  const std::vector<Case> cases = {
      {"no records", {}, 0},
      {"all perfect", {{"a1", UserLevelStatus::WinPerfect}, {"a2", UserLevelStatus::WinPerfect},
                       {"a3", UserLevelStatus::WinPerfect}}, 3},
      {"one three-star win", {{"a1", UserLevelStatus::WinPerfect}, {"a2", UserLevelStatus::Win3Stars},
                              {"a3", UserLevelStatus::WinPerfect}}, 2},
      {"losses and starts", {{"a1", UserLevelStatus::Lose}, {"a2", UserLevelStatus::Started},
                             {"a3", UserLevelStatus::Locked}}, 0},
      {"records of other levels", {{"f1", UserLevelStatus::WinPerfect}, {"a1_loop_1", UserLevelStatus::WinPerfect},
                                   {"a2", UserLevelStatus::WinPerfect}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto save = test_kit::Save(c.records);
    EXPECT_EQ(CategoryHelper::GetCategoryCompletedLevels(animals, *save), c.completed);
    // The animals category has three levels, so it is completed exactly when the count is 3.
    EXPECT_EQ(CategoryHelper::IsCategoryCompleted(animals, *save), c.completed == 3);
    // A category without levels is always completed: 0 of 0.
    EXPECT_EQ(CategoryHelper::GetCategoryCompletedLevels(empty, *save), 0);
    EXPECT_TRUE(CategoryHelper::IsCategoryCompleted(empty, *save));
  }
}

}  // namespace
