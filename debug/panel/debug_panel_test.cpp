// The panel's model and its view: categories in ordinal order, controls by
// priority, objects added and withdrawn, and the view that opens on its key,
// shows a category and acts on a row as a player's clicks do.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "debug/panel/debug_feeders.h"
#include "debug/panel/debug_options.h"
#include "debug/panel/debug_panel_view.h"
#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Brovik::DebugPanel {
namespace {

/// An option object of three members, whose values the test reads back.
struct Sample final : IDebugOptionsObject {
  // The string is taken by value and moved in, and the initializer's argument names the parameter,
  // not the member.
  explicit Sample(std::string category) : category(std::move(category)) {}
  // The lambdas capture this, so the sample must outlive every option built from it. The trailing
  // 10 is the count's step, which makes one press of plus take it from 0 to 10.
  std::vector<DebugOption> Options() override {
    return {DebugOption::Int(
                category, "Count", [this] { return count; }, [this](int32_t v) { count = v; }, {}, 10),
            DebugOption::Bool(
                category, "Flag", [this] { return flag; }, [this](bool v) { flag = v; }, "The flag"),
            DebugOption::Action(category, "Run", [this] { ++runs; }),
            DebugOption::String(
                category, "Group", [this] { return group; }, [this](std::string v) { group = std::move(v); })};
  }
  std::string group = "ab";
  std::string category;
  int32_t count = 0;
  bool flag = false;
  int runs = 0;
};

TEST(DebugPanelRegistry, ListsCategoriesInOrdinalOrderAndFollowsObjectsAddedAndWithdrawn) {
  DebugPanelRegistry panel;
  auto shop = std::make_shared<Sample>("1 - Shop");
  auto ab = std::make_shared<Sample>("1 - A/B Testing");
  // Read before the first add, so the later comparison covers the additions as a whole.
  const int64_t before = panel.Version().Value();
  panel.AddOptionContainer(shop);
  panel.AddOptionContainer(ab);
  panel.AddOptionContainer(shop);  // already shown
  panel.AddOption(DebugOption::Action("9 - Load Options", "Load", [] {}));
  panel.AddOption(DebugOption::Action("00 - Last Completed Level", "Level", [] {}));
  // Names compare character by character: '0' comes before '1' and '1' before '9', and the two
  // that share "1 - " are settled by 'A' before 'S'. The order of adding plays no part.
  EXPECT_EQ(panel.Categories(),
            (std::vector<std::string>{"00 - Last Completed Level", "1 - A/B Testing", "1 - Shop", "9 - Load Options"}));
  // Four and not eight, so adding the same object twice did not double its controls.
  EXPECT_EQ(panel.OptionsOf("1 - Shop").size(), 4u);
  EXPECT_GT(panel.Version().Value(), before);

  panel.RemoveOptionContainer(shop);
  EXPECT_FALSE(panel.Shows(shop));
  // A category lasts only as long as something is listed under it, so withdrawing its one object
  // takes the name away too.
  EXPECT_EQ(panel.Categories(),
            (std::vector<std::string>{"00 - Last Completed Level", "1 - A/B Testing", "9 - Load Options"}));
  panel.RemoveOptionContainer(shop);  // not shown: nothing
  EXPECT_TRUE(panel.Shows(ab));
}

TEST(DebugPanelRegistry, OrdersControlsBySortPriorityThenByArrival) {
  DebugPanelRegistry panel;
  // Both c and b have priority 2 and c arrives first, so the result is a (0), d (1), c, b. Sorting
  // ties by name would put b before c and fail.
  for (const auto& [name, priority] :
       std::vector<std::pair<std::string, int32_t>>{{"c", 2}, {"a", 0}, {"b", 2}, {"d", 1}}) {
    DebugOption o = DebugOption::Action("9 - Load Options", name, [] {});
    o.sortPriority = priority;
    panel.AddOption(o);
  }
  std::vector<std::string> names;
  for (const auto& o : panel.OptionsOf("9 - Load Options")) names.push_back(o.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "c", "b"}));
}

TEST(DebugPanelRegistry, FormatsEveryKindOfValue) {
  // The four value options have a getter and a null setter, which is what makes them read-only.
  // The action has neither value nor setter, yet is expected not to count as read-only.
  const struct {
    DebugOption option;
    std::string shown;
  } cases[] = {
      {DebugOption::Bool(
           "c", "b", [] { return true; }, nullptr),
       "on"},
      {DebugOption::Int(
           "c", "i", [] { return -7; }, nullptr),
       "-7"},
      {DebugOption::Float(
           "c", "f", [] { return 1.5f; }, nullptr),
       "1.50"},
      {DebugOption::String(
           "c", "s", [] { return std::string("default"); }, nullptr),
       "default"},
      {DebugOption::Action("c", "a", [] {}), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.option), c.shown) << c.option.name;
    EXPECT_EQ(c.option.ReadOnly(), c.option.kind != OptionKind::Button) << c.option.name;
  }
}

TEST(DebugPanelFeeders, SetsABalanceByOneChangeAndRefusesOneThatCannotBeMade) {
  const struct {
    int64_t current;
    int32_t target;
    bool made;
    // From 120, a target of 500 needs +380, while -5 is treated as 0 and needs -120. Going from
    // -3000000000 to 10 would need 3000000010, which is more than an int32_t holds, so it is
    // refused.
    int32_t change;
  } cases[] = {{120, 500, true, 380}, {120, -5, true, -120}, {0, 0, true, 0}, {-3000000000LL, 10, false, 0}};
  for (const auto& c : cases) {
    int32_t change = 0;
    EXPECT_EQ(BalanceChangeTo(c.current, c.target, change), c.made) << c.current << " -> " << c.target;
    // A refused change promises nothing about the output value, so it is compared only when the
    // change was made.
    if (c.made) {
      EXPECT_EQ(change, c.change) << c.current << " -> " << c.target;
    }
  }
}

