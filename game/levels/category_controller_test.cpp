/*
 * Drives a real CategoryController through hand-written stream and service doubles and checks the
 * state it publishes. The Gallery fixture builds a configuration from category names, initializes
 * the controller and fires one loading signal, so each gallery test starts with a built ring and
 * AllCategories as current. Tests then push further signals or levels, or call the setters, and
 * compare categories by value or by id. The last test covers the header's free functions without a
 * controller.
 */
#include "game/levels/category_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "game/levels/levels_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::Controllers {
namespace {

using Controller = CategoryController<LevelConfigData, CategoryConfigurationData, float>;
using Opt = Controller::OptionalCategory;
using Config = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;

// Hands an observer the present value once and keeps no subscription, so a later change of the
// field is not pushed. That is enough here because the controller reads Value() whenever it needs
// the configuration.
class ConfigurationProperty final : public Controller::Configuration {
 public:
  const Config& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Config> observer) override {
    observer->OnNext(value);
    return {};
  }
  Config value;
};

// Playable for every id but the one in blocked, which a test can change between two rebuilds.
class AllPlayable final : public ICategoryService {
 public:
  bool IsCategoryPlayable(const std::string& id) const override { return id != blocked; }
  std::string blocked;
};

// Exposes its subject so that a test decides when loading completes, as often as it likes.
class LoadingDone final : public Controller::LoadingCompleted {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<engine::rx::Unit> subject;
};

struct Gallery {
  std::shared_ptr<::Transitions::testkit::PushStream<Controller::LevelLoads>> loads =
      std::make_shared<::Transitions::testkit::PushStream<Controller::LevelLoads>>();
  std::shared_ptr<ConfigurationProperty> configuration = std::make_shared<ConfigurationProperty>();
  std::shared_ptr<AllPlayable> service = std::make_shared<AllPlayable>();
  std::shared_ptr<LoadingDone> loading = std::make_shared<LoadingDone>();
  std::shared_ptr<Controller> controller;

  // Each category gets one level named after it, so animals holds animals1. The order of the names
  // is the expected ring order.
  explicit Gallery(std::vector<std::string> categories) {
    std::vector<test_kit::LevelRow> levels;
    for (const auto& id : categories) levels.push_back({id + "1", id});
    configuration->value = test_kit::Build(test_kit::Asset(levels, categories));
    controller = std::make_shared<Controller>(loads, configuration, service, loading);
    controller->Initialize();
    // Must come after Initialize, which makes the subscription; the signal triggers the first
    // rebuild.
    loading->subject.OnNext({});
  }
  Opt Named(const std::string& id) const {
    return Opt(configuration->value->GetCategoryConfiguration(id), true);
  }
  // Dereferences the list pointer, so it needs at least one completed rebuild.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& c : *controller->PlayableCategories().Value()) ids.push_back(c.Value()->Id());
    return ids;
  }
};

TEST(CategoryController, PlayableCategoriesFollowTheRingAndEveryRebuildNotifies) {
  Gallery g({"animals", "food", "travel"});
  EXPECT_EQ(g.Ids(), (std::vector<std::string>{"animals", "food", "travel"}));
  int notified = 0;
  auto subscription = g.controller->PlayableCategories().Subscribe([&](const Controller::CategoryList&) { ++notified; });
  // Blocking an id has no effect by itself; the ring drops food only when the next loading signal
  // rebuilds it.
  g.service->blocked = "food";
  g.loading->subject.OnNext({});
  EXPECT_EQ(g.Ids(), (std::vector<std::string>{"animals", "travel"}));
  EXPECT_EQ(notified, 2);  // the value at subscription, then the rebuild
}