/// The panel's objects in a scene of their own, over a registry holding one sample.
struct PanelScene {
  // Declared first and therefore destroyed last, after the registry and sample pointers held here.
  engine::testing::TestBed bed;
  std::shared_ptr<DebugPanelRegistry> registry = std::make_shared<DebugPanelRegistry>();
  std::shared_ptr<Sample> sample = std::make_shared<Sample>("1 - Sample");
  // Belongs to the scene; set while the scene is built, so it is valid once the constructor is
  // done.
  DebugPanelView* view = nullptr;
  PanelScene() {
    registry->AddOptionContainer(sample);
    registry->AddOption(DebugOption::Action("00 - First", "Nothing", [] {}));
    // Both lambdas capture this. The container is given the same registry the test holds, so what
    // a test changes in it is what the view draws.
    bed.Scenes().LoadSceneNow(
        {"Panel", [this](engine::scene::SceneBuilder& b) { view = &BuildDebugPanel(b); },
         [this](engine::di::Container& c) { c.Bind<DebugPanelRegistry>().FromInstance(registry); }});
    // The view subscribes to its buttons in Start, so frames must run before a test clicks
    // anything.
    bed.RunFrames(2);
  }
  // The view reads the key in Update, so a frame has to run before the result can be checked.
  void Key() {
    engine::scene::testkit::InputSimulator(bed).Key(kPanelKey);
    bed.RunFrames(1);
  }
  void Click(engine::scene::Button* button) {
    engine::scene::testkit::InputSimulator(bed).TapOn(*button);
    bed.RunFrames(2);
  }
};

TEST(DebugPanelView, OpensAndClosesOnItsKey) {
  PanelScene s;
  EXPECT_FALSE(s.view->IsOpen());
  s.Key();
  EXPECT_TRUE(s.view->IsOpen());
  // Nothing was selected before, so the first draw falls back to the front of the ordered list,
  // although the sample was added earlier.
  EXPECT_EQ(s.view->SelectedCategory(), "00 - First") << "the first category in order";
  s.Key();
  EXPECT_FALSE(s.view->IsOpen());
}

TEST(DebugPanelView, ActsOnARowAsAPlayersClicksDo) {
  PanelScene s;
  s.Key();
  // The second category button is the sample's.
  s.Click(s.view->categories[1].button);
  ASSERT_EQ(s.view->SelectedCategory(), "1 - Sample");
  ASSERT_EQ(s.view->ShownOptions().size(), 4u);
  EXPECT_EQ(s.view->rows[1].label->GetText(), "The flag") << "a display name stands for the member's name";
  // The sample has four options, which fill rows 0 to 3, so row 4 is the first one left over.
  EXPECT_FALSE(s.view->rows[4].root->ActiveSelf()) << "unused rows are hidden";

  // Two steps up and one down from 0: 10, 20, 10.
  s.Click(s.view->rows[0].plus);
  s.Click(s.view->rows[0].plus);
  s.Click(s.view->rows[0].minus);
  EXPECT_EQ(s.sample->count, 10) << "the int's step is 10";
  EXPECT_EQ(s.view->rows[0].value->GetText(), "10");
  s.Click(s.view->rows[1].press);
  EXPECT_TRUE(s.sample->flag);
  EXPECT_EQ(s.view->rows[1].pressLabel->GetText(), "On");
  s.Click(s.view->rows[2].press);
  EXPECT_EQ(s.sample->runs, 1);
  EXPECT_FALSE(s.view->rows[2].minus->GetGameObject().ActiveSelf()) << "an action has no number buttons";
}

TEST(DebugPanelView, EditsATextTypedAndKeepsItOnReturn) {
  PanelScene s;
  s.Key();
  ASSERT_TRUE(s.view->SelectCategory("1 - Sample"));
  // The first press starts the edit with the current text "ab"; the button then reads "Keep",
  // because a second press would store it.
  s.Click(s.view->rows[3].press);
  EXPECT_EQ(s.view->rows[3].pressLabel->GetText(), "Keep");
  engine::scene::testkit::InputSimulator keys(s.bed);
  keys.Key(engine::scene::KeyCode::Backspace);
  // The typed text goes from "ab" to "a", then "aé/B", then "aé/". The underscore seen in the row
  // is added when drawing and is not part of the text.
  keys.Type("é/B");
  keys.Key(engine::scene::KeyCode::Backspace);
  // The setter runs only on Return or a second press, so the sample still holds its old text here.
  EXPECT_EQ(s.sample->group, "ab") << "nothing is kept while typing";
  EXPECT_EQ(s.view->rows[3].value->GetText(), "aé/_");
  keys.Key(engine::scene::KeyCode::Return);
  EXPECT_EQ(s.sample->group, "aé/");
  EXPECT_EQ(s.view->rows[3].pressLabel->GetText(), "Edit");
}

TEST(DebugPanelView, ShowsAValueChangedBehindIt) {
  PanelScene s;
  s.Key();
  ASSERT_TRUE(s.view->SelectCategory("1 - Sample"));
  // The sample has no link to the registry, so this write does not raise the version. Only the
  // periodic redraw can show it, and 25 frames is more than the 20 it waits.
  s.sample->count = 42;
  s.bed.RunFrames(25);
  EXPECT_EQ(s.view->rows[0].value->GetText(), "42");
  EXPECT_FALSE(s.view->SelectCategory("1 - Missing"));
}

}  // namespace
}  // namespace Brovik::DebugPanel