TEST(CategoryController, StepsWrapAroundTheRingFromAnyCategoryAndFromAllCategories) {
  Gallery g({"animals", "food", "travel"});
  // AllCategories is not in the ring, so it steps forward to the first entry and back to the last.
  // The other rows cover the wrap at each end.
  const struct {
    Opt from, next, previous;
  } cases[] = {
      {Controller::AllCategories, g.Named("animals"), g.Named("travel")},
      {g.Named("animals"), g.Named("food"), g.Named("travel")},
      {g.Named("travel"), g.Named("animals"), g.Named("food")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.controller->GetNextPlayableCategory(c.from), c.next);
    EXPECT_EQ(g.controller->GetPreviousPlayableCategory(c.from), c.previous);
  }
  // From AllCategories the first step reaches animals and the second food, which leaves animals as
  // the previous category.
  g.controller->SetNextCategoryToCurrent();
  g.controller->SetNextCategoryToCurrent();
  EXPECT_EQ(g.controller->CurrentCategory().Value(), g.Named("food"));
  EXPECT_EQ(g.controller->PreviousCategory().Value(), g.Named("animals"));
  g.controller->SetPreviousCategoryToCurrent();
  EXPECT_EQ(g.controller->CurrentCategory().Value(), g.Named("animals"));

  // With the gate closed, neither direction may move the current category away from animals.
  g.controller->UpdateEnabled(false);
  g.controller->SetNextCategoryToCurrent();
  g.controller->SetPreviousCategoryToCurrent();
  EXPECT_EQ(g.controller->CurrentCategory().Value(), g.Named("animals"));
}

TEST(CategoryController, ASingleCategoryIsItsOwnNeighbourAndSettingItAgainDoesNotNotify) {
  Gallery g({"animals"});
  g.controller->SetCurrentCategory(g.Named("animals"));
  int notified = 0;
  auto subscription = g.controller->CurrentCategory().Subscribe([&](const Opt&) { ++notified; });
  // Position 0 plus 1 is past the end of a one-entry ring, so the step returns to animals. The
  // current value does not change, hence no notification, yet previous moves from AllCategories to
  // animals.
  g.controller->SetNextCategoryToCurrent();
  EXPECT_EQ(notified, 1);  // only the value at subscription
  EXPECT_EQ(g.controller->PreviousCategory().Value(), g.Named("animals"));
}

TEST(CategoryController, ALoadedLevelSetsItsCategoryAndLeavesThePreviousOne) {
  Gallery g({"animals", "food", "travel"});
  // This leaves previous at AllCategories. Had the level load gone through SetCurrentCategory,
  // previous would read travel afterwards.
  g.controller->SetCurrentCategory(g.Named("travel"));
  const auto level = g.configuration->value->GetCategoryConfiguration("food")->Levels().front();
  g.loads->Push({level, {}});
  EXPECT_EQ(g.controller->CurrentCategory().Value(), g.Named("food"));
  EXPECT_EQ(g.controller->PreviousCategory().Value(), Controller::AllCategories);
}

TEST(GalleryHeader, ProgressAndColours) {
  // The rows cover a plain fraction, a surplus that goes above 1, and a zero total with and
  // without completed levels.
  const struct {
    int32_t done, total;
    float scale;
    const char* text;
  } cases[] = {{12, 30, 0.4f, "12/30"}, {35, 30, 35.0f / 30.0f, "35/30"}, {0, 0, 0.0f, "0/0"}, {4, 0, 0.0f, "4/0"}};
  for (const auto& c : cases) {
    const GalleryProgress p = MakeGalleryProgress(c.done, c.total);
    EXPECT_FLOAT_EQ(p.scale, c.scale) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  engine::testing::TestBed bed;
  bed.Log();
  const std::vector<engine::core::Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(CategoryColorAt(colors, 2), (engine::core::Color{0, 1, 0, 1}));
  EXPECT_EQ(CategoryColorAt(colors, 3), engine::core::Color{});
  EXPECT_EQ(CategoryColorAt(colors, 0), engine::core::Color{});
  EXPECT_TRUE(bed.Log().Contains("No category colour for index 3"));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels::Controllers
